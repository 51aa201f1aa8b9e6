#pragma once

namespace zw {

// The poll timer Timer1. Its steps run on the window thread between window messages; the window
// adapter calls Timer1Timer whenever the step has work (see PollWake), and tests fire steps by hand.
// Started means the step may run: the other handlers stop it around their own exchanges.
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
