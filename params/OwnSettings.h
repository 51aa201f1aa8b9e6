#pragma once

namespace zw {

struct Context;

// While connected, the device runs with two of the program's settings instead of its own: output
// format 2, which the poll decodes, and, while the Adjust sub-page is shown, the calibration place's
// acceleration ACA in its ACU's place. Neither may become permanent, nor stay behind when the program
// lets the device go.

// The Adjust sub-page has put ACA in the device's ACU (and not given it back yet).
bool AcuSwapped(const Context& context);

// The device's own ACU: the saved one while swapped, else the mirror's.
int OwnAcu(const Context& context);

// Gives the device its own ACU back while swapped, and ends the swap: what is stored from now on
// carries the device's own ACU (or whatever the caller writes in its place), never ACA.
void EndAcuSwap(Context& context);

// Gives the device its own ACU and output format back, before the program lets it go (exit, window
// closed, another connect); the swap ends. Returns the COF write's result (0: no link, nothing sent).
int GiveBackOwnSettings(Context& context);

// The store step with the device's own ACU: while swapped, the own ACU goes back for the store and
// ACA in its place again after it. acuWritten: the write just sent ACU from the mirror, which is then
// the device's own from now on.
void StoreWithOwnSettings(Context& context, bool acuWritten);

} // namespace zw
