#pragma once

#include <string>

namespace zw {

struct Context;

// The main window is shown for the first time: bus grid, control defaults, translation file, setup
// file, mirror.
void FormShow(Context& context);

// Reads the setup file in the program directory and applies it to the window: port settings,
// address, access level (tabs and enabled groups), language. Returns a note for the status line
// that names the values the file held but that were replaced by defaults (empty when none were).
std::string ReadSetupFile(Context& context);

} // namespace zw
