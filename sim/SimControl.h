#pragma once

#include "sim/Bus.h"

#include <string>
#include <string_view>

namespace zw::sim {

// A line typed at the running simulator, as an operator at a scale would act on it:
// "load SIGNAL" puts a new bridge signal on every device's input (the forms of --load).
// Returns what to tell the operator.
std::string applyControlLine(Bus& bus, std::string_view line);

} // namespace zw::sim
