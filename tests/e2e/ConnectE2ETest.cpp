// The real serial port adapter and clock against zw3185-sim on a pseudo-terminal.

#include "e2e/support/SimProcess.h"
#include "link/DeviceConnection.h"
#include "link/QtClock.h"
#include "link/QtSerialPort.h"
#include "unit/Recorders.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zw {
namespace {

struct RealLink {
    QtClock clock;
    QtSerialPort port;
    test::RecordingStatus status;
    test::ScriptedDialogs dialogs;
    LinkState link;
    MeasState meas;
    Identity idn;
    Transport com{clock, port, status, dialogs, link, meas, idn};

    explicit RealLink(const std::string& device, int baud = 9600)
    {
        port.Open({device, baud, Parity::Even});
        link.BaudRate = baud;
    }
};

bool contains(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(ConnectOnPty, ReadsIdentificationAndSwitchesToFormatTwo)
{
    e2e::SimProcess sim({"--device", "1,idn=ZW3185,0054321,P73"});
    RealLink real(sim.ptyPath());
    ASSERT_TRUE(real.port.Active()) << real.port.openErrorText();

    EXPECT_EQ(ConnectDevice(real.com, 1), ConnectResult::Connected);
    EXPECT_TRUE(real.link.CommActive);
    EXPECT_EQ(real.idn.IdnText, "ZW3185,0054321,P73");
    EXPECT_EQ(real.idn.SerialNumber, 54321);
    EXPECT_EQ(real.idn.FirmwareVersion, 73);
    EXPECT_TRUE(real.dialogs.messages.empty());

    const auto received = sim.received();
    for (const char* command : {"S01;", "ADR?;", "IDN?;", "COF?;", "COF2;", "DPW47193;", "SPW47193;"})
        EXPECT_TRUE(contains(received, command)) << command;
}

// A device another program holds is not a matter of rights: the message must not send the user to
// the dialout group then.
TEST(ConnectOnPty, OpenFailureSaysWhetherTheDeviceIsHeldOrMissing)
{
    e2e::SimProcess sim({"--device", "1"});
    RealLink holder(sim.ptyPath());
    ASSERT_TRUE(holder.port.Active()) << holder.port.openErrorText();
    RealLink second(sim.ptyPath());
    EXPECT_FALSE(second.port.Active());
    EXPECT_EQ(second.port.openErrorText(), "in use by another program");

    RealLink missing(sim.ptyPath() + "-gone");
    EXPECT_EQ(missing.port.openErrorText(), "no such serial device");
}

TEST(ConnectOnPty, WrongRateFindsNoDevice)
{
    e2e::SimProcess sim({"--device", "1,baud=19200"});
    RealLink real(sim.ptyPath(), 9600);
    EXPECT_EQ(FindDevice(real.com, 1), ProbeResult::Nothing);
    EXPECT_EQ(ConnectDevice(real.com, 1), ConnectResult::NoDevice);
    EXPECT_FALSE(real.link.CommActive);
    EXPECT_EQ(real.dialogs.messages.back(), " Sorry, no ZW found, try it again ");
}

TEST(ConnectOnPty, ProbeFindsTheDeviceAtItsAddressOnly)
{
    e2e::SimProcess sim({"--device", "5", "--device", "17"});
    RealLink real(sim.ptyPath());
    EXPECT_EQ(FindDevice(real.com, 5), ProbeResult::Found);
    EXPECT_EQ(FindDevice(real.com, 17), ProbeResult::Found);
    EXPECT_EQ(FindDevice(real.com, 6), ProbeResult::Nothing);
}

} // namespace
} // namespace zw
