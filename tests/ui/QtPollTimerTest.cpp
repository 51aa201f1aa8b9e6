// Timer1 on the window thread: it runs its step only when the step is due, at every tick, or when
// bytes arrive while the step waits for them, and never while stopped.

#include "measure/QtPollTimer.h"

#include <QElapsedTimer>
#include <QtTest>

using namespace zw;

namespace {

constexpr PollWake Sleep{};
constexpr PollWake EveryTick{.everyTick = true, .onData = false, .dueInMs = std::nullopt};
constexpr PollWake OnData{.everyTick = false, .onData = true, .dueInMs = std::nullopt};
constexpr PollWake dueIn(std::int64_t ms)
{
    return {.everyTick = false, .onData = false, .dueInMs = ms};
}

// Counts the steps; what the step needs next may depend on how many ran.
struct Counted {
    int steps = 0;
    std::function<PollWake(int steps)> plan = [](int) { return Sleep; };
    QtPollTimer timer{[this] { ++steps; }, [this] { return plan(steps); }};
};

void runFor(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

} // namespace

class QtPollTimerTest : public QObject {
    Q_OBJECT

private slots:
    void sleepsWhileTheStepHasNothingToDo()
    {
        Counted t;
        t.timer.start();
        runFor(50);
        QCOMPARE(t.steps, 0);
        QVERIFY(t.timer.isActive());
    }

    void ticksWhileTheStepIsPacedByTicks()
    {
        Counted t;
        t.plan = [](int) { return EveryTick; };
        t.timer.start();
        QTRY_VERIFY(t.steps >= 10);
        t.timer.stop();
        const int stopped = t.steps;
        runFor(20);
        QCOMPARE(t.steps, stopped);
    }

    void runsWhenDueAndTheNextStepDueAtOnceRightAfter()
    {
        Counted t;
        t.plan = [](int steps) { return steps == 0 ? dueIn(30) : Sleep; };
        QElapsedTimer clock;
        clock.start();
        t.timer.start();
        QTRY_COMPARE(t.steps, 1);
        QVERIFY(clock.elapsed() >= 29);

        // A decoded answer leaves the next request due at once: it follows without a wait.
        t.plan = [](int steps) { return steps < 3 ? dueIn(0) : Sleep; };
        t.timer.replan();
        QTRY_COMPARE(t.steps, 3);
        runFor(20);
        QCOMPARE(t.steps, 3);
    }

    void bytesWakeAStepThatWaitsForThem()
    {
        Counted t;
        t.timer.start();
        t.timer.dataArrived();
        runFor(20);
        QCOMPARE(t.steps, 0);

        // The bytes that came meanwhile are looked at as soon as a step waits for bytes.
        t.plan = [](int) { return OnData; };
        t.timer.replan();
        QTRY_COMPARE(t.steps, 1);
        runFor(20);
        QCOMPARE(t.steps, 1);

        t.timer.dataArrived();
        t.timer.dataArrived();
        QTRY_COMPARE(t.steps, 2);
        runFor(20);
        QCOMPARE(t.steps, 2);

        t.timer.stop();
        t.timer.dataArrived();
        runFor(20);
        QCOMPARE(t.steps, 2);
    }
};

QTEST_MAIN(QtPollTimerTest)
#include "QtPollTimerTest.moc"
