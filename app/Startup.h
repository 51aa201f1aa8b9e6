#pragma once

namespace zw {

struct Context;

// The main window is shown for the first time: bus grid, control defaults, setup file, mirror.
void FormShow(Context& context);

// Reads the setup file in the program directory and applies it to the window: port settings,
// address, access level (tabs and enabled groups), language.
void ReadSetupFile(Context& context);

// Checks the language's menu item. Languages 4..6 check a hidden item; the window keeps its
// English texts for them.
void applyLanguageSetting(Context& context, int languageSetting);

} // namespace zw
