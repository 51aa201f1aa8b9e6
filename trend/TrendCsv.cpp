/*
 * Turns trend samples into CSV text, with seconds counted from the first sample so that an export
 * starts at zero.
 */
#include "trend/TrendCsv.h"

#include "measure/MeasDisplay.h"

#include <charconv>

namespace zw {

namespace {

std::string shortestText(double value)
{
    char digits[64];
    // Sixty-four characters hold the shortest form of any double, so ptr marks the end of the
    // written digits.
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return {digits, result.ptr};
}

} // namespace

std::string trendCsv(const std::vector<TrendSample>& samples, std::string_view unit)
{
    std::string csv = "seconds,value,unit,mode\r\n";
    if (samples.empty()) return csv;
    const std::int64_t start = samples.front().ms;
    for (const TrendSample& s : samples)
        csv += fixedPointText((s.ms - start) / 1000.0, 0, 3) + "," + shortestText(s.value) + "," +
               std::string(unit) + "," + (s.net ? "NET" : "GROSS") + "\r\n";
    return csv;
}

} // namespace zw
