// The gateway's exchanges with a device on the simulated bus: the connect fills the device record,
// the scale commands send what the Measure page's buttons send, and the end gives the format back.

#include "gateway/DeviceOperations.h"
#include "sim/Bus.h"
#include "sim/SimPort.h"
#include "unit/Recorders.h"

#include <gtest/gtest.h>

using namespace zw;
using namespace zw::gateway;

namespace {

// Each test gets one simulated device at address 2 with ICR 1, and a Transport over an opened
// simulated port; the pauses are measured on the VirtualClock they share.
struct OnSimulatedBus : ::testing::Test {
    sim::Bus bus;
    VirtualClock clock;
    sim::SimPort port{bus, clock};
    test::RecordingStatus status;
    test::ScriptedDialogs dialogs;
    LinkState link;
    MeasState meas;
    Identity idn;
    Transport com{clock, port, status, dialogs, link, meas, idn};

    OnSimulatedBus()
    {
        bus.addDevice({.address = 2, .idn = "ZW3185,0054321,P72"});
        bus.device(0).parameters().set("ICR", 1);
        port.Open({"sim", 9600, Parity::Even});
    }
    // The commands the device took since the first `from`.
    std::vector<std::string> commandsSince(std::size_t from) const
    {
        const auto all = bus.commands(0);
        // from is capped at the list's size, so a start past the end yields an empty list instead
        // of an iterator beyond end().
        return {all.begin() + static_cast<long>(std::min(from, all.size())), all.end()};
    }
};

} // namespace

TEST_F(OnSimulatedBus, ConnectReadsIdentityFormatAndSetupThenCommandsAndTheEndSendTheirBytes)
{
    GatewayDevice d;
    d.address = 2;
    ASSERT_TRUE(connectDevice(com, d));
    EXPECT_TRUE(d.connected);
    EXPECT_EQ(d.serial, 54321);
    EXPECT_EQ(d.version, 72);
    EXPECT_EQ(d.savedCof, 4); // the simulated device's own format
    EXPECT_EQ(d.dpt, bus.device(0).parameters().get("DPT"));
    EXPECT_EQ(d.enu, bus.device(0).parameters().get("ENU"));
    EXPECT_EQ(d.icr, 1);
    // Connecting leaves the device's COF at 2, while savedCof keeps its own 4 for giveFormatBack.
    EXPECT_EQ(bus.device(0).parameters().get("COF"), 2);

    struct Case {
        ScaleCommand command;
        std::vector<std::string> sent;
        std::int64_t atLeastMs; // the pauses before (and for zero after) the command: (ICR + 2) x 150
    };
    // With ICR 1 each pause is 450 ms, so tare, gross and net wait at least 450 and zero, pausing
    // before and after, at least 900.
    const Case cases[] = {
        {ScaleCommand::Zero, {"S02", "CDL"}, 900},
        {ScaleCommand::Tare, {"S02", "TAR"}, 450},
        {ScaleCommand::Gross, {"S02", "TAS1"}, 450},
        {ScaleCommand::Net, {"S02", "TAS0"}, 450},
    };
    for (const Case& c : cases) {
        const std::size_t from = bus.commands(0).size();
        const std::int64_t start = clock.nowMs();
        EXPECT_TRUE(sendScaleCommand(com, d, c.command));
        EXPECT_EQ(commandsSince(from), c.sent) << commandName(c.command);
        EXPECT_GE(clock.nowMs() - start, c.atLeastMs) << commandName(c.command);
    }
    // Net ran last and sent TAS0, so the device's TAS ends at 0.
    EXPECT_EQ(bus.device(0).parameters().get("TAS"), 0);

    const std::size_t from = bus.commands(0).size();
    EXPECT_TRUE(giveFormatBack(com, d));
    EXPECT_EQ(commandsSince(from), (std::vector<std::string>{"S02", "COF4"}));
    EXPECT_EQ(bus.device(0).parameters().get("COF"), 4);
}

TEST_F(OnSimulatedBus, NothingConnectsWhereNoDeviceAnswersAndNothingIsSentOnAClosedPort)
{
    GatewayDevice absent;
    // No simulated device sits at address 9, so the connect gets no answer.
    absent.address = 9;
    EXPECT_FALSE(connectDevice(com, absent));
    EXPECT_FALSE(absent.connected);

    GatewayDevice d;
    d.address = 2;
    ASSERT_TRUE(connectDevice(com, d));
    // Closing the port after a good connect: both calls must fail and put no command on the bus.
    port.Close();
    const std::size_t from = bus.commands(0).size();
    EXPECT_FALSE(sendScaleCommand(com, d, ScaleCommand::Tare));
    EXPECT_FALSE(giveFormatBack(com, d));
    EXPECT_TRUE(commandsSince(from).empty());
}
