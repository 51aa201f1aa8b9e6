#pragma once

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <string>
#include <vector>

namespace zw::e2e {

// Lets the window program run (its timer, its port) for ms.
inline void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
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

} // namespace zw::e2e
