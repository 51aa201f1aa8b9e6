#pragma once

#include <cstdint>
#include <optional>

namespace zw {

struct Context;

// When Timer1's step next has something to do while the timer runs. The step itself keeps every
// wait it has always had; this only tells the window adapter when it can sleep instead of ticking.
struct PollWake {
    bool everyTick = false;              // the step paces itself by the ticks: run it at each one
    bool onData = false;                 // bytes arriving on the port give the step work
    std::optional<std::int64_t> dueInMs; // the step has work at this many ms from now (0: at once)

    bool operator==(const PollWake&) const = default;
};

// The wake-ups the shown page and the poll's state need at nowMs, for a running Timer1:
// - the internal-value view and a running recording are paced by the ticks themselves;
// - the Commander page waits for bytes, and while an answer is awaited also for the moment its
//   silence becomes "no answer";
// - the measured-value poll sends at once when no request is pending, else waits for bytes, for the
//   moment a pending LF is overdue and for the moment the request is given up;
// - anything else has nothing to do until a handler changes the state.
PollWake nextPollWake(const Context& context, std::int64_t nowMs);

} // namespace zw
