/*
 * Exercises the simulated serial port against a virtual clock and a bus holding one device at
 * address 5. Writes reach the bus, and answers come back only as virtual time passes. Waits
 * advance the clock, and a closed port drops traffic both ways. RecordedEvents counts what the
 * port reports through its event interface; the fixture wires it in before each test opens the
 * port.
 */
#include "sim/SimPort.h"

#include <gtest/gtest.h>

namespace zw::sim {
namespace {

// Counts breaks and line errors and keeps each loss reason, so the fault test can check how often
// each event reached the listener. Notes are ignored.
struct RecordedEvents : PortEvents {
    int breaks = 0;
    int lineErrors = 0;
    std::vector<std::string> losses;
    void onBreak() override { ++breaks; }
    void onLineError() override { ++lineErrors; }
    void onLost(const std::string& reason) override { losses.push_back(reason); }
    void onNote(const std::string&) override {}
};

class SimPortTest : public ::testing::Test {
protected:
    SimPortTest()
    {
        DeviceConfig config;
        config.address = 5;
        bus.addDevice(config);
        port.setEvents(&events);
    }
    // Every test opens through here with an empty path and even parity; only the rate varies.
    void open(int baud = 9600) { port.Open({"", baud, Parity::Even}); }

    VirtualClock clock;
    Bus bus;
    SimPort port{bus, clock};
    RecordedEvents events;
};

// The probe of the bus scan: selection, a pause, then "ADR?;" and a wait for the answer.
TEST_F(SimPortTest, ProbeAnswerArrivesByteByByteOnTheVirtualClock)
{
    open();
    port.WriteText(";S05;");
    // Mirrors the scan's pause and purge between selection and probe, so the loop below reads only
    // what follows the probe.
    clock.delay(20);
    port.Purge();
    port.WriteText("ADR?;");
    const std::int64_t start = clock.nowMs();
    std::string answer;
    // Reads until four bytes or 150 ms of virtual time have passed. Each wait is given only the
    // time left, so the loop cannot run past the deadline.
    while (answer.size() < 4 && clock.nowMs() - start < 150) {
        port.waitForData(150 - (clock.nowMs() - start), false);
        answer += port.ReadText();
    }
    EXPECT_EQ(answer, "05\r\n");
    // 5 command bytes, 2 ms, 4 answer bytes at 11 bits and 9600 baud: 12.3 ms, rounded up.
    EXPECT_EQ(clock.nowMs() - start, 13);
    ASSERT_EQ(port.writes().size(), 2u);
    // The probe's write is stamped with the start time, so the 13 ms measured is all transfer and
    // device latency.
    EXPECT_EQ(port.writes()[1].atMs, start);
    EXPECT_EQ(port.writtenText(), ";S05;ADR?;");
}

TEST_F(SimPortTest, SilentDeviceCostsTheWholeWait)
{
    open(19200);
    // The port runs at 19200 while the device was added with its defaults. The device does not
    // answer, so the wait below runs its full 150 ms.
    port.SetDTR(false);
    EXPECT_EQ(port.config().baud, 19200);
    EXPECT_FALSE(port.dtr());
    port.WriteText(";S05;ADR?;");
    const std::int64_t start = clock.nowMs();
    port.waitForData(150);
    EXPECT_EQ(clock.nowMs() - start, 150);
    EXPECT_EQ(port.ReadBufUsed(), 0);
}

TEST_F(SimPortTest, ClosedPortNeitherSendsNorReceives)
{
    // Writing before Open fails and reaches no device; the bus log below holds only the two
    // commands written while open.
    EXPECT_FALSE(port.WriteText("S05;"));
    open();
    port.WriteText("S05;IDN?;");
    port.Close();
    // Time passes while the port is closed, so the device's answer would have arrived by now; it
    // is not kept.
    clock.delay(100);
    EXPECT_EQ(port.ReadBufUsed(), 0);
    open();
    EXPECT_EQ(port.ReadBufUsed(), 0); // what arrived meanwhile is gone
    EXPECT_EQ(bus.commands(0), (std::vector<std::string>{"S05", "IDN?"}));
}

TEST_F(SimPortTest, InjectedFaultsReachTheEvents)
{
    // An injected open failure leaves the port inactive with that text; an empty text lets the
    // next open succeed.
    port.failOpen("Permission denied");
    open();
    EXPECT_FALSE(port.Active());
    EXPECT_EQ(port.openErrorText(), "Permission denied");

    port.failOpen("");
    open();
    port.injectBreak();
    port.injectLineError();
    // Losing a port that is already lost adds no event, so losses holds the reason once.
    port.losePort("device unplugged");
    port.losePort("device unplugged");
    EXPECT_FALSE(port.Active());
    EXPECT_EQ(events.breaks, 1);
    EXPECT_EQ(events.lineErrors, 1);
    EXPECT_EQ(events.losses, std::vector<std::string>{"device unplugged"});
}

} // namespace
} // namespace zw::sim
