#pragma once

namespace zw {

struct Context;

// The main window is shown for the first time: bus grid, control defaults, translation file, setup
// file, mirror.
void FormShow(Context& context);

// Reads the setup file in the program directory and applies it to the window: port settings,
// address, access level (tabs and enabled groups), language.
void ReadSetupFile(Context& context);

} // namespace zw
