#pragma once

#include <string>
#include <vector>

namespace zw {

// The serial ports the system offers: path, manufacturer and description of each.
std::vector<std::string> systemSerialPorts();

} // namespace zw
