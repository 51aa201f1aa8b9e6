#pragma once

#include "panel/HandlerTable.h"

namespace zw {

// Handlers of the Select page: bus scan, device selection, address change.
const HandlerTable& busHandlers();

} // namespace zw
