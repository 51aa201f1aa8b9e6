#pragma once

#include "panel/HandlerTable.h"

namespace zw {

// The Options menu's trend item.
const HandlerTable& trendHandlers();

} // namespace zw
