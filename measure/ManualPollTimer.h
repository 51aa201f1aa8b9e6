#pragma once

#include "measure/PollTimer.h"

namespace zw {

// A Timer1 that never ticks by itself: its owner runs the ticks (tests, the command-line tool).
class ManualPollTimer : public PollTimer {
public:
    void start() override { active_ = true; }
    void stop() override { active_ = false; }
    bool isActive() const override { return active_; }
    void setInterval(int ms) override { interval_ = ms; }
    int interval() const override { return interval_; }

private:
    bool active_ = false;
    int interval_ = 1;
};

} // namespace zw
