#include "link/QtClock.h"

#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <thread>

namespace zw {

QtClock::QtClock()
{
    elapsed_.start();
}

std::int64_t QtClock::nowMs() const
{
    return elapsed_.elapsed();
}

void QtClock::delay(std::int64_t ms)
{
    if (ms <= 0) return;
    const std::int64_t deadline = nowMs() + ms;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(static_cast<int>(ms));
    loop.exec();
    // Once the application is quitting, event loops return at once; sleep the rest instead of
    // letting the caller's loop spin.
    if (const std::int64_t left = deadline - nowMs(); left > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(left));
}

} // namespace zw
