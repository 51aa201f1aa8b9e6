#pragma once

#include "link/VirtualClock.h"
#include "panel/Context.h"
#include "sim/Bus.h"
#include "sim/SimPort.h"
#include "ui/QtDialogs.h"
#include "ui/QtForm.h"
#include "ui/QtHeaderDialog.h"
#include "ui/QtPrinter.h"
#include "unit/FakePollTimer.h"
#include "unit/Recorders.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace zw::uitest {

// Which dialogs the window gets: answered from the test's queues, or Qt's own boxes, file dialogs and
// headline dialog, which the test answers through their widgets.
enum class DialogKind { Scripted, Real };

// The real window on a simulated bus: widgets built from the table and wired to the handlers as in
// the program, with the virtual clock, scripted dialogs and a poll timer whose ticks the test fires.
// The test acts as the operator through the widgets themselves.
class UiHarness {
public:
    explicit UiHarness(std::vector<sim::DeviceConfig> devices = {sim::DeviceConfig{}},
                       DialogKind dialogKind = DialogKind::Scripted);
    ~UiHarness();

    // The window's start-up (bus grid, control defaults, setup file).
    void start();

    // Clicks a button, check box or menu item as the operator would.
    void click(std::string_view name);
    // Picks an item of a drop-down list as the operator would.
    void pick(std::string_view combo, int index);
    // Clicks the tab of a page.
    void showPage(std::string_view pageControl, int index);
    // Clicks a cell of a string grid.
    void clickCell(std::string_view grid, int col, int row);
    // Runs n ticks of Timer1 while it runs, each after its interval.
    void tick(int n = 1);
    // Opens the port with Init COM on the Select page's settings.
    void initCom();
    // Opens the port and connects the simulated device 1, as a bus scan would.
    void connectDevice();
    // A setup file with the given access level (COM1, 9600 baud, even parity).
    void writeSetupFile(int internalLevel) const;

    QWidget* widget(std::string_view name) const;
    // What the program wrote to the port, write by write.
    std::vector<std::string> sent() const;
    void writeProgramFile(const std::string& name, const std::string& text) const;

    VirtualClock clock;
    sim::Bus bus;
    sim::SimPort port{bus, clock};
    test::ScriptedDialogs dialogs;
    test::ScriptedHeadline header;
    test::FakePollTimer timer;
    QtForm form;
    // With DialogKind::Real; every wait of the program then lets window events run, as the real
    // clock's does, so that the test can answer them.
    QtDialogs realDialogs;
    QtHeaderDialog realHeader;
    std::filesystem::path dir;
    Context c;
    QtPrinter printer; // documents become PDF files in prt/ where no printer is installed
};

} // namespace zw::uitest
