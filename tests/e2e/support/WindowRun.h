#pragma once

#include "app/PanelProgram.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTableWidget>
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace zw::e2e {

// Lets the window program run (its timer, its port) for ms.
inline void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Lets the window program run until done() holds, asking every 50 ms; false when it still does not
// after deadlineMs. The deadline is far beyond what the event takes: a loaded machine is slow, not
// wrong.
inline bool runUntil(const std::function<bool()>& done, int deadlineMs = 30000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > deadlineMs) return false;
        runFor(50);
    }
    return true;
}

// Closes every message box that opens and keeps its text: a box would stop the test otherwise.
struct BoxCloser {
    std::vector<std::string> texts;
    QTimer timer;
    explicit BoxCloser(int everyMs = 200)
    {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                texts.push_back(box->property("text").toString().toStdString());
                box->close();
            }
        });
        timer.start(everyMs);
    }
};

// A program folder of this test whose COM1 is the given port (a pty path or a network address);
// removed again with this object.
struct PortFolder {
    std::filesystem::path dir;
    PortFolder(const std::string& name, const std::string& port)
        : dir(std::filesystem::temp_directory_path() /
              ("zw3185-e2e-" + name + "-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "ZW3185_ports.ini") << "COM1=" << port << "\r\n";
    }
    ~PortFolder() { std::filesystem::remove_all(dir); }
    std::string programDir() const { return dir.string() + "/"; }
};

// Picks the device at address 1 in the bus grid, as the operator's click does.
inline void clickAddress1(PanelProgram& program)
{
    auto* grid = qobject_cast<QTableWidget*>(program.form().object("BusGrid1"));
    grid->setCurrentCell(1, 0);
    emit grid->cellClicked(1, 0);
}

} // namespace zw::e2e
