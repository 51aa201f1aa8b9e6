#pragma once

#include "measure/PollTimer.h"

namespace zw::test {

// Timer1 for tests: it never ticks by itself.
class FakePollTimer : public PollTimer {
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

} // namespace zw::test
