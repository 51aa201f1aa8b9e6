#pragma once

#include "panel/HandlerTable.h"

namespace zw {

// Handlers of the Measure page: scale operations, the poll timer and the data recording.
const HandlerTable& measureHandlers();

} // namespace zw
