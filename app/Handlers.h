#pragma once

#include "panel/HandlerTable.h"

namespace zw {

// Every handler of the program: each subsystem's table, gathered.
const HandlerTable& handlers();

// Runs the named handler; a name without a handler does nothing.
void dispatch(Context& context, std::string_view handler, std::string_view sender);

} // namespace zw
