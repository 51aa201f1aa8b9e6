#include "measure/QtPollTimer.h"

namespace zw {

QtPollTimer::QtPollTimer(std::function<void()> onTick, std::function<PollWake()> wake)
    : onTick_(std::move(onTick)), wake_(std::move(wake))
{
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { step(); });
}

void QtPollTimer::start()
{
    active_ = true;
    replan();
}

void QtPollTimer::stop()
{
    active_ = false;
    wantsData_ = false;
    // A step that stops its timer plans anew at its end; a single shot firing before that finds the
    // step running. Only a ticking timer must end here, or it would tick through the step's waits.
    if (!stepping_ || !timer_.isSingleShot()) timer_.stop();
}

void QtPollTimer::setInterval(int ms)
{
    interval_ = ms;
    replan();
}

void QtPollTimer::dataArrived()
{
    dataSinceStep_ = true;
    if (active_ && wantsData_ && !stepping_) {
        timer_.setSingleShot(true);
        timer_.start(0);
    }
}

void QtPollTimer::replan()
{
    // The end of a running step decides; waits inside a step must not start another one.
    if (stepping_) return;
    if (!active_) {
        stop();
        return;
    }
    const PollWake wake = wake_();
    wantsData_ = wake.onData;
    if (wake.everyTick) {
        if (!timer_.isActive() || timer_.isSingleShot() || timer_.interval() != interval_) {
            timer_.setSingleShot(false);
            timer_.start(interval_);
        }
        return;
    }
    const bool unseenData = wake.onData && dataSinceStep_;
    if (wake.dueInMs || unseenData) {
        timer_.setSingleShot(true);
        timer_.start(unseenData ? 0 : static_cast<int>(*wake.dueInMs));
        return;
    }
    timer_.stop();
}

void QtPollTimer::step()
{
    if (stepping_ || !active_) return;
    stepping_ = true;
    dataSinceStep_ = false;
    onTick_();
    // A decoded answer leaves the next request due at once: it goes out in the same step.
    if (active_) {
        const PollWake wake = wake_();
        if (!wake.everyTick && wake.dueInMs == 0) onTick_();
    }
    stepping_ = false;
    replan();
}

} // namespace zw
