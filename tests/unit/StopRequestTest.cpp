// A stop asked for (the command line's Ctrl+C) on a simulated device: the exchange on the line runs
// to its end, no later one begins, and a connect is never cut in two.

#include "params/OwnSettings.h"
#include "params/ParamRead.h"
#include "unit/SimContextFixture.h"

#include <algorithm>

namespace zw {
namespace {

struct StopRequest : test::SimContextFixture {
    bool stop = false;
    StopRequest()
    {
        bus.addDevice({});
        port.Open({"sim", 9600, Parity::Even});
        c.link.BaudRate = 9600;
        c.portSettings.PortOpen = true;
        c.com.setStopRequest([this] { return stop; });
    }
    // Asks for the stop once the device has received command.
    void stopAfter(const std::string& command)
    {
        clock.setIdleHook([this, command] {
            const auto sent = sentSince();
            stop = stop || std::find(sent.begin(), sent.end(), command) != sent.end();
        });
    }
};

TEST_F(StopRequest, AConnectRunsWholeAndTheNextExchangeEndsTheLink)
{
    stopAfter("IDN?;");
    EXPECT_EQ(ConnectDevice(c.com, 1), ConnectResult::Connected);
    EXPECT_EQ(device().parameters().get("COF"), 2);
    const auto connected = port.writes().size();
    EXPECT_EQ(sentSince().back(), "SPW47193;");

    ReadAllParameters(c);
    EXPECT_EQ(port.writes().size(), connected); // not one query
    EXPECT_FALSE(c.link.CommActive);
    EXPECT_TRUE(c.link.Stopped);

    // Letting the device go holds the stop off: it gets its own format back.
    const Transport::StopHold letGo(c.com);
    c.link.CommActive = true;
    GiveBackOwnSettings(c);
    EXPECT_EQ(device().parameters().get("COF"), 4);
}

TEST_F(StopRequest, AStopBeforeTheConnectSendsNothing)
{
    stop = true;
    EXPECT_EQ(ConnectDevice(c.com, 1), ConnectResult::Stopped);
    EXPECT_TRUE(port.writes().empty());
    EXPECT_FALSE(c.link.CommActive);
}

TEST_F(StopRequest, TheReadOnTheLineEndsWithItsAnswer)
{
    ASSERT_EQ(ConnectDevice(c.com, 1), ConnectResult::Connected);
    const auto connected = port.writes().size();
    stopAfter("NOV?;");
    ReadAllParameters(c);
    const auto sent = sentSince(connected);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), "NOV?;");
    EXPECT_EQ(c.par.parNOV, 3000); // its answer was taken
    EXPECT_TRUE(c.link.Stopped);
}

} // namespace
} // namespace zw
