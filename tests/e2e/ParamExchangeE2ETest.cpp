// A parameter page's write and read-back with the real serial port adapter and clock against
// zw3185-sim on a pseudo-terminal.

#include "app/Handlers.h"
#include "e2e/support/SimProcess.h"
#include "link/DeviceConnection.h"
#include "link/QtClock.h"
#include "link/QtSerialPort.h"
#include "panel/Context.h"
#include "ui/MemoryForm.h"
#include "unit/FakePollTimer.h"
#include "unit/Recorders.h"
#include "unit/TestFiles.h"

#include <gtest/gtest.h>

namespace zw {
namespace {

// Puts the real Qt clock and serial port together with scripted dialogs and headline, a fake poll
// timer and an in-memory form into one Context. Members are built in declaration order, so c must
// stay after every member it takes a reference to.
struct RealProgram {
    QtClock clock;
    QtSerialPort port;
    test::ScriptedDialogs dialogs;
    test::ScriptedHeadline header;
    test::FakePollTimer timer;
    MemoryForm form;
    // A program folder of its own: the program keeps files there (the formats it saw, ...).
    std::filesystem::path dir = test::freshTestDir("zw3185-e2e-params-");
    Context c{clock, port, dialogs, form, timer, header, dir.string()};

    explicit RealProgram(const std::string& device)
    {
        // Opens the pseudo-terminal at 9600 baud, even parity, and records the same rate in the
        // link so the program's view matches the open port.
        port.Open({device, 9600, Parity::Even});
        c.link.BaudRate = 9600;
    }
    // Removes the folder with every file the program wrote there.
    ~RealProgram() { std::filesystem::remove_all(dir); }
};

TEST(ParamExchangeOnPty, UartPageWritesStoresAndReadsBack)
{
    e2e::SimProcess sim({"--device", "1"});
    RealProgram real(sim.ptyPath());
    // Handlers talk only to a connected device, so the connect must succeed before any dispatch.
    ASSERT_EQ(ConnectDevice(real.c.com, 1), ConnectResult::Connected);
    // A full read first fills the form with the device's values; PFUB1 then shows index 1.
    dispatch(real.c, "All_Read_ZWParameter", "Button1");
    EXPECT_EQ(real.form.itemIndex("PFUB1"), 1);

    real.form.setItemIndex("PFUB1", 4);
    real.form.setText("PED1", "3");
    // Counts the commands received so far, so that only those the write sends are compared.
    const std::size_t from = sim.received().size();
    dispatch(real.c, "All_write_ZWParameter", "ButtonWriteUART2");

    const auto received = sim.received();
    const std::vector<std::string> sent(received.begin() + long(from), received.end());
    // Order matters: the form values go out as FUB4 (item index 4) and ED13 (text "3"), then a
    // second S01 starts the read-back queries.
    EXPECT_EQ(sent, (std::vector<std::string>{"S01;",  "DPW47193;", "SPW47193;", "FUB4;", "EDS0;",
                                              "EDP0;", "ED13;",     "ED210;",    "EDC0;", "COF4;",
                                              "TDD1;", "COF2;",     "S01;",      "IDN?;", "PRT?;",
                                              "FUB?;", "EDS?;",     "EDP?;",     "ED1?;", "ED2?;",
                                              "EDC?;", "SZA?;",     "SFA?;",     "AOZ?;", "AOF?;"}));
    EXPECT_EQ(real.c.par.parFUB, 4);
    EXPECT_EQ(real.c.par.parED1, 3);
    EXPECT_TRUE(real.form.visible("EDisplayBox1"));
    // An empty list means the write and the read-back raised no message.
    EXPECT_EQ(real.dialogs.messages, std::vector<std::string>{});
}

} // namespace
} // namespace zw
