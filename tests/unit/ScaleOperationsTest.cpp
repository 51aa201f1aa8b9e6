/*
 * Exercises the zero, tare, tare-switch and min/max clear handlers through dispatch, on a port and
 * clock supplied by the context fixture. Each test starts from a connected, polling measure page
 * with MaxValue 50 and MinValue 10, so a clear is visible. The checks cover the texts sent, the
 * clock time spent in pauses, the TAS1 caption, and that polling, the timer and the page controls
 * come back after each command.
 */
#include "app/Handlers.h"
#include "unit/ContextFixture.h"

#include <gtest/gtest.h>

namespace zw {
namespace {

// Puts the context in the state of a live measure page: link up at address 1, polling with a
// request outstanding, and min and max at 10 and 50.
struct ScaleFixture : test::ContextFixture {
    ScaleFixture()
    {
        port.Open({});
        c.link.CommActive = true;
        c.link.DeviceAddress = 1;
        c.page.ActivePage = MeasurePage;
        c.meas.MeasPolling = true;
        c.meas.MeasRequestPending = true;
        c.meas.MaxValue = 50;
        c.meas.MinValue = 10;
        timer.start();
    }
    // Runs the named handler as a press of the named button would.
    void click(const char* handler, const char* button) { dispatch(c, handler, button); }
};

TEST_F(ScaleFixture, ZeroPausesBeforeAndAfterTheCommandByOutputRate)
{
    // With parICR at 3, the timings below expect a 750 ms pause on each side of the command.
    c.par.parICR = 3;
    std::vector<std::pair<bool, bool>> duringWaits; // functionp enabled, timer running
    // The hook runs while the handler waits, so each entry shows whether the page selector and
    // polling timer were off during a pause.
    clock.setIdleHook([&] { duringWaits.emplace_back(form.enabled("functionp"), timer.isActive()); });
    const std::int64_t start = clock.nowMs();
    click("Zero1Click", "Zero1");
    ASSERT_EQ(sentTexts(), (std::vector<std::string>{"CDL;"}));
    // 750 ms, the short write's own 10 ms and 10 ms for "CDL;", then 750 ms again.
    EXPECT_EQ(port.sent()[0].at - start, 760);
    // 760 ms up to the write, 10 ms for "CDL;", then the second 750 ms pause.
    EXPECT_EQ(clock.nowMs() - start, 760 + 10 + 750);
    for (auto [enabled, running] : duringWaits) EXPECT_FALSE(enabled || running);
    EXPECT_EQ(c.meas.MaxValue, MaxValueCleared);
    EXPECT_EQ(c.meas.MinValue, MinValueCleared);
    EXPECT_TRUE(c.meas.MeasPolling);
    // The request outstanding before the press is dropped, yet polling and the timer resume.
    EXPECT_FALSE(c.meas.MeasRequestPending);
    EXPECT_TRUE(timer.isActive());
    EXPECT_TRUE(form.enabled("functionp"));
    EXPECT_TRUE(form.enabled("Zero1"));
    EXPECT_FALSE(dialogs.busy);
}

TEST_F(ScaleFixture, TareShowsNetAndTheNextTwoSwitchesGoToGrossAndBack)
{
    click("TARE1Click", "TARE1");
    EXPECT_EQ(form.text("TAS1"), "NET");
    EXPECT_EQ(c.par.parTAS, 0);
    EXPECT_EQ(c.meas.MaxValue, MaxValueCleared);

    c.meas.MeasStatus = 0x08; // the last value was net
    click("TAS1Click", "TAS1");
    EXPECT_EQ(c.par.parTAS, 1);
    EXPECT_EQ(form.text("TAS1"), "NET"); // the state before the switch
    c.meas.MeasStatus = 0x0C;            // now gross
    click("TAS1Click", "TAS1");
    EXPECT_EQ(c.par.parTAS, 0);
    EXPECT_EQ(form.text("TAS1"), "GROSS");
    // Each press sends one command: the tare, then TAS1 while net and TAS0 while gross.
    EXPECT_EQ(sentTexts(), (std::vector<std::string>{"TAR;", "TAS1;", "TAS0;"}));
}

TEST_F(ScaleFixture, ChineseCaptions)
{
    // A checked Chinese1 switches the TAS1 captions to the Chinese words.
    form.setChecked("Chinese1", true);
    click("TARE1Click", "TARE1");
    EXPECT_EQ(form.text("TAS1"), "净重");
    c.meas.MeasStatus = 0x0C;
    click("TAS1Click", "TAS1");
    EXPECT_EQ(form.text("TAS1"), "毛重");
}

TEST_F(ScaleFixture, WithoutPollingTheTimerStaysStopped)
{
    // With polling off, the handler must not start the timer it stops around the command.
    c.meas.MeasPolling = false;
    timer.stop();
    click("TARE1Click", "TARE1");
    EXPECT_FALSE(timer.isActive());
    EXPECT_FALSE(c.meas.MeasPolling);
    EXPECT_TRUE(form.enabled("TARE1"));
}

TEST_F(ScaleFixture, WithoutLinkNothingHappensButClearStillClears)
{
    c.link.CommActive = false;
    const std::int64_t start = clock.nowMs();
    // With the link down, none of the three handlers sends anything or spends any time.
    for (auto [handler, button] :
         {std::pair{"Zero1Click", "Zero1"}, {"TARE1Click", "TARE1"}, {"TAS1Click", "TAS1"}})
        click(handler, button);
    EXPECT_TRUE(sentTexts().empty());
    EXPECT_EQ(clock.nowMs(), start);
    EXPECT_EQ(form.text("TAS1"), "GROSS");
    // Still 50: the tare's clear did not run either.
    EXPECT_EQ(c.meas.MaxValue, 50);

    // The clear touches only local values, so it works without a link.
    click("CLRMINMAX1Click", "CLRMINMAX1");
    EXPECT_EQ(c.meas.MaxValue, MaxValueCleared);
    EXPECT_EQ(c.meas.MinValue, MinValueCleared);
}

} // namespace
} // namespace zw
