#pragma once

#include "panel/HandlerTable.h"

namespace zw {

// Handlers of the Measure page: scale operations and the poll timer.
const HandlerTable& measureHandlers();

} // namespace zw
