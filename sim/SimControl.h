#pragma once

#include "sim/Bus.h"

#include <string>
#include <string_view>

namespace zw::sim {

// A line typed at the running simulator: "load SIGNAL" puts a new bridge signal on every device's
// input (the forms of --load), as an operator at a scale would; "fault none|silence|garbage|corrupt [ADR]"
// (every device, or the one at ADR) and "latency MS" (added to every answer) make the devices misbehave until
// told otherwise, for fault runs. Returns what to tell the operator.
std::string applyControlLine(Bus& bus, std::string_view line);

} // namespace zw::sim
