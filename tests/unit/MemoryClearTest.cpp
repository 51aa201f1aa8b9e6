#include "service/MemoryClear.h"
#include "app/Handlers.h"
#include "app/Shutdown.h"
#include "params/ParamRead.h"
#include "unit/SimContextFixture.h"

namespace zw {
namespace {

using MemoryClear = test::SimContextFixture;

TEST(MemoryClearTimeLeft, CountsDownInMinutesAndSeconds)
{
    EXPECT_EQ(timeLeftText(165000, Language::English), "2:45 left");
    EXPECT_EQ(timeLeftText(135000, Language::English), "2:15 left");
    EXPECT_EQ(timeLeftText(59001, Language::English), "1:00 left");
    EXPECT_EQ(timeLeftText(0, Language::English), "0:00 left");
    EXPECT_EQ(timeLeftText(135000, Language::German), "noch 2:15");
    EXPECT_EQ(timeLeftText(135000, Language::Chinese), "剩余 2:15");
}

// What the window shows at one wait of the clear.
struct Moment {
    std::int64_t atMs;
    int progress;
    std::string barText;
    std::string status;
    bool pagesEnabled;
    bool menusEnabled;
    bool mayClose;
};

TEST_F(MemoryClear, WaitsForTheSilentDeviceWithACountdownWhileEverythingElseIsBlocked)
{
    connect();
    ReadAllParameters(c);
    device().parameters().set("NOV", 5000);
    form.setEnabled("file1", false); // off for a reason of its own (a recording runs)
    c.meas.MeasPolling = true;
    c.Timer1.start();
    const auto from = port.writes().size();
    dialogs.answers = {true};

    std::vector<Moment> moments;
    bool pressedAgain = false;
    clock.setIdleHook([&] {
        if (!form.visible("ClearProgress1")) return;
        moments.push_back({clock.nowMs(), form.progress("ClearProgress1"), form.text("ClearProgress1"),
                           form.text("Status1"), form.enabled("functionp"),
                           form.enabled("Print1") || form.enabled("Option1") || form.enabled("Help1"),
                           FormCloseQuery(c)});
        if (!pressedAgain) {
            pressedAgain = true;
            CleraEEPROMClick(c, "CleraEEPROM");
            dispatch(c, "EXIT1Click", "EXIT1"); // its F10 works with the menu off
        }
    });
    CleraEEPROMClick(c, "CleraEEPROM");
    clock.setIdleHook({});

    const auto sent = sentSince(from);
    ASSERT_GE(sent.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + 5),
              (std::vector<std::string>{"CLE60418;", "COF?;", "COF2;", "DPW47193;", "SPW47193;"}));
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "CLE60418;"), 1);
    const auto waited = port.writes()[from + 1].atMs - port.writes()[from].atMs;
    EXPECT_GE(waited, MemoryClearMs);
    EXPECT_LT(waited, MemoryClearMs + 100);

    // One second a step; each moment shows the bar as it was during the step.
    ASSERT_EQ(moments.size(), 165u);
    EXPECT_EQ(moments.front().barText, "2:45 left");
    EXPECT_EQ(moments.front().progress, 0);
    EXPECT_EQ(moments.back().barText, "0:01 left");
    EXPECT_EQ(moments.back().progress, 99);
    for (std::size_t i = 1; i < moments.size(); ++i) EXPECT_GE(moments[i].progress, moments[i - 1].progress);
    EXPECT_TRUE(std::any_of(moments.begin(), moments.end(),
                            [](const Moment& m) { return m.barText == "2:15 left"; }));
    for (const auto& m : moments) {
        EXPECT_FALSE(m.pagesEnabled);
        EXPECT_FALSE(m.menusEnabled);
        EXPECT_FALSE(m.mayClose);
    }
    EXPECT_EQ(moments.front().status, " Please wait, it takes nearly 3 minutes");

    EXPECT_FALSE(form.visible("ClearProgress1"));
    EXPECT_TRUE(form.enabled("functionp"));
    EXPECT_TRUE(form.enabled("Help1"));
    EXPECT_FALSE(form.enabled("file1"));
    EXPECT_TRUE(timer.isActive());
    EXPECT_FALSE(c.page.MemoryClearRunning);
    EXPECT_TRUE(c.link.CommActive);
    EXPECT_FALSE(form.enabled("SZA1"));
    EXPECT_TRUE(form.enabled("SFA1"));
    EXPECT_TRUE(device().unlocked());
    EXPECT_EQ(c.link.SavedCOF, 4); // the cleared device's own format
    EXPECT_EQ(c.par.parNOV, 3000); // read back from the cleared device
    EXPECT_EQ(device().alibi().lastPrintRecord(), 0);
}

TEST_F(MemoryClear, AsksFirstAndNoClearsNothing)
{
    connect();
    const auto from = port.writes().size();
    dialogs.answers = {false};
    CleraEEPROMClick(c, "CleraEEPROM");
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0],
              "The calibration and print data of the ZW are erased for good. Continue ??");
    EXPECT_TRUE(sentSince(from).empty());
    EXPECT_FALSE(c.page.MemoryClearRunning);
    EXPECT_TRUE(form.enabled("functionp"));
}

// The note said the window closes after the clear: a close asked for during it does so at the end,
// and the status line tells that the clear has ended, even on the service page, whose live internal
// value would hide it at the next tick.
TEST_F(MemoryClear, EndIsShownAndACloseAskedForMeanwhileFollows)
{
    connect();
    ReadAllParameters(c);
    c.page.ActivePage = ServicePage;
    c.meas.AdjustViewActive = true;
    c.meas.MeasPolling = true;
    c.Timer1.start();
    std::vector<bool> closes; // whether the clear was still running at each close
    c.closeWindow = [&] { closes.push_back(c.page.MemoryClearRunning); };
    bool asked = false;
    clock.setIdleHook([&] {
        if (!c.page.MemoryClearRunning || asked) return;
        asked = true;
        EXPECT_FALSE(FormCloseQuery(c));
        EXPECT_EQ(form.text("Status1"),
                  " Please wait, it takes nearly 3 minutes  -  the window closes after the memory clear");
    });
    dialogs.answers = {true};
    CleraEEPROMClick(c, "CleraEEPROM");
    clock.setIdleHook({});

    EXPECT_EQ(closes, std::vector<bool>{false});
    EXPECT_EQ(form.text("Status1"), " memory clear finished");
    for (int i = 0; i < 10; ++i) dispatch(c, "Timer1Timer", "Timer1");
    EXPECT_EQ(form.text("Status1"), " memory clear finished");
    clock.delay(15000);
    dispatch(c, "Timer1Timer", "Timer1");
    EXPECT_EQ(form.text("Status1").rfind(" internal value (MIV):", 0), 0u) << form.text("Status1");
}

} // namespace
} // namespace zw
