#pragma once

#include "measure/PollTimer.h"
#include "measure/PollWake.h"

#include <QTimer>

#include <functional>

namespace zw {

// Timer1 on a precise QTimer of the window thread. Started, it ticks only while its step is paced
// by the ticks; otherwise it sleeps until the moment the step is next due, or until bytes arrive
// when the step waits for them. So an answer is decoded as its last byte comes in, and a page with
// nothing to send or collect costs no wake-ups.
class QtPollTimer : public PollTimer {
public:
    // onTick runs one step; wake tells what the step needs next, from the program's state.
    QtPollTimer(std::function<void()> onTick, std::function<PollWake()> wake);
    void start() override;
    void stop() override;
    bool isActive() const override { return active_; }
    void setInterval(int ms) override;
    int interval() const override { return interval_; }

    // Bytes arrived on the port.
    void dataArrived();
    // The state may have changed outside a step (a window handler ran): decide anew when the step
    // is next due.
    void replan();

private:
    void step();

    std::function<void()> onTick_;
    std::function<PollWake()> wake_;
    QTimer timer_;
    int interval_ = 1;
    bool active_ = false;
    bool stepping_ = false;
    bool wantsData_ = false;
    // Bytes came in since the last step began: the step may not have seen them.
    bool dataSinceStep_ = false;
};

} // namespace zw
