#pragma once

#include "sim/ParameterTable.h"

#include <array>
#include <cstdint>

namespace zw::sim {

namespace Status {
inline constexpr std::uint8_t Dashes = 0x02;
inline constexpr std::uint8_t Gross = 0x04;
inline constexpr std::uint8_t UnitValid = 0x08;
inline constexpr std::uint8_t UpperRange = 0x10;
inline constexpr std::uint8_t Output1 = 0x20;
inline constexpr std::uint8_t Output2 = 0x40;
inline constexpr std::uint8_t DeviceError = 0x80;
} // namespace Status

struct Measurement {
    std::int32_t internal = 0; // bridge signal, counts
    std::int32_t gross = 0;    // divisions
    std::int32_t net = 0;
    std::int32_t value = 0; // gross or net, as the display shows it
    std::uint8_t status = 0;
    int condition = 0; // error code of a present fault condition, 0 when none
};

// The gross value before zeroing: the bridge signal scaled by the adjustment (dead load LDW,
// nominal load LWT, calibration weight CWT), corrected for gravity (ACA/ACU) and rounded to the
// display resolution RSN.
std::int32_t scaleDivisions(const ParameterSet& p, std::int32_t internal);

// The limit switches keep their state between calls: between the OFF and the ON level they hold.
Measurement measure(const ParameterSet& p, std::int32_t internal, std::int32_t zeroOffset,
                    std::array<bool, 2>& switchStates);

} // namespace zw::sim
