#pragma once

#include <cstdint>

namespace zw {

// Every wait of the program goes through one clock, so that tests can run a 2.5 s store step
// (or the 165 s memory clear) in microseconds on a virtual clock.
class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary start; only differences are used.
    virtual std::int64_t nowMs() const = 0;
    // Returns after ms milliseconds. The real clock sleeps in the event loop meanwhile, so window
    // messages, timer ticks and port events run inside the wait.
    virtual void delay(std::int64_t ms) = 0;
};

} // namespace zw
