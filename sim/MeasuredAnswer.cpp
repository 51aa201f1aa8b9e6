/*
 * Packs a measured value into the byte layout the output format asks for, as binary words with an
 * optional status byte or as decimal text.
 */
#include "sim/MeasuredAnswer.h"

#include <algorithm>

namespace zw::sim {

namespace {

char byteOf(std::int32_t value, int shift)
{
    return static_cast<char>((static_cast<std::uint32_t>(value) >> shift) & 0xFF);
}

} // namespace

std::string measuredAnswer(int cof, std::int32_t value, std::uint8_t status)
{
    std::string bytes;
    switch (cof) {
    case 0:
    case 1: {
        // Clamped before splitting, so 40000 is sent as the bytes of 32767.
        std::int32_t word = std::clamp(value, -32768, 32767);
        bytes = {byteOf(word, 8), byteOf(word, 0)};
        break;
    }
    case 2:
    // Only the low 24 bits go out.
    case 3: bytes = {byteOf(value, 16), byteOf(value, 8), byteOf(value, 0)}; break;
    default: return std::to_string(value) + "\r\n";
    }
    // Reversed before the status byte is appended, so status always stays last.
    if (cof == 1 || cof == 3) std::reverse(bytes.begin(), bytes.end());
    if (cof >= 2) bytes += static_cast<char>(status);
    return bytes + '\r';
}

} // namespace zw::sim
