#pragma once

namespace zw::cli {

// Ctrl+C (SIGINT) and SIGTERM ask the running command to stop instead of ending the program at
// once: a device left in the middle of an exchange would keep the program's output format, and a
// file in the middle of its write would be half there. The command ends after the exchange with
// the device that runs, gives the device its own format back, and writes nothing it had not
// finished. Caught from the start of the program to its end, so that letting the device go cannot
// be cut short by a second Ctrl+C either.
void catchStopSignals();

// A stop has been asked for.
bool stopSignalled();

} // namespace zw::cli
