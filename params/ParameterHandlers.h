#pragma once

#include "panel/HandlerTable.h"

namespace zw {

// Handlers of the Parameter pages: read and write buttons, sub-page change, page behaviours.
const HandlerTable& parameterHandlers();

} // namespace zw
