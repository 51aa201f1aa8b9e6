/*
 * Tests for PortEventHandler, installed as the simulated port's event sink, which inject breaks,
 * line errors, lost ports and notes into it. Each test then checks the messages the scripted
 * dialogs collected, the link and measure flags in the context, and the writes the port recorded.
 * The fixture installs the handler before connecting, and the last test builds its own context so
 * that a box can let a second event in while it is open.
 */
#include "app/PortEventHandler.h"
#include "app/Handlers.h"
#include "params/ParamRead.h"
#include "unit/SimContextFixture.h"

#include <functional>

namespace zw {
namespace {

// Dialogs whose box lets one more port event in, as the real box's event loop does.
class ReenteringDialogs : public test::ScriptedDialogs {
public:
    // Runs once inside the next information box, while that box's call is still on the stack, as a
    // modal box's event loop would.
    std::function<void()> whileOpen;
    void information(std::string_view text) override
    {
        ScriptedDialogs::information(text);
        // std::exchange clears the hook before calling it, so a break raised from inside the box
        // cannot open the box again and recurse.
        if (auto event = std::exchange(whileOpen, nullptr)) event();
    }
};

struct PortEventFixture : test::SimContextFixture {
    PortEventHandler handler{c};
    PortEventFixture()
    {
        // Installed before connect() so any event raised while connecting also reaches the
        // handler.
        port.setEvents(&handler);
        connect();
    }
};

TEST_F(PortEventFixture, BreakIsIgnoredOnTheMeasurePageAndEndsTheLinkElsewhere)
{
    // A pending measure request on the measure page must survive the break: the link stays up and
    // no box is shown.
    c.page.ActivePage = MeasurePage;
    c.meas.MeasRequestPending = true;
    port.injectBreak();
    EXPECT_TRUE(c.link.CommActive);
    EXPECT_TRUE(dialogs.messages.empty());

    // The same break on any other page ends the link, drops the pending request and shows exactly
    // one box.
    c.page.ActivePage = SelectPage;
    port.injectBreak();
    EXPECT_FALSE(c.link.CommActive);
    EXPECT_FALSE(c.meas.MeasRequestPending);
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{"break communication, --> Init"});
}

TEST_F(PortEventFixture, LineErrorsCountWithTheTransportsAndEndTheLinkOnce)
{
    // Errors counted before (a time-out counts two, bad answers may have brought it to 4) count on.
    for (const int before : {0, 2, 4}) {
        dialogs.messages.clear();
        c.link.CommActive = true;
        c.link.CommErrorCount = before;
        int errors = 0;
        // Capped at 10 so a handler that never ends the link fails the count instead of looping
        // forever.
        for (; c.link.CommActive && errors < 10; ++errors) port.injectLineError();
        // The link ends when the count reaches 4: from 0 that takes four errors, from 2 two, and
        // from 4 still one, because the count is only checked on an error.
        EXPECT_EQ(errors, std::max(1, 4 - before)) << before;
        // Errors after the link has ended must add no second box.
        for (int i = 0; i < 20; ++i) port.injectLineError(); // a noisy line goes on
        EXPECT_EQ(dialogs.messages, std::vector<std::string>{"error communication, --> Init"}) << before;
    }
}

TEST_F(PortEventFixture, LostPortEndsThePollWithOneMessage)
{
    c.page.ActivePage = MeasurePage;
    c.meas.MeasPolling = true;
    timer.start();
    for (int i = 0; i < 3; ++i) {
        dispatch(c, "Timer1Timer", "Timer1");
        clock.delay(5);
    }
    port.losePort("Resource error");
    // A second loss of the same port must not add a second message.
    port.losePort("Resource error");
    // Writes so far; 2000 more ticks must add none once the port is gone.
    const auto sent = port.writes().size();
    for (int i = 0; i < 2000; ++i) {
        dispatch(c, "Timer1Timer", "Timer1");
        clock.delay(1);
    }
    EXPECT_EQ(
        dialogs.messages,
        std::vector<std::string>{"error communication, --> Init\nThe serial port is gone: Resource error"});
    EXPECT_FALSE(c.link.CommActive);
    EXPECT_FALSE(c.portSettings.PortOpen);
    EXPECT_EQ(port.writes().size(), sent);
}

// Unplugged in the middle of a parameter read: the read ends at once, without a time-out box, and
// the rest of it sends nothing.
TEST_F(PortEventFixture, LostPortEndsAParameterReadAtOnce)
{
    // The port is lost as soon as the fourth request of the read has been written.
    const std::size_t lostAfter = port.writes().size() + 4; // S01; IDN?; TCR?; SUM?;
    clock.setIdleHook([&] {
        if (port.writes().size() >= lostAfter) port.losePort("unplugged");
    });
    const auto start = clock.nowMs();
    c.par.ParamGroup = 0;
    ReadIdentificationAndParameters(c);
    // Cleared before the locals it captures by reference go out of scope.
    clock.setIdleHook(nullptr);
    EXPECT_EQ(dialogs.messages,
              std::vector<std::string>{"error communication, --> Init\nThe serial port is gone: unplugged"});
    EXPECT_EQ(port.writes().size(), lostAfter);
    // Under a second of virtual time, so the read did not wait out a time-out.
    EXPECT_LT(clock.nowMs() - start, 1000);
    EXPECT_FALSE(c.link.CommActive);
}

TEST_F(PortEventFixture, NoteGoesToTheStatusLineOncePerRunAndEndsNothing)
{
    // The same note twice: shown the first time, then left off the status line once it has been
    // overwritten.
    handler.onNote("the device server keeps its own baud rate and parity");
    EXPECT_EQ(form.text("Status1"), "the device server keeps its own baud rate and parity");
    c.status(" ");
    handler.onNote("the device server keeps its own baud rate and parity");
    EXPECT_EQ(form.text("Status1"), " ");
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(c.link.CommActive);
}

// Built by hand because the dialogs must be ReenteringDialogs, which the shared fixture does not
// provide.
TEST(PortEventBoxes, AnEventInsideAnOpenBoxOpensNoSecondBox)
{
    VirtualClock clock;
    sim::Bus bus;
    sim::SimPort port{bus, clock};
    ReenteringDialogs dialogs;
    test::ScriptedHeadline header;
    MemoryForm form;
    test::FakePollTimer timer;
    const auto dir = test::freshTestDir("zw3185-boxes-");
    Context c(clock, port, dialogs, form, timer, header, dir.string());
    PortEventHandler handler{c};
    port.setEvents(&handler);

    // The break raised inside the first box is swallowed, so one break yields one message.
    dialogs.whileOpen = [&] { port.injectBreak(); };
    port.injectBreak();
    EXPECT_EQ(dialogs.messages.size(), 1u);
    // Once the box is closed, a new break opens a new box.
    port.injectBreak(); // once the box is closed, a new break is told again
    EXPECT_EQ(dialogs.messages.size(), 2u);
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace zw
