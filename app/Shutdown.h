#pragma once

#include <string_view>

namespace zw {

struct Context;

// Writes the setup file into the program directory.
void WriteSetupFile(Context& context);

// Gives the device its own output format back and, with store, stores it, when the link is
// active; the link ends. The store is sent only when the format went out.
void restoreDeviceFormat(Context& context, bool store);

// Menu Exit: gives the device its own output format back and stores it, closes the port and the
// data file, saves the setup file and, when one was read whole in this run, the parameter set. The
// caller then ends the program.
void exitprogram1(Context& context);

// The window was closed: closes the port and the data file without saving anything.
void exitprogram2(Context& context);

// The window is being closed by its frame: put off, with a note in the status line, while the
// device clears its memory (the clear closes the window when it has ended); else the port and the
// data file are closed unless the program is already ending. Returns whether the window may close.
bool FormCloseQuery(Context& context);

void EXIT1Click(Context& context, std::string_view sender);

} // namespace zw
