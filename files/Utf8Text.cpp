/*
 * Counts and cuts UTF-8 text by characters: a well-formed sequence of two to four bytes is one
 * character, and any other byte (ASCII, a stray continuation byte, a cut-off sequence) is one
 * character by itself. Counting and cutting both step with characterLength, so they agree on every
 * character boundary.
 */
#include "files/Utf8Text.h"

namespace zw {

namespace {

// The bytes of the character at the start of a non-empty text.
std::size_t characterLength(std::string_view text)
{
    const std::size_t sequence = utf8SequenceLength(text);
    return sequence == 0 ? 1 : sequence;
}

} // namespace

std::size_t utf8SequenceLength(std::string_view text)
{
    if (text.empty()) return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    // Only the lead byte sets the length; 0xC0, 0xC1 and 0xF5 and above start no sequence. For
    // example, C3 A9 gives 2, but C3 41 gives 0.
    const std::size_t length = lead >= 0xF0   ? (lead <= 0xF4 ? 4 : 0)
                               : lead >= 0xE0 ? 3
                               : lead >= 0xC2 ? 2
                                              : 0;
    if (length == 0 || text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0;
    return length;
}

std::size_t characterCount(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); i += characterLength(text.substr(i))) ++count;
    return count;
}

std::string_view leadingCharacters(std::string_view text, std::size_t maxCharacters)
{
    std::size_t end = 0;
    for (std::size_t count = 0; end < text.size() && count < maxCharacters; ++count)
        end += characterLength(text.substr(end));
    return text.substr(0, end);
}

} // namespace zw
