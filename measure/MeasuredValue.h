#pragma once

#include "link/LinkState.h"
#include "link/Port.h"

#include <array>

namespace zw {

struct Context;

// A measured-value answer (and an internal-value answer) in output format 2: three bytes of value,
// most significant first, two's complement; the status byte; CR.
inline constexpr int MeasAnswerSize = 5;

// A request without a complete answer for longer than this is given up.
inline constexpr int MeasAbandonAfterMs = 1500;

// The signed 24-bit value of the first three bytes of the buffer.
int measValueOf(const std::array<unsigned char, LinkState::MeasSize>& buffer);

enum class MeasBatch {
    NotTaken,  // the waiting bytes cannot be one answer: left on the port
    Complete,  // MeasBuffer holds an answer ending in CR at its fifth byte
    Malformed, // bytes were taken but the fifth byte of MeasBuffer is no CR
};

// Takes the bytes waiting on the port into MeasBuffer from MeasIndex on when they can be one answer:
// 5 to 9 of them. The LF that may still follow an earlier text answer (LineEndPending) is passed
// over: it arrives before the answer, so while it is pending the batch is one byte longer; seeing
// nothing one character time after the CR (nowMs) settles that no LF comes. Bytes
// beyond the end of MeasBuffer are taken off the port and dropped; the request then ends by its
// time-out.
MeasBatch takeMeasBatch(Port& port, LinkState& link, std::int64_t nowMs);

// The measured-value poll, one step per timer tick: sends "MSV?;" when no request is pending, else
// decodes the answer once it is complete (setting MeasNewValue), or gives the request up after
// 1500 ms of silence and selects the device again. Returns the last value.
int PollMeasValue(Context& context);

} // namespace zw
