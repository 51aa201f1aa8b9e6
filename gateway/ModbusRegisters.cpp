/*
 * Builds a device's ten input registers for a Modbus read. Unit, status and decimals are filled
 * before the hasValue check, so a device without a value still reports them. The value is then
 * given both as a float and as integer digits, with its age and count.
 */
#include "gateway/ModbusRegisters.h"

#include <algorithm>
#include <bit>

namespace zw::gateway {

namespace {

// Puts a 32-bit value in two registers, upper half at the lower index: 0x12345678 gives 0x1234
// then 0x5678.
void putHighWordFirst(InputRegisters& r, int at, std::uint32_t value)
{
    r[at] = static_cast<std::uint16_t>(value >> 16);
    r[at + 1] = static_cast<std::uint16_t>(value & 0xFFFF);
}

std::uint16_t statusFlags(const GatewayDevice& d)
{
    std::uint16_t flags = d.online ? StatusFlag::Online : 0;
    if (!d.hasValue) return flags;
    if (isNet(d)) flags |= StatusFlag::Net;
    if (d.stable) flags |= StatusFlag::Standstill;
    if (isOverload(d)) flags |= StatusFlag::Overload;
    if (isUnderload(d)) flags |= StatusFlag::Underload;
    if (hasDeviceError(d)) flags |= StatusFlag::DeviceError;
    return flags;
}

} // namespace

InputRegisters inputRegisters(const GatewayDevice& d, std::int64_t nowMs)
{
    InputRegisters r{};
    r[Register::Unit] = static_cast<std::uint16_t>(d.enu);
    r[Register::Status] = statusFlags(d);
    r[Register::Decimals] = static_cast<std::uint16_t>(decimalsOf(d));
    if (!d.hasValue) return r;
    putHighWordFirst(r, Register::ValueFloat,
                     std::bit_cast<std::uint32_t>(static_cast<float>(displayNumber(d))));
    putHighWordFirst(r, Register::ValueDigits, static_cast<std::uint32_t>(d.raw));
    // Unsigned, so that no pair of times can overflow the difference.
    const std::uint64_t age =
        nowMs > d.valueAtMs
            ? (static_cast<std::uint64_t>(nowMs) - static_cast<std::uint64_t>(d.valueAtMs)) / 10
            : 0;
    // The age is in tens of milliseconds: a value taken at 10000 and read at 12345 gives 234.
    // Anything past 655.35 s reads 65535.
    r[Register::Age] = static_cast<std::uint16_t>(std::min<std::uint64_t>(age, 0xFFFF));
    r[Register::Count] = static_cast<std::uint16_t>(d.valueCount & 0xFFFF);
    r[Register::Error] = static_cast<std::uint16_t>(d.error);
    return r;
}

} // namespace zw::gateway
