/*
 * Formats the measured value, its unit, the status, maximum and minimum, and the bridge signal for
 * the displays. All of them go through fixedPointText, which uses std::to_chars and so always
 * writes "." as the decimal point.
 */
#include "measure/MeasDisplay.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace zw {

std::string fixedPointText(double value, int width, int decimals)
{
    char digits[400];
    const auto result =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals);
    std::string text(digits, result.ptr);
    // Only pads: a text longer than width is kept whole.
    if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
    return text;
}

int displayDecimals(int status, int nov, int dpt)
{
    // Raw 12345 with NOV 1 and DPT 2 shows as 123.45; on a counting scale, or with DPT 7, it shows
    // as 12345.
    const bool scaled = nov != 0 && (status & StatusBit::CountingScale) == 0 && dpt >= 1 && dpt <= 6;
    return scaled ? dpt : 0;
}

DisplayValue displayValue(int raw, int status, int nov, int dpt)
{
    const int decimals = displayDecimals(status, nov, dpt);
    const double value = raw / std::pow(10.0, decimals);
    return {value, fixedPointText(value, 8, decimals)};
}

std::string mvvText(int counts)
{
    // 150000 counts give " 1.50000", padded to 8.
    constexpr double CountsPerMvV = 100000.0;
    return fixedPointText(counts / CountsPerMvV, 8, 5);
}

std::string internalValueText(int counts)
{
    return mvvText(counts) + " mV/V";
}

std::string unitText(int status, int enu)
{
    if ((status & StatusBit::UnitValid) == 0) return "    ";
    if (status & StatusBit::CountingScale) return "pcs ";
    switch (enu) {
    case 0: return "*   ";
    case 1: return "g   ";
    case 2: return "kg  ";
    case 3: return "t ";
    case 4: return "lbs ";
    default: return "    ";
    }
}

const char* activitySign(int cycle)
{
    static constexpr const char* signs[] = {"-", "\\", "|", "/"};
    // Cycle 5 gives "\" (5 mod 4 is 1); cycle 9 or -1 gives "-".
    return signs[(cycle > 7 || cycle < 0 ? 0 : cycle) % 4];
}

std::string statusText(int status, int mra, int mrb)
{
    std::string text = "Status: ";
    if (status & StatusBit::CountingScale) {
        text = "Status: counting scale";
    } else if ((status & StatusBit::UpperRange) == 0) {
        if (mra != 0) text = "Status: range 1";
    } else {
        // In the upper range, MRA set with MRB zero is range 2; MRB set, or MRA zero, gives "range
        // 2 / 3".
        text = mra != 0 && mrb == 0 ? "Status: range 2 " : "Status: range 2 / 3";
    }
    // The output bits are tested last, so they replace the range text, and Output2 wins over
    // Output1.
    if (status & StatusBit::Output1) text = "Status: Out1 active";
    if (status & StatusBit::Output2) text = "Status: Out2 active";
    return text;
}

std::string minMaxText(double value, int dpt)
{
    // A decimal-point setting beyond any display still gives a short text: the display's text holders
    // take 20 characters.
    return fixedPointText(value, 5, std::clamp(dpt, 0, 20)).substr(0, 20);
}

} // namespace zw
