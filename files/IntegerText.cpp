/*
 * Turns one value line of the program's files into an int; every spelling the header does not
 * allow gives nullopt.
 */
#include "files/IntegerText.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace zw {

std::optional<int> parseIntegerText(std::string_view text)
{
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (!text.empty() && (text.front() == '$' || text.front() == 'x' || text.front() == 'X')) {
        base = 16;
        text.remove_prefix(1);
    } else if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty()) return std::nullopt;
    std::uint64_t magnitude = 0;
    const char* end = text.data() + text.size();
    // from_chars accepts no sign and no blank, so a second sign or a trailing blank fails here,
    // and a magnitude beyond 64 bits returns an error code.
    auto [ptr, ec] = std::from_chars(text.data(), end, magnitude, base);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    std::int64_t value = static_cast<std::int64_t>(magnitude);
    // Hexadecimal texts may spell a negative number in two's complement ($FFFFFFFF is -1).
    if (base == 16 && magnitude <= 0xFFFFFFFFull)
        value = static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude));
    else if (magnitude > 0x80000000ull)
        return std::nullopt;
    if (negative) value = -value;
    // Example: the decimal "2147483648" passes the magnitude check. It becomes INT_MIN with a "-"
    // and is refused without one.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

} // namespace zw
