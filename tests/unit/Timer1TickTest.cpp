/*
 * Drives the Timer1 handler through dispatch and checks what one tick sends and how it leaves the
 * timer and the polling flag. The parameterised cases vary the page, polling, link and
 * parameter-exchange state. The other tests cover the commander page, where a tick collects the
 * terminal's pending answer instead of polling. They also cover the adjust view, where a tick
 * queries MIV? and shows the internal value, or dashes when no answer comes.
 */
#include "app/Handlers.h"
#include "measure/MeasDisplay.h"
#include "unit/ContextFixture.h"

#include <gtest/gtest.h>

namespace zw {
namespace {

struct TickFixture : test::ContextFixture {
    // The port is open, the link active and the timer running before each case, so a case that
    // expects the timer stopped shows that the tick stopped it.
    TickFixture()
    {
        port.Open({});
        c.link.CommActive = true;
        timer.start();
    }
    void tick() { dispatch(c, "Timer1Timer", "Timer1"); }
};

struct TickCase {
    const char* name;
    int page;
    bool polling;
    bool link;
    bool parameterPage;
    bool exchangeIdle;
    const char* sent; // "" nothing
    bool timerRuns;
    bool pollingAfter;
};

// gtest calls this to print a parameter, so failures name the case rather than dumping its bytes.
void PrintTo(const TickCase& t, std::ostream* os)
{
    *os << t.name;
}

class TickDispatch : public TickFixture, public ::testing::WithParamInterface<TickCase> {};

TEST_P(TickDispatch, PollsOnlyWhereTheValueIsShown)
{
    const TickCase& t = GetParam();
    c.page.ActivePage = t.page;
    c.meas.MeasPolling = t.polling;
    c.link.CommActive = t.link;
    c.meas.ParameterPageActive = t.parameterPage;
    c.meas.ParExchangeIdle = t.exchangeIdle;
    tick();
    EXPECT_EQ(port.sentText(), t.sent);
    EXPECT_EQ(timer.isActive(), t.timerRuns);
    EXPECT_EQ(c.meas.MeasPolling, t.pollingAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, TickDispatch,
    ::testing::Values(TickCase{"Measure", MeasurePage, true, true, false, true, "MSV?;", true, true},
                      TickCase{"Parameter", ParameterPage, true, true, true, true, "MSV?;", true, true},
                      TickCase{"ParameterExchange", ParameterPage, true, true, true, false, "", false, false},
                      TickCase{"Display", DisplayPage, true, true, false, true, "", false, false},
                      TickCase{"NoLink", MeasurePage, true, false, false, true, "", true, true},
                      TickCase{"NotPolling", MeasurePage, false, true, false, true, "", true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TickFixture, CommanderPageShowsTheTerminalsAnswerInsteadOfPolling)
{
    c.page.ActivePage = CommanderPage;
    c.meas.MeasPolling = true;
    c.terminal.AwaitingAnswer = true;
    // The answer is already waiting at the tick's time; the tick consumes it and clears
    // AwaitingAnswer without sending anything.
    port.arriveAt(clock.nowMs(), "0\r\n");
    tick();
    EXPECT_EQ(port.sentText(), "");
    EXPECT_FALSE(c.terminal.AwaitingAnswer);
    EXPECT_EQ(port.ReadBufUsed(), 0);
}

TEST_F(TickFixture, AdjustViewShowsTheInternalValue)
{
    c.page.ActivePage = ServicePage;
    c.meas.AdjustViewActive = true;
    c.meas.MeasCycle = 8;
    port.answerQueries(std::string{char(0x01), char(0xAD), char(0xB0), char(0x08), '\r'}, 30);
    const std::int64_t start = clock.nowMs();
    tick();
    // The tick costs 100 ms of virtual time here, and 220 ms at 1200 Bd in the next test.
    EXPECT_EQ(clock.nowMs() - start, 100);
    EXPECT_EQ(port.sentText(), "MIV?;");
    EXPECT_EQ(form.text("AnzMw2"), " 1.10000 mV/V");
    EXPECT_EQ(c.meas.LastMvvText, " 1.10000");
    EXPECT_EQ(form.text("LBew2"), "-");
    // A MeasCycle of 8 is reset to 1 by the internal-value read.
    EXPECT_EQ(c.meas.MeasCycle, 1);
    EXPECT_EQ(c.meas.MeasStatus, 0x08);
    EXPECT_EQ(form.text("Status1"), " internal value (MIV):     1.10000 mV/V  =    110000 d  -");
}

TEST_F(TickFixture, InternalValueWaitsLongerAt1200AndShowsDashesWithoutAnswer)
{
    c.page.ActivePage = ParameterPage;
    c.meas.AdjustViewActive = true;
    c.link.BaudRate = 1200;
    // No answer arrives here, so the display shows dashes. The status line set just before is left
    // untouched off the service page.
    form.setText("Status1", "kept");
    const std::int64_t start = clock.nowMs();
    tick();
    EXPECT_EQ(clock.nowMs() - start, 220);
    EXPECT_EQ(form.text("AnzMw2"), "  -  -  -  -  -  -  -  -  -  ");
    EXPECT_EQ(form.text("Status1"), "kept");
}

TEST_F(TickFixture, NegativeInternalValueOffTheServicePage)
{
    c.page.ActivePage = ParameterPage;
    c.meas.AdjustViewActive = true;
    form.setText("Status1", "kept");
    port.answerQueries(std::string{char(0xFF), char(0xFF), char(0x9C), char(0x00), '\r'});
    tick();
    EXPECT_EQ(form.text("AnzMw2"), "-0.00100 mV/V");
    EXPECT_EQ(form.text("Status1"), "kept");
}

} // namespace
} // namespace zw
