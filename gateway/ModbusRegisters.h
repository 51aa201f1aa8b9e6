#pragma once

#include "gateway/GatewayDevice.h"

#include <array>
#include <cstdint>

namespace zw::gateway {

// The input registers of a unit (unit identifier = bus address), from register 0.
namespace Register {
inline constexpr int ValueFloat = 0;  // float32, high word first
inline constexpr int ValueDigits = 2; // int32 in display digits, high word first
inline constexpr int Decimals = 4;
inline constexpr int Unit = 5; // the device's ENU
inline constexpr int Status = 6;
inline constexpr int Age = 7;   // of the value, in 10 ms, at most 65535
inline constexpr int Count = 8; // values taken, wrapping
inline constexpr int Error = 9; // the device error number
inline constexpr int Total = 10;
} // namespace Register

// Bits of the status register.
namespace StatusFlag {
inline constexpr std::uint16_t Net = 1 << 0;
inline constexpr std::uint16_t Standstill = 1 << 1;
inline constexpr std::uint16_t Overload = 1 << 2;
inline constexpr std::uint16_t Underload = 1 << 3;
inline constexpr std::uint16_t DeviceError = 1 << 4;
inline constexpr std::uint16_t Online = 1 << 5;
} // namespace StatusFlag

using InputRegisters = std::array<std::uint16_t, Register::Total>;

// The registers of the device at steady time nowMs. A device without a value yet reads 0 everywhere
// but its unit, decimals and online bit.
InputRegisters inputRegisters(const GatewayDevice& device, std::int64_t nowMs);

} // namespace zw::gateway
