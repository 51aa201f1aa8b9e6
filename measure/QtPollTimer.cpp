#include "measure/QtPollTimer.h"

namespace zw {

QtPollTimer::QtPollTimer(std::function<void()> onTick)
{
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(1);
    QObject::connect(&timer_, &QTimer::timeout, std::move(onTick));
}

} // namespace zw
