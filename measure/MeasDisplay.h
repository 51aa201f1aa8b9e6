#pragma once

#include <string>

namespace zw {

// Bits of the status byte that comes with every measured value.
namespace StatusBit {
inline constexpr int CountingScale = 0x01;
inline constexpr int Dashes = 0x02;
inline constexpr int Gross = 0x04; // clear: the value is net
inline constexpr int UnitValid = 0x08;
inline constexpr int UpperRange = 0x10;
inline constexpr int Output1 = 0x20;
inline constexpr int Output2 = 0x40;
inline constexpr int DeviceError = 0x80;
} // namespace StatusBit

// What the value display shows instead of a value.
inline constexpr const char* DashedValue = "   -  -  -  -  -  -  -  -  -  ";
// What the internal-value display shows when the device gave no value.
inline constexpr const char* DashedInternalValue = "  -  -  -  -  -  -  -  -  -  ";

// A number right-aligned in width with the given decimals and "." as the decimal point, whatever
// the user's locale says.
std::string fixedPointText(double value, int width, int decimals);

struct DisplayValue {
    double value;     // in display units
    std::string text; // 8 wide
};

// The raw value in display units: divided by 10^DPT with DPT decimals, except on a counting scale,
// without a nominal value (NOV 0) and for DPT outside 1..6, where the counts are shown as they are.
DisplayValue displayValue(int raw, int status, int nov, int dpt);
// The decimals of that display value.
int displayDecimals(int status, int nov, int dpt);

// Unit text of 4 characters ("t " has only 2): none unless the status says the unit is valid.
std::string unitText(int status, int enu);

// The rotating sign that shows the display is alive; a cycle above 7 counts as 0.
const char* activitySign(int cycle);

// LStatus1 for a value without device error: range, counting scale and the switch outputs, the
// later ones of these replacing the earlier.
std::string statusText(int status, int mra, int mrb);

// The bridge signal in counts as the internal-value display shows it: mV/V, 8 wide with 5 decimals,
// then the unit.
std::string mvvText(int counts);
std::string internalValueText(int counts);

// Maximum, minimum and their difference: 5 wide with DPT decimals.
std::string minMaxText(double value, int dpt);

} // namespace zw
