// The real serial port adapter and clock against zw3185-sim on a pseudo-terminal.

#include "e2e/support/SimProcess.h"
#include "link/DeviceConnection.h"
#include "link/QtClock.h"
#include "link/QtSerialPort.h"
#include "unit/Recorders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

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
// the dialout group then. Held is held by whatever path either program came: a symbolic link to the
// terminal (as /dev/serial/by-id/... is to /dev/ttyUSB0) and the terminal itself are one line.
TEST(ConnectOnPty, ALineHeldByAnotherProgramIsInUseWhateverPathLeadsToIt)
{
    const std::string link =
        (std::filesystem::temp_directory_path() / ("zw3185-e2e-link-" + std::to_string(::getpid()))).string();
    e2e::SimProcess sim({"--device", "1", "--link", link});
    const struct {
        std::string holder, second;
    } cases[] = {{sim.ptyPath(), sim.ptyPath()}, {sim.ptyPath(), link}, {link, sim.ptyPath()}, {link, link}};
    for (const auto& [holderPath, secondPath] : cases) {
        SCOPED_TRACE(holderPath + " held, then " + secondPath);
        RealLink holder(holderPath);
        ASSERT_TRUE(holder.port.Active()) << holder.port.openErrorText();
        RealLink second(secondPath);
        EXPECT_FALSE(second.port.Active());
        EXPECT_EQ(second.port.openErrorText(), "in use by another program");
        // The holder's line is its own still.
        EXPECT_EQ(FindDevice(holder.com, 1), ProbeResult::Found);
    }
    std::filesystem::remove(link);

    RealLink missing(sim.ptyPath() + "-gone");
    EXPECT_EQ(missing.port.openErrorText(), "no such serial device");
}

// A program of another kind that locks the device it uses (as terminal programs do with flock) keeps
// the line too, though it leaves no lock file of the kind Qt looks for.
TEST(ConnectOnPty, ALockOnTheDeviceKeepsTheLine)
{
    e2e::SimProcess sim({"--device", "1"});
    const int other = ::open(sim.ptyPath().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    {
        RealLink second(sim.ptyPath());
        EXPECT_FALSE(second.port.Active());
        EXPECT_EQ(second.port.openErrorText(), "in use by another program");
    }
    ::close(other);
    RealLink after(sim.ptyPath());
    EXPECT_TRUE(after.port.Active()) << after.port.openErrorText();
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
