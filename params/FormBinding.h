#pragma once

namespace zw {

struct Context;

// Writes the parameter mirror into the parameter pages and arranges them for the scale mode, the
// legal-for-trade mode and the language.
void ShowMirror(Context& context);

// Reads the parameter pages back into the mirror, with the range rules that make it safe to send.
void TakeForm(Context& context);

} // namespace zw
