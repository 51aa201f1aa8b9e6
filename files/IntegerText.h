#pragma once

#include <optional>
#include <string_view>

namespace zw {

// Integers as the program's files hold them: leading blanks, an optional sign, then decimal
// digits or hexadecimal digits after "$", "x", "X", "0x" or "0X". Anything else (trailing
// blanks included) or a value beyond 32 bits is no integer.
std::optional<int> parseIntegerText(std::string_view text);

} // namespace zw
