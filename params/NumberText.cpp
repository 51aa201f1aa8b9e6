/*
 * Formats and parses the number texts of the parameter pages and trims surrounding blanks.
 */
#include "params/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace zw {

std::string rightAligned(std::int64_t value, int width)
{
    char text[32];
    // 42 at width 6 gives "    42". snprintf cuts off text past 31 characters in the 32-byte
    // buffer.
    std::snprintf(text, sizeof text, "%*lld", width, static_cast<long long>(value));
    return text;
}

std::optional<double> parseNumber(std::string_view text)
{
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    // std::from_chars accepts no plus sign, so one is stripped here and a second one, as in "++5",
    // is refused.
    if (text.empty() || text.front() == '+') return std::nullopt;
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string_view trimmed(std::string_view text)
{
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

} // namespace zw
