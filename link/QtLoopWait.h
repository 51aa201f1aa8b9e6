#pragma once

#include <QEventLoop>
#include <QTimer>

namespace zw {

// Sleeps in a local event loop, the window staying alive, until the source emits one of its
// end signals or ms have passed.
template <typename Source, typename... Signals>
void waitForSignal(int ms, const Source* source, Signals... ends)
{
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    (QObject::connect(source, ends, &loop, &QEventLoop::quit), ...);
    timer.start(ms);
    loop.exec();
}

} // namespace zw
