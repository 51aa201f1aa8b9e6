/*
 * Turns a device's latest status word, error number and setup fields into the flags, number, text
 * and unit that the payloads and registers report. The error number is matched against the
 * overload and underload lists only while the status reports an error, so a number alone never
 * counts.
 */
#include "gateway/GatewayDevice.h"

#include "measure/MeasDisplay.h"
#include "params/NumberText.h"

#include <algorithm>
#include <array>

namespace zw::gateway {

namespace {
// Gross value overflow, input signal above 160 %, ADC overflow; and their counterparts below.
constexpr std::array<int, 3> OverloadErrors{36, 65, 131};
constexpr std::array<int, 3> UnderloadErrors{38, 66, 132};

bool oneOf(int error, const std::array<int, 3>& codes)
{
    return std::find(codes.begin(), codes.end(), error) != codes.end();
}
} // namespace

bool isNet(const GatewayDevice& d)
{
    // A clear Gross bit means net.
    return (d.status & StatusBit::Gross) == 0;
}

bool hasDeviceError(const GatewayDevice& d)
{
    return (d.status & StatusBit::DeviceError) != 0;
}

bool isOverload(const GatewayDevice& d)
{
    return hasDeviceError(d) && oneOf(d.error, OverloadErrors);
}

bool isUnderload(const GatewayDevice& d)
{
    return hasDeviceError(d) && oneOf(d.error, UnderloadErrors);
}

bool isDashed(const GatewayDevice& d)
{
    return (d.status & StatusBit::Dashes) != 0;
}

int decimalsOf(const GatewayDevice& d)
{
    return displayDecimals(d.status, d.nov, d.dpt);
}

double displayNumber(const GatewayDevice& d)
{
    return displayValue(d.raw, d.status, d.nov, d.dpt).value;
}

std::string displayText(const GatewayDevice& d)
{
    // Dashes replace the formatted number here; displayNumber has no such check.
    return isDashed(d) ? DashedValue : displayValue(d.raw, d.status, d.nov, d.dpt).text;
}

std::string unitOf(const GatewayDevice& d)
{
    // unitText pads the unit for the display; the padding is cut off.
    return std::string(trimmed(unitText(d.status, d.enu)));
}

} // namespace zw::gateway
