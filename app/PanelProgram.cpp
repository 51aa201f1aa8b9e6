/*
 * Wires the real clock, port, window, dialogs and poll timer to one Context. Window events go
 * through dispatch, and after each one the poll timer plans its next wake. Port data wakes the
 * timer early, and the timer fires Timer1Timer through the same dispatch. start() shows the window
 * and runs the start-up.
 */
#include "app/PanelProgram.h"

#include "app/Handlers.h"
#include "app/Shutdown.h"
#include "app/Startup.h"
#include "files/QtDateTimeText.h"
#include "link/PortMap.h"
#include "link/QtSystemPorts.h"
#include "terminal/CommandTerminal.h"
#include "ui/QtMainWindow.h"

#include <QApplication>
#include <QComboBox>

namespace zw {

// Members are built in their declaration order, so context_ is built after timer_. The timer's
// callbacks use context_ and must not run before this constructor has finished.
PanelProgram::PanelProgram(const std::string& programDir)
    : dialogs_(&form_.window()), header_(&form_.window()),
      timer_([this] { dispatch(context_, "Timer1Timer", "Timer1"); },
             [this] { return nextPollWake(context_, clock_.nowMs()); }),
      context_(clock_, port_, dialogs_, form_, timer_, header_, programDir),
      printer_(dialogs_, &form_.window(), context_.paths.ProgramDir + "prt/"),
      trend_(context_.paths, &form_.window()), portEvents_(context_)
{
    port_.setEvents(&portEvents_);
    // New data on the port wakes the poll timer instead of leaving it to wait out its planned
    // time.
    port_.setDataArrived([this] { timer_.dataArrived(); });
    // Handlers change what the poll waits for (a page, a terminal command sent): Timer1 decides anew
    // after each.
    form_.setDispatcher([this](std::string_view handler, std::string_view sender) {
        dispatch(context_, handler, sender);
        timer_.replan();
    });
    form_.setKeyDispatcher([this](std::string_view handler, std::string_view, int key) {
        // Only CMNDMemo1KeyDown changes the key. For every other handler the key is passed on as
        // it came.
        const int passed = handler == "CMNDMemo1KeyDown" ? CMNDMemo1KeyDown(context_, key) : key;
        timer_.replan();
        return passed;
    });
    // The window closes only when FormCloseQuery returns true.
    form_.setCloseHook([this] { return FormCloseQuery(context_); });
    context_.endProgram = [] { QApplication::quit(); };
    context_.closeWindow = [this] {
        // Queued, so the close runs once the current handler has returned to the event loop, not
        // inside it.
        QMetaObject::invokeMethod(&form_.window(), "close", Qt::QueuedConnection);
    };
    context_.printer = &printer_;
    context_.trend = &trend_;
    context_.lang.applyToDialogs = [this](int column, const TranslationTable& table) {
        language_.apply(column, table);
    };
    context_.dateTime = qtDateTimeText();
    // The COM list's hint tells which device the chosen number opens and which ports exist.
    auto* comList = qobject_cast<QComboBox*>(form_.object("comport1"));
    QObject::connect(comList, &QComboBox::currentIndexChanged, comList, [this] { showComPortHint(); });
}

void PanelProgram::showComPortHint()
{
    // The hint gets the port number, which is the list index plus 1, as InitCOMClick uses it.
    form_.setHint("comport1", comPortHint(form_.itemIndex("comport1") + 1, context_.paths.ProgramDir,
                                          systemSerialPorts()));
}

void PanelProgram::start()
{
    form_.window().show();
    // FormShow runs after the window is shown.
    FormShow(context_);
    showComPortHint();
}

} // namespace zw
