// The whole window program against zw3185-sim on a pseudo-terminal: the operator scans the bus on
// the Select page, then watches the selected device's weight on the Measure page.

#include "app/PanelProgram.h"
#include "e2e/support/SimProcess.h"
#include "e2e/support/WindowRun.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

namespace zw {
namespace {

// Scans the bus, then watches the weight change on the Measure page.
TEST(ScanMeasureOnPty, ScanFindsBothDevicesAndTheMeasurePageShowsAChangingValue)
{
    // Devices at addresses 3 and 17, the latter with its own identification; the sine load keeps
    // the weight moving, so successive readings differ.
    e2e::SimProcess sim(
        {"--device", "3", "--device", "17,idn=ZW3185,0001717,P73", "--load", "sine:10000:160000:1500"});
    const e2e::PortFolder folder("scan", sim.ptyPath());

    // Collects the text of each message box that comes up, so the test can check that none did.
    e2e::BoxCloser boxes;
    {
        // The braces end the program before the checks below, so the s98; count covers everything
        // it sent up to its end.
        PanelProgram program(folder.programDir());
        program.start();
        Context& c = program.context();
        QElapsedTimer scan;
        scan.start();
        // The click returns only after the scan and the parameter read, which is why the elapsed
        // time and the grid can be read right after it.
        qobject_cast<QAbstractButton*>(program.form().object("BusScan1"))->click();
        std::printf("scan and parameter read: %lld ms\n", scan.elapsed());

        // The grid goes by address / 8 and address % 8: 3 is cell (0, 3), 8 is (1, 0), 17 is (2,
        // 1).
        EXPECT_EQ(program.form().cell("BusGrid1", 0, 3), "  ADR  3    OK");
        EXPECT_EQ(program.form().cell("BusGrid1", 2, 1), "  ADR 17    OK");
        EXPECT_EQ(program.form().cell("BusGrid1", 1, 0), "  ADR  8   ----");
        EXPECT_TRUE(c.link.CommActive);
        // Device 17 is selected after the scan, and the window title shows its address and
        // identification.
        EXPECT_EQ(c.link.DeviceAddress, 17);
        EXPECT_EQ(program.form().text("Form1"),
                  "ZW3185_Panel            Selected:   ADR: 17         ZW3185,0001717,P73");

        qobject_cast<QTabWidget*>(program.form().object("functionp"))->setCurrentIndex(MeasurePage);
        std::set<std::string> shown;
        // Counts the MSV?; queries the simulator has received so far.
        const auto polls = [&] {
            const auto received = sim.received();
            return std::count(received.begin(), received.end(), "MSV?;");
        };
        // Keeps the loop running until at least five distinct values have been shown and more than
        // twenty polls have gone out.
        const bool changing = e2e::runUntil([&] {
            shown.insert(program.form().text("AnzMeas1"));
            return shown.size() >= 5 && polls() > 20;
        });
        EXPECT_TRUE(changing) << shown.size() << " values in " << polls() << " polls";
        EXPECT_TRUE(c.meas.MeasPolling);
    }
    EXPECT_TRUE(boxes.texts.empty()) << boxes.texts.front();
    const auto received = sim.received();
    EXPECT_EQ(std::count(received.begin(), received.end(), "s98;"), 12);
}

TEST(ScanMeasureOnPty, AVanishingPortEndsThePollWithOneMessage)
{
    // Held in an optional so that reset can end the simulator, and with it the pseudo-terminal, in
    // the middle of the test.
    std::optional<e2e::SimProcess> sim(std::in_place, std::vector<std::string>{"--device", "1"});
    const e2e::PortFolder folder("lost", sim->ptyPath());

    e2e::BoxCloser boxes;
    {
        PanelProgram program(folder.programDir());
        program.start();
        e2e::clickAddress1(program);
        ASSERT_TRUE(program.context().link.CommActive);
        qobject_cast<QTabWidget*>(program.form().object("functionp"))->setCurrentIndex(MeasurePage);
        // Lets the poll run for a while before the port goes away.
        e2e::runFor(300);

        sim.reset(); // the adapter is pulled
        // Waits until the link and the port are both closed and a box has come up.
        EXPECT_TRUE(e2e::runUntil([&] {
            return !program.context().link.CommActive && !program.context().portSettings.PortOpen &&
                   !boxes.texts.empty();
        }));
        e2e::runFor(500); // room for a second box, which must not come
    }
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0].substr(0, 29), "error communication, --> Init");
}

} // namespace
} // namespace zw
