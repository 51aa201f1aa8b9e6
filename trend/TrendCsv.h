#pragma once

#include "trend/TrendRing.h"

#include <string>
#include <string_view>
#include <vector>

namespace zw {

// The samples as CSV, one line each after a heading line, closed by CR LF: seconds from the first
// sample (three decimals), the value in its shortest exact form ("." as the decimal point whatever
// the locale), the unit, and NET or GROSS.
std::string trendCsv(const std::vector<TrendSample>& samples, std::string_view unit);

} // namespace zw
