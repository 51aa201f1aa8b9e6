#include "measure/PollWake.h"
#include "app/Handlers.h"
#include "unit/ContextFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace zw {
namespace {

constexpr std::int64_t T0 = 1'000'000; // the virtual clock's start

struct WakeFixture : test::ContextFixture {
    WakeFixture()
    {
        port.Open({});
        c.link.CommActive = true;
        c.link.BaudRate = 9600;
        c.link.DeviceAddress = 1;
        timer.start();
    }
    void tick() { dispatch(c, "Timer1Timer", "Timer1"); }
};

// ---- when the step is due, by page and state ----

struct WakeCase {
    const char* name;
    int page;
    bool polling;
    bool pending; // a value request sent at T0
    bool parameterPage;
    bool exchangeIdle;
    bool adjustView;
    bool awaitingAnswer; // the terminal sent a command at T0
    bool recording;
    bool lineEndPending; // a CR came at T0, its LF may follow
    PollWake wake;       // at T0 + 100
};

} // namespace

void PrintTo(const PollWake& w, std::ostream* os)
{
    *os << (w.everyTick ? "every tick" : "") << (w.onData ? " on data" : "");
    if (w.dueInMs) *os << " due in " << *w.dueInMs << " ms";
}

namespace {

void PrintTo(const WakeCase& w, std::ostream* os)
{
    *os << w.name;
}

constexpr PollWake Sleep{};
constexpr PollWake EveryTick{true, false, std::nullopt};
constexpr PollWake AtOnce{false, false, 0};
constexpr PollWake OnData{false, true, std::nullopt};
constexpr PollWake onDataOr(std::int64_t dueInMs)
{
    return {false, true, dueInMs};
}

class WakeByPage : public WakeFixture, public ::testing::WithParamInterface<WakeCase> {};

TEST_P(WakeByPage, TicksOnlyWhileTheStepHasWork)
{
    const WakeCase& w = GetParam();
    c.page.ActivePage = w.page;
    c.meas.MeasPolling = w.polling;
    c.meas.MeasRequestPending = w.pending;
    c.meas.MeasSendTick = T0;
    c.meas.ParameterPageActive = w.parameterPage;
    c.meas.ParExchangeIdle = w.exchangeIdle;
    c.meas.AdjustViewActive = w.adjustView;
    c.terminal.AwaitingAnswer = w.awaitingAnswer;
    c.terminal.CommandSentTick = T0;
    c.record.Recording = w.recording;
    c.link.LineEndPending = w.lineEndPending;
    c.link.LineEndAtMs = T0 + 99;
    EXPECT_EQ(nextPollWake(c, T0 + 100), w.wake);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    States, WakeByPage,
    ::testing::Values(
        //        name                     page           poll   pend   parP   idle   adj    await  rec    LF     wake
        WakeCase{"MeasureSendsAtOnce",      MeasurePage,   true,  false, false, true,  false, false, false, false, AtOnce},
        WakeCase{"MeasureAwaitsAnswer",     MeasurePage,   true,  true,  false, true,  false, false, false, false, onDataOr(1401)},
        WakeCase{"MeasureAwaitsLineEnd",    MeasurePage,   true,  true,  false, true,  false, false, false, true,  onDataOr(2)},
        WakeCase{"MeasureRecording",        MeasurePage,   true,  true,  false, true,  false, false, true,  false, EveryTick},
        WakeCase{"MeasureNotPolling",       MeasurePage,   false, false, false, true,  false, false, false, false, Sleep},
        WakeCase{"ParameterIdle",           ParameterPage, false, false, true,  true,  false, false, false, false, Sleep},
        WakeCase{"ParameterAdjustView",     ParameterPage, true,  false, true,  true,  true,  false, false, false, EveryTick},
        WakeCase{"ParameterPolls",          ParameterPage, true,  true,  true,  true,  false, false, false, false, onDataOr(1401)},
        WakeCase{"ParameterExchangeEnds",   ParameterPage, true,  true,  true,  false, false, false, false, false, AtOnce},
        WakeCase{"DisplayEndsPolling",      DisplayPage,   true,  true,  false, true,  false, false, false, false, AtOnce},
        WakeCase{"CommanderIdle",           CommanderPage, false, false, false, true,  false, false, false, false, OnData},
        WakeCase{"CommanderAwaitsAnswer",   CommanderPage, false, false, false, true,  false, true,  false, false, onDataOr(2301)},
        WakeCase{"ServiceInternalValue",    ServicePage,   true,  false, false, true,  true,  false, false, false, EveryTick},
        WakeCase{"SelectIdle",              SelectPage,    false, false, false, true,  false, false, false, false, Sleep}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(WakeFixture, TheSlowerRecordingTimerKeepsTicking)
{
    c.page.ActivePage = MeasurePage;
    c.meas.MeasPolling = true;
    c.meas.MeasRequestPending = true;
    timer.setInterval(5);
    EXPECT_EQ(nextPollWake(c, T0), EveryTick);
}

TEST_F(WakeFixture, ADueMomentAlreadyPastIsDueAtOnce)
{
    c.page.ActivePage = MeasurePage;
    c.meas.MeasPolling = true;
    c.meas.MeasRequestPending = true;
    c.meas.MeasSendTick = T0;
    EXPECT_EQ(nextPollWake(c, T0 + 5000), onDataOr(0));
}

// ---- the poll driven by wake-ups against the poll driven by 1 ms ticks ----

const std::string Answer{"\x00\x30\x39\x08\r", 5};

struct AnswerCase {
    const char* name;
    std::string answer; // to each "MSV?;"; empty: silence
    int delayMs;
    std::vector<std::string> sent;    // by the woken poll, in order
    std::vector<std::int64_t> sentAt; // ms after the start
    int decoded;                      // answers decoded
};

void PrintTo(const AnswerCase& a, std::ostream* os)
{
    *os << a.name;
}

struct PollRun : WakeFixture {
    PollRun()
    {
        c.page.ActivePage = MeasurePage;
        c.meas.MeasPolling = true;
    }

    // Every 1 ms, as the timer did before it learned to sleep.
    void runTicked(std::int64_t forMs)
    {
        const std::int64_t until = clock.nowMs() + forMs;
        while (clock.nowMs() < until) {
            clock.advanceTo(clock.nowMs() + 1);
            if (timer.isActive()) tick();
        }
    }

    // As the window's timer runs it: at the moment the step is due, when bytes arrive, and the next
    // request in the same step as a decoded answer.
    void runWoken(std::int64_t forMs)
    {
        const std::int64_t until = clock.nowMs() + forMs;
        while (clock.nowMs() < until && timer.isActive()) {
            const std::int64_t now = clock.nowMs();
            const PollWake wake = nextPollWake(c, now);
            std::int64_t next = until;
            if (wake.everyTick) next = now + 1;
            if (wake.dueInMs) next = std::min(next, now + *wake.dueInMs);
            if (auto arrival = port.nextArrivalAfter(now); wake.onData && arrival)
                next = std::min(next, *arrival);
            if (next >= until) break;
            clock.advanceTo(next);
            ++steps;
            tick();
            if (const PollWake after = nextPollWake(c, clock.nowMs()); !after.everyTick && after.dueInMs == 0)
                tick();
        }
        clock.advanceTo(until);
    }

    std::vector<std::int64_t> sentTimes() const
    {
        std::vector<std::int64_t> times;
        for (const auto& s : port.sent()) times.push_back(s.at - T0);
        return times;
    }

    void answerWith(const AnswerCase& a)
    {
        port.setResponder([a](const std::string& text) {
            return std::pair{text == "MSV?;" ? a.answer : std::string(), std::int64_t(a.delayMs)};
        });
    }

    int steps = 0;
};

class PollAnswers : public PollRun, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(PollAnswers, SameBytesAndWaitsAsTheTickedPoll)
{
    const AnswerCase& a = GetParam();
    answerWith(a);
    runWoken(2000);
    EXPECT_EQ(sentTexts(), a.sent);
    EXPECT_EQ(sentTimes(), a.sentAt);
    EXPECT_EQ(c.meas.MeasCycle, a.decoded);
    const std::string shown = form.text("AnzMeas1");

    // The same answers to a second program whose timer ticks every 1 ms.
    struct TickedRun : PollRun {
        void TestBody() override {}
    } reference;
    reference.answerWith(a);
    reference.runTicked(2000);
    const auto tickedTexts = reference.sentTexts();
    ASSERT_GE(tickedTexts.size(), 1u);
    const auto common = std::min(tickedTexts.size(), a.sent.size());
    EXPECT_EQ(std::vector(tickedTexts.begin(), tickedTexts.begin() + common),
              std::vector(a.sent.begin(), a.sent.begin() + common));
    EXPECT_EQ(reference.c.meas.MeasCycle, a.decoded);
    EXPECT_EQ(reference.form.text("AnzMeas1"), shown);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Answers, PollAnswers,
    ::testing::Values(
        // Decoded as the last byte comes in, and the next request goes out at once.
        AnswerCase{"Normal", Answer, 600, {"MSV?;", "MSV?;", "MSV?;", "MSV?;"}, {0, 600, 1200, 1800}, 3},
        // Four bytes are never an answer: given up after 1500 ms, the device selected again, 250 ms.
        AnswerCase{"TooShort", Answer.substr(0, 4), 3, {"MSV?;", "S01;", "MSV?;"}, {0, 1501, 1771}, 0},
        AnswerCase{"TooLong", Answer + Answer, 3, {"MSV?;", "S01;", "MSV?;"}, {0, 1501, 1771}, 0},
        AnswerCase{"Silent", "", 0, {"MSV?;", "S01;", "MSV?;"}, {0, 1501, 1771}, 0},
        // Late is still decoded within 1500 ms; later is given up and its bytes cleared.
        AnswerCase{"Late", Answer, 1400, {"MSV?;", "MSV?;"}, {0, 1400}, 1},
        AnswerCase{"TooLate", Answer, 1600, {"MSV?;", "S01;", "MSV?;"}, {0, 1501, 1771}, 0}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(PollRun, AnAnswerInPiecesIsDecodedWithItsLastByte)
{
    runWoken(1); // the request goes out at once
    port.arriveAt(T0 + 4, Answer.substr(0, 2));
    port.arriveAt(T0 + 9, Answer.substr(2));
    runWoken(20);
    ASSERT_EQ(sentTimes(), (std::vector<std::int64_t>{0, 9}));
    EXPECT_EQ(c.meas.MeasValue, 12345);
    EXPECT_EQ(steps, 3); // the send and each piece, nothing between
}

} // namespace
} // namespace zw
