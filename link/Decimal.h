#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace zw {

// The whole text as a signed decimal integer: an optional sign and digits, nothing else.
inline std::optional<int> parseDecimal(std::string_view text)
{
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

} // namespace zw
