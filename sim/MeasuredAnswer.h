#pragma once

#include <cstdint>
#include <string>

namespace zw::sim {

// The answer to "MSV?" (and "MIV?") in output format cof:
//   0 / 1: the value saturated to 16 bits, two bytes MSB / LSB first, CR;
//   2 / 3: the value as 24-bit two's complement MSB / LSB first, the status byte, CR;
//   4:     the value in decimal, CR LF.
std::string measuredAnswer(int cof, std::int32_t value, std::uint8_t status);

} // namespace zw::sim
