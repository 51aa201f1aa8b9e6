#pragma once

#include "measure/PollTimer.h"

#include <QTimer>

#include <functional>

namespace zw {

// Timer1 on a precise QTimer of the window thread.
class QtPollTimer : public PollTimer {
public:
    explicit QtPollTimer(std::function<void()> onTick);
    void start() override { timer_.start(); }
    void stop() override { timer_.stop(); }
    bool isActive() const override { return timer_.isActive(); }
    void setInterval(int ms) override { timer_.setInterval(ms); }
    int interval() const override { return timer_.interval(); }

private:
    QTimer timer_;
};

} // namespace zw
