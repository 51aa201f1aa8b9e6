/*
 * Builds the real window on a simulated bus and lets a test act as the operator. Clicks, picks,
 * page changes and cell clicks go through the widgets the form finds by name, while poll ticks and
 * Init COM go straight to the dispatcher under their handler names. The constructor points the
 * form's dispatchers at the handler table with the shared Context and chooses scripted or Qt
 * dialogs. Each harness works in a fresh directory that the destructor removes.
 */
#include "ui/support/UiHarness.h"

#include "app/Handlers.h"
#include "app/SetupFile.h"
#include "app/Startup.h"
#include "link/DeviceConnection.h"
#include "terminal/CommandTerminal.h"
#include "ui/QtMainWindow.h"
#include "unit/TestFiles.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QTabWidget>
#include <QTableWidget>

#include <cstdio>
#include <stdexcept>
#include <unistd.h>

namespace zw::uitest {

namespace {

// A name that finds a control of another kind throws at once, so a test with a wrong name fails
// plainly instead of using a null pointer.
template <class T> T* as(QObject* object, std::string_view name)
{
    auto* typed = qobject_cast<T*>(object);
    if (!typed) throw std::logic_error(std::string(name) + " is not the kind of control the test expects");
    return typed;
}

} // namespace

// The casts give both arms of each conditional one base type. printer takes c.dialogs, so it
// relies on c coming before it in the member order.
UiHarness::UiHarness(std::vector<sim::DeviceConfig> devices, DialogKind dialogKind)
    : realDialogs(&form.window()), realHeader(&form.window()), dir(test::freshTestDir("zw3185-ui-")),
      c(clock, port, dialogKind == DialogKind::Real ? static_cast<DialogService&>(realDialogs) : dialogs,
        form, timer, dialogKind == DialogKind::Real ? static_cast<HeadlineDialog&>(realHeader) : header,
        dir.string()),
      printer(c.dialogs, &form.window(), c.paths.ProgramDir + "prt/")
{
    // With real dialogs, every program wait lets window events run, so a modal dialog opens and a
    // test's single-shot timer can answer it.
    if (dialogKind == DialogKind::Real) clock.setIdleHook([] { QCoreApplication::processEvents(); });
    c.printer = &printer;
    for (auto& config : devices) bus.addDevice(config);
    form.setDispatcher(
        [this](std::string_view handler, std::string_view sender) { dispatch(c, handler, sender); });
    // Only CMNDMemo1KeyDown handles keys; for any other handler the key comes back unchanged.
    form.setKeyDispatcher([this](std::string_view handler, std::string_view, int key) {
        return handler == "CMNDMemo1KeyDown" ? CMNDMemo1KeyDown(c, key) : key;
    });
}

UiHarness::~UiHarness()
{
    // Removes everything the program wrote there too, such as setup files and prt/ documents.
    std::filesystem::remove_all(dir);
}

void UiHarness::start()
{
    FormShow(c);
}

void UiHarness::click(std::string_view name)
{
    QObject* object = form.object(name);
    if (auto* action = qobject_cast<QAction*>(object)) {
        // A disabled menu item is ignored, as it would be for the operator.
        if (action->isEnabled()) action->trigger();
        return;
    }
    as<QAbstractButton>(object, name)->click();
}

void UiHarness::pick(std::string_view combo, int index)
{
    auto* box = as<QComboBox>(form.object(combo), combo);
    // A disabled list takes no pick.
    if (!box->isEnabled()) return;
    box->setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated, the operator's signal, so it is emitted here
    // to run the handler.
    emit box->activated(index);
}

void UiHarness::showPage(std::string_view pageControl, int index)
{
    as<QTabWidget>(form.object(pageControl), pageControl)->setCurrentIndex(index);
}

void UiHarness::clickCell(std::string_view grid, int col, int row)
{
    auto* table = as<QTableWidget>(form.object(grid), grid);
    table->setCurrentCell(row, col);
    // Selecting the cell does not emit cellClicked, so it is emitted here to run the handler.
    emit table->cellClicked(row, col);
}

void UiHarness::tick(int n)
{
    // Stops early once the timer stops: if tick(30) is called and a handler stops the timer on the
    // fifth tick, only 5 ticks run. The clock advances by one interval before each tick, so the
    // program's waits see time pass.
    for (int i = 0; i < n && timer.isActive(); ++i) {
        clock.delay(timer.interval());
        dispatch(c, "Timer1Timer", "Timer1");
    }
}

// Init COM sits on the Commander page, which the access level may keep closed.
void UiHarness::initCom()
{
    dispatch(c, "InitCOMClick", "InitCOM");
}

void UiHarness::connectDevice()
{
    initCom();
    // qFatal ends the whole run, because later steps would fail without a link.
    if (!c.portSettings.PortOpen) qFatal("the simulated port did not open");
    if (ConnectDevice(c.com, 1) != ConnectResult::Connected) qFatal("the simulated device did not connect");
}

void UiHarness::writeSetupFile(int internalLevel) const
{
    writeProgramFile(SetupFileName, formatSetupFile({1, 9600, 1, 1, internalLevel, 73, 1, "", ""}));
}

QWidget* UiHarness::widget(std::string_view name) const
{
    return as<QWidget>(form.object(name), name);
}

std::vector<std::string> UiHarness::sent() const
{
    std::vector<std::string> all;
    // Keeps only the text of each write and drops its time.
    for (const auto& write : port.writes()) all.push_back(write.text);
    return all;
}

void UiHarness::writeProgramFile(const std::string& name, const std::string& text) const
{
    test::writeTextFile(dir / name, text);
}

} // namespace zw::uitest
