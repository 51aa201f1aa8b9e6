/*
 * Tests opening the serial port with InitCOMClick and OpenPort on the fixture's scripted port and
 * virtual clock. The COM number maps to /dev/ttyS<n-1> unless ZW3185_ports.ini in the program
 * directory names another device or a device server. Unsupported rates and numbers are brought
 * into range, and open failures are reported in a dialog. comPortHint builds the list's hint text
 * from the map and the system port list.
 */
#include "app/InitCom.h"
#include "link/PortMap.h"
#include "link/PortOpen.h"
#include "unit/ContextFixture.h"

namespace zw {
namespace {

using InitCom = test::ContextFixture;

TEST_F(InitCom, OpensWithEvenParityAndSelects)
{
    // The address goes into the select command, and "S12;" is expected as the last thing sent.
    c.link.DeviceAddress = 12;
    form.setItemIndex("comport1", 2);
    // List index 5 opens at 38400 baud.
    form.setItemIndex("baudrate1", 5);
    // Parity index 0 is not kept: the port opens with even parity and the list is moved to index
    // 1.
    form.setItemIndex("parity1", 0);
    InitCOMClick(c, "InitCOM");
    EXPECT_EQ(port.config().baud, 38400);
    EXPECT_EQ(port.config().parity, Parity::Even);
    EXPECT_EQ(port.config().device, "/dev/ttyS2");
    EXPECT_FALSE(port.dtr());
    EXPECT_FALSE(port.rts());
    EXPECT_EQ(form.itemIndex("parity1"), 1);
    EXPECT_EQ(sentTexts().back(), "S12;");
    // The link is not marked active right after the select, but the timer is started.
    EXPECT_FALSE(c.link.CommActive);
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(form.text("Status1"),
              " COM-Port open,  baudrate : 38400 bd,    do not use command   Baudrate (BD)");
}

TEST_F(InitCom, ReportsAPortThatWillNotOpen)
{
    port.failOpen("no such serial device");
    // List index 6 stands for COM7, whose default device is /dev/ttyS6, as the message shows.
    form.setItemIndex("comport1", 6);
    // A link that was active before must be dropped when the new port fails to open.
    c.link.CommActive = true; // a link on the port before
    InitCOMClick(c, "InitCOM");
    EXPECT_FALSE(c.portSettings.PortOpen);
    EXPECT_FALSE(c.link.CommActive);
    EXPECT_TRUE(port.sent().empty());
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.messages.back(), " Error Opening COM-Port COM7\n/dev/ttyS6: no such serial device");
    // The status line is reset to a single space rather than left with an old message.
    EXPECT_EQ(form.text("Status1"), " ");
}

TEST_F(InitCom, PortNumberAndRateAreBroughtIntoRange)
{
    struct Case {
        int number, baud;
        const char* device;
        int openedBaud, listIndex;
    };
    // Number 0 is raised to /dev/ttyS0 and 31 lowered to /dev/ttyS29. 14400 is not offered, so the
    // port opens at 9600 (list index 3). 1200 is kept at index 0.
    for (const Case& k : {Case{0, 14400, "/dev/ttyS0", 9600, 3}, Case{31, 1200, "/dev/ttyS29", 1200, 0}}) {
        // A last argument of 0 opens without parity, as the parity check below expects.
        OpenPort(c.com, c.portSettings, form, c.paths.ProgramDir, k.baud, k.number, 0);
        EXPECT_EQ(port.config().device, k.device);
        EXPECT_EQ(port.config().baud, k.openedBaud);
        EXPECT_EQ(port.config().parity, Parity::None);
        EXPECT_EQ(form.itemIndex("baudrate1"), k.listIndex);
        // The waits keep the rate asked for.
        EXPECT_EQ(c.link.BaudRate, k.baud);
    }
}

TEST_F(InitCom, PortMapNamesTheDevice)
{
    // The map allows '#' comment lines, CRLF ends and spaces around '='. COM3 is mapped, COM2 is
    // not.
    writeProgramFile("ZW3185_ports.ini",
                     "# bus\nCOM3 = /dev/serial/by-id/usb-adapter\r\nCOM1=/dev/ttyUSB0\n");
    OpenPort(c.com, c.portSettings, form, c.paths.ProgramDir, 9600, 3, 1);
    EXPECT_EQ(port.config().device, "/dev/serial/by-id/usb-adapter");
    OpenPort(c.com, c.portSettings, form, c.paths.ProgramDir, 9600, 2, 1);
    // An unmapped COM2 falls back to /dev/ttyS1 even though the map file exists.
    EXPECT_EQ(port.config().device, "/dev/ttyS1");
}

TEST_F(InitCom, PortMapThatIsNoFileIsReportedAndNothingOpens)
{
    // The map path is a symlink to a character device, which the reader refuses as not a regular
    // file.
    std::filesystem::create_symlink("/dev/zero", dir / "ZW3185_ports.ini");
    OpenPort(c.com, c.portSettings, form, c.paths.ProgramDir, 9600, 3, 1);
    EXPECT_FALSE(c.portSettings.PortOpen);
    EXPECT_EQ(dialogs.messages.back(),
              " Error Opening COM-Port COM3\n" + c.paths.ProgramDir + "ZW3185_ports.ini: not a regular file");
}

// An entry that names no device is the operator's mistake, not a wish for /dev/ttyS<n-1>.
TEST_F(InitCom, PortMapEntryThatNamesNoDeviceIsReportedAndNothingOpens)
{
    // The three entries are an empty value, a bare name without /dev/, and two non-text bytes.
    // Each is refused with its own message.
    writeProgramFile("ZW3185_ports.ini", "COM1=\nCOM2 = ttyUSB0\nCOM3=\xff\xfe\n");
    const std::string map = c.paths.ProgramDir + "ZW3185_ports.ini";
    const std::string server = " is neither a device path (/dev/...) nor a device server "
                               "(rfc2217://host:port, socket://host:port)";
    struct Case {
        int number;
        std::string said;
    };
    for (const Case& k : {Case{1, map + ": COM1= names no device"}, Case{2, map + ": COM2=ttyUSB0" + server},
                          Case{3, map + ": COM3=\xff\xfe" + server}}) {
        OpenPort(c.com, c.portSettings, form, c.paths.ProgramDir, 9600, k.number, 1);
        EXPECT_FALSE(c.portSettings.PortOpen) << k.number;
        EXPECT_EQ(dialogs.messages.back(),
                  " Error Opening COM-Port COM" + std::to_string(k.number) + "\n" + k.said);
    }
    // Since no pass opened anything, the scripted port never got a device name.
    EXPECT_EQ(port.config().device, "");
}

TEST_F(InitCom, ComListHintNamesTheDeviceAndTheSystemPorts)
{
    writeProgramFile("ZW3185_ports.ini", "COM2=/dev/ttyUSB0\n");
    // The third argument is the list of serial ports the system reports. Each entry is shown
    // indented under its heading.
    const std::string hint = comPortHint(2, c.paths.ProgramDir, {"/dev/ttyUSB0  FTDI  USB UART"});
    EXPECT_EQ(hint, "PC-COM-Port\nCOM2 = /dev/ttyUSB0 (ZW3185_ports.ini in " + c.paths.ProgramDir +
                        ")\nSerial ports of this computer:\n  /dev/ttyUSB0  FTDI  USB UART");
    // With no map entry for COM4, the hint names the default /dev/ttyS3.
    EXPECT_NE(comPortHint(4, c.paths.ProgramDir, {}).find("COM4 = /dev/ttyS3"), std::string::npos);
}

TEST_F(InitCom, ComListHintNamesTheDeviceServer)
{
    // An rfc2217 server has its line set by the program, while a socket server keeps its own
    // settings. An IPv6 host stays in brackets in the hint.
    writeProgramFile("ZW3185_ports.ini", "COM3=rfc2217://10.0.0.7:4001\nCOM4 = socket://[fe80::1]:4002\n");
    EXPECT_EQ(
        comPortHint(3, c.paths.ProgramDir, {}),
        "PC-COM-Port\nCOM3 = rfc2217://10.0.0.7:4001 (ZW3185_ports.ini in " + c.paths.ProgramDir +
            ")\nA serial device server at 10.0.0.7:4001: the program sets its line\nThis computer offers "
            "no serial ports.");
    EXPECT_NE(comPortHint(4, c.paths.ProgramDir, {})
                  .find("COM4 = socket://[fe80::1]:4002 (ZW3185_ports.ini in " + c.paths.ProgramDir +
                        ")\nA serial device server at [fe80::1]:4002: it keeps its own line settings"),
              std::string::npos);
}

TEST_F(InitCom, ReopeningClosesFirst)
{
    OpenPort(c.com, c.portSettings, form, c.paths.ProgramDir, 9600, 1, 1);
    // The start time is taken after the first open, so only the reopen with its close is measured:
    // 430 ms in total.
    const auto start = clock.nowMs();
    OpenPort(c.com, c.portSettings, form, c.paths.ProgramDir, 9600, 1, 1);
    // 50 ms, close with its 300 ms pause, 5 ms, open, 20 ms, 5 ms, DTR, 50 ms.
    EXPECT_EQ(clock.nowMs() - start, 50 + 300 + 5 + 20 + 5 + 50);
    // Two opens on the scripted port, and the port stays open after the second.
    EXPECT_EQ(port.opens(), 2);
    EXPECT_TRUE(c.portSettings.PortOpen);
}

} // namespace
} // namespace zw
