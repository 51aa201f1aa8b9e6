// ZW3185_panel: the window program.

#include "app/Context.h"
#include "app/Handlers.h"
#include "app/PortEventHandler.h"
#include "app/Shutdown.h"
#include "app/Startup.h"
#include "link/QtClock.h"
#include "link/QtSerialPort.h"
#include "measure/QtPollTimer.h"
#include "ui/QtDialogs.h"
#include "ui/QtForm.h"
#include "ui/QtHeaderDialog.h"
#include "ui/QtMainWindow.h"

#include <QApplication>
#include <QDir>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("wait please, ZW3185_Panel");

    zw::QtClock clock;
    zw::QtSerialPort port;
    zw::QtForm form;
    zw::QtDialogs dialogs(&form.window());
    zw::Context* context = nullptr;
    zw::QtPollTimer timer([&] {
        if (context) zw::dispatch(*context, "Timer1Timer", "Timer1");
    });
    zw::QtHeaderDialog header(&form.window());
    zw::Context c(clock, port, dialogs, form, timer, header, QDir::currentPath().toStdString());
    context = &c;

    zw::PortEventHandler portEvents(c);
    port.setEvents(&portEvents);
    form.setDispatcher([&](std::string_view handler, std::string_view sender) { zw::dispatch(c, handler, sender); });
    form.setCloseHook([&] {
        if (!c.page.Ending) zw::exitprogram2(c);
    });
    c.endProgram = [] { QApplication::quit(); };

    QApplication::setApplicationName(" ZW3185_Panel");
    form.window().show();
    zw::FormShow(c);
    return QApplication::exec();
}
