#pragma once

namespace zw {

// The poll timer Timer1. Its ticks run on the window thread between window messages; the window
// adapter calls Timer1Timer on each tick, and tests fire ticks by hand.
class PollTimer {
public:
    virtual ~PollTimer() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    virtual void setInterval(int ms) = 0;
    virtual int interval() const = 0;
};

} // namespace zw
