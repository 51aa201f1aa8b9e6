#pragma once

#include "panel/HandlerTable.h"

namespace zw {

// Every handler of the program: each subsystem's table, gathered.
const HandlerTable& handlers();

// Runs the named handler; a name without a handler does nothing, and so does every handler while
// the device clears its memory (a menu shortcut still reaches its handler when the menu is off).
void dispatch(Context& context, std::string_view handler, std::string_view sender);

} // namespace zw
