#pragma once

#include <cstddef>
#include <string_view>

namespace zw {

// The program's texts are UTF-8, but a file or a device answer may hold any byte. A character is
// a well-formed UTF-8 sequence, or a single byte that is none (taken as Latin-1).

// Headlines, paths and the lines read from files are at most this many characters.
inline constexpr std::size_t TextLimit = 255;

// The length of the well-formed UTF-8 sequence at the start of text, 0 when there is none there
// (an ASCII byte is no sequence).
std::size_t utf8SequenceLength(std::string_view text);

// How many characters the text holds.
std::size_t characterCount(std::string_view text);

// The first maxCharacters characters of the text, never part of one.
std::string_view leadingCharacters(std::string_view text, std::size_t maxCharacters);

} // namespace zw
