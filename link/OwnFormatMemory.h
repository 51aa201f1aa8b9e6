#pragma once

#include <optional>

namespace zw {

// The output formats a device has: 0 ... 4. Any other number (a garbled answer, a damaged file)
// says nothing about the device's format.
inline std::optional<int> outputFormatOf(std::optional<int> value)
{
    if (value && *value >= 0 && *value <= 4) return value;
    return std::nullopt;
}

// The output format each device has of its own, kept across runs of the program. A program that
// ends without giving the device its format back (killed, power cut of the PC) leaves it at the
// program's format 2; the next connect would read 2 as the device's own and store it for good.
class OwnFormatMemory {
public:
    virtual ~OwnFormatMemory() = default;
    virtual std::optional<int> recall(int serialNumber) const = 0;
    virtual void remember(int serialNumber, int format) = 0;
};

} // namespace zw
