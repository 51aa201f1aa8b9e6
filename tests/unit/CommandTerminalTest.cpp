/*
 * Tests the command terminal on the Commander page. One test covers how a typed line is rewritten
 * before it is sent and how received bytes are shown. A fixture over a simulated device and
 * virtual clock then types lines into the memo, presses Enter, and ticks CommanderReceive until
 * the answer arrives. Through it the tests check what is sent, what the memo and history show, the
 * Enter debounce, Up/Down recall, and the status after a silent device.
 */
#include "terminal/CommandTerminal.h"
#include "terminal/TerminalCommand.h"
#include "unit/SimContextFixture.h"

namespace zw {
namespace {

TEST(TerminalCommand, LinkProtections)
{
    // typed is what the operator enters, savedCof is the device's remembered output format, and
    // sent and hex are what must go out.
    struct Case {
        const char* typed;
        int savedCof;
        const char* sent;
        bool hex;
    };
    // Baud-rate and LFT commands in any form are only queried, and "res" is reduced to a bare ";".
    // MSV is flagged as hex only when the saved format is 2 and MSV is not a query. Other text
    // passes through unchanged, in its case.
    for (const Case& k :
         {Case{"idn?", 4, "idn?", false}, Case{"bdr9600", 4, "BDR?", false}, Case{"BDR?", 4, "BDR?", false},
          Case{"res", 4, ";", false}, Case{"LFT1", 4, "LFT?", false}, Case{"lft", 4, "LFT?", false},
          Case{"MSV", 2, "MSV", true}, Case{"MSV", 4, "MSV", false}, Case{"msv?", 2, "msv?", false},
          Case{"ID", 2, "ID", false}}) {
        const TerminalCommand command = protectTerminalCommand(k.typed, k.savedCof);
        EXPECT_EQ(command.text, k.sent) << k.typed;
        EXPECT_EQ(command.hex, k.hex) << k.typed;
    }
    // The prompt characters, carriage return and surrounding blanks are stripped from the line.
    EXPECT_EQ(typedCommandOf(">>\r idn? "), "idn?");
    // Control bytes and '{' are shown as hex in angle brackets and a carriage return is hidden;
    // with the second argument true even a letter is shown as hex.
    EXPECT_EQ(terminalByteText(0x1B, false), "<1B>");
    EXPECT_EQ(terminalByteText('{', false), "<7B>");
    EXPECT_EQ(terminalByteText('\r', false), "");
    EXPECT_EQ(terminalByteText('A', true), "<41>");
}

struct Terminal : test::SimContextFixture {
    Terminal()
    {
        connect();
        // As entering the page does: the selection purges what earlier commands left.
        clock.delay(50);
        c.com.SelectAddress(1);
        c.page.ActivePage = CommanderPage;
        form.setItems("CMNDMemo1", {});
    }
    // Waits 400 ms before Enter so each press lies outside the 300 ms window in which a second
    // Enter is ignored.
    void type(const std::string& line)
    {
        form.addItem("CMNDMemo1", ">" + line);
        clock.delay(400);
        CMNDMemo1KeyDown(c, KeyEnter);
    }
    // Timer ticks until the answer is in (or the terminal gives up).
    void receive()
    {
        // Gives the answer at most 3000 one-millisecond ticks (3 s of virtual time) and stops as
        // soon as AwaitingAnswer clears.
        for (int i = 0; i < 3000 && c.terminal.AwaitingAnswer; ++i) {
            clock.delay(1);
            CommanderReceive(c);
        }
    }
};

TEST_F(Terminal, TypedCommandIsSentAndAnswered)
{
    const auto before = port.writes().size();
    type("idn?");
    receive();
    // The terminal appends ";" as terminator. The memo then shows the command, the answer line and
    // a fresh prompt, and the history list keeps the typed text.
    EXPECT_EQ(sentSince(before), (std::vector<std::string>{"idn?;"}));
    EXPECT_EQ(form.items("CMNDMemo1"), (std::vector<std::string>{">idn?", "ZW3185,0012345,P73", ">"}));
    EXPECT_EQ(form.items("CommandsSent"), (std::vector<std::string>{"idn?"}));
}

TEST_F(Terminal, BaudRateCommandIsOnlyRead)
{
    const auto before = port.writes().size();
    type("bdr9600");
    receive();
    EXPECT_EQ(sentSince(before), (std::vector<std::string>{"BDR?;"}));
    // "bdr9600" went out only as a query, and afterwards the device's rate reads 9600.
    EXPECT_EQ(device().config().baud, 9600);
}

TEST_F(Terminal, CommandComesFromTheLastLineThatHasOne)
{
    // The trailing empty lines are skipped when the command is looked for.
    form.setItems("CMNDMemo1", {">nov?", "", ""});
    clock.delay(400);
    const auto before = port.writes().size();
    CMNDMemo1KeyDown(c, KeyEnter);
    EXPECT_EQ(sentSince(before), (std::vector<std::string>{"nov?;"}));
}

TEST_F(Terminal, EnterWithin300MsIsIgnored)
{
    // The second Enter follows type's own Enter at once, inside the 300 ms window.
    type("idn?");
    const auto before = port.writes().size();
    CMNDMemo1KeyDown(c, KeyEnter);
    EXPECT_EQ(port.writes().size(), before);
}

TEST_F(Terminal, UpRecallsFromTheLastCommandBackDownGoesForward)
{
    for (const char* command : {"idn?", "nov?", "dpt?"}) {
        type(command);
        receive();
    }
    std::vector<std::string> recalled;
    // Checks which key code the handler hands back (KeyEnd after Up, KeyDown passed on after Down)
    // and records the memo's last line.
    const auto press = [&](int key, int goesOnAs) {
        EXPECT_EQ(CMNDMemo1KeyDown(c, key), goesOnAs);
        recalled.push_back(form.items("CMNDMemo1").back());
    };
    // Four Ups step dpt?, nov?, idn? and then stay at the oldest; three Downs step forward and
    // stay at the newest.
    for (int i = 0; i < 4; ++i) press(KeyUp, KeyEnd);
    for (int i = 0; i < 3; ++i) press(KeyDown, KeyDown);
    EXPECT_EQ(recalled,
              (std::vector<std::string>{">dpt?", ">nov?", ">idn?", ">idn?", ">nov?", ">dpt?", ">dpt?"}));

    // A new command starts the recall from the newest again.
    type("adr?");
    receive();
    press(KeyUp, KeyEnd);
    EXPECT_EQ(recalled.back(), ">adr?");
}

TEST_F(Terminal, SilentDeviceGivesNoAnswerAfterTheTimeout)
{
    // receive keeps ticking until the terminal gives up; the status then names the timeout and a
    // fresh prompt waits.
    device().faults().answer = sim::AnswerFault::Silence;
    type("idn?");
    receive();
    EXPECT_EQ(form.text("Status1"), " no answer from ZW3185 during parameter input");
    EXPECT_EQ(form.items("CMNDMemo1").back(), ">");
}

} // namespace
} // namespace zw
