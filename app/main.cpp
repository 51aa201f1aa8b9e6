// ZW3185_panel: the window program. Its program directory is the directory it is started in.

#include "app/PanelProgram.h"

#include <QApplication>
#include <QDir>

#include <csignal>

int main(int argc, char* argv[])
{
    // A file size limit then fails the write with a message instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    QApplication::setApplicationName("wait please, ZW3185_Panel");
    zw::PanelProgram program(QDir::currentPath().toStdString());
    QApplication::setApplicationName(" ZW3185_Panel");
    program.start();
    return QApplication::exec();
}
