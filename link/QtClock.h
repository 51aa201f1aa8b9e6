#pragma once

#include "link/Clock.h"

#include <QElapsedTimer>

namespace zw {

// The real clock. A wait runs a local event loop that a single-shot timer ends, so the program
// sleeps in poll() while window messages, timer ticks and port events keep running.
class QtClock : public Clock {
public:
    QtClock();
    std::int64_t nowMs() const override;
    void delay(std::int64_t ms) override;

private:
    QElapsedTimer elapsed_;
};

} // namespace zw
