#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zw {

// Number texts of the parameter pages, and the trimming every text reader of the program uses.

// The decimal integer with leading blanks up to at least width characters.
std::string rightAligned(std::int64_t value, int width);
// A decimal number as typed: an optional sign, digits with an optional "." part and exponent.
// Nothing else may stand around it; infinities and NaN are no numbers.
std::optional<double> parseNumber(std::string_view text);
// The text without the blanks and control characters around it.
std::string_view trimmed(std::string_view text);

} // namespace zw
