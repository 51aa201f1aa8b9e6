#pragma once

#include <string>
#include <string_view>

namespace zw::sim {

// Error codes the device reports with "ERR?".
namespace ErrorCode {
inline constexpr int OutOfRange = 17;
inline constexpr int UnknownCommand = 18;
inline constexpr int WrongPassword = 19;
inline constexpr int WriteProtected = 20;
inline constexpr int CounterOverflow = 22;
inline constexpr int SpanTooSmall = 34;
inline constexpr int GrossOverflow = 36;
inline constexpr int GrossUnderflow = 38;
inline constexpr int InputTooHigh = 65;
inline constexpr int InputTooLow = 66;
} // namespace ErrorCode

// What one command makes the device send: nothing, an answer, "0" for an accepted setting, or "?"
// for a refused one together with the error code it leaves behind.
struct Reply {
    std::string bytes;
    int error = 0;

    static Reply text(std::string_view answer) { return {std::string(answer) + "\r\n"}; }
    // Binary answers (measured values in the coded formats) carry their own framing.
    static Reply raw(std::string bytes) { return {std::move(bytes)}; }
    static Reply accepted() { return text("0"); }
    static Reply refused(int code) { return {"?\r\n", code}; }
};

} // namespace zw::sim
