// ZW3185_panel: the window program. Its program directory is the directory it is started in; an
// installed program uses a per-user folder instead (see ProgramFolder.h).

#include "app/PanelProgram.h"
#include "app/ProgramFolder.h"

#include <QApplication>
#include <QMessageBox>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

constexpr const char* Usage =
    "usage: ZW3185_panel [--help]\n"
    "\n"
    "Sets up, adjusts and watches ZW3185 weighing electronics on a serial line or RS-485 bus.\n"
    "\n"
    "Program folder (settings ZW3185_panel.ini, port map ZW3185_ports.ini, par/, dat/, prt/, help/):\n"
    "  started from a build or a folder of its own: the directory it is started in;\n"
    "  started from an installation (<prefix>/bin beside <prefix>/share/zw3185-panel):\n"
    "  $XDG_DATA_HOME/zw3185-panel, by default ~/.local/share/zw3185-panel, made on the first\n"
    "  start with the help texts and example files of the installation.\n"
    "This start would use: %s\n";

} // namespace

int main(int argc, char* argv[])
{
    // A file size limit then fails the write with a message instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    std::error_code ec;
    const zw::ProgramFolder folder = zw::programFolder(
        std::filesystem::read_symlink("/proc/self/exe", ec).parent_path(), std::filesystem::current_path(ec),
        zw::userDataHome(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")));
    // Before the window system is asked for: the help needs no display.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf(Usage, folder.dir.c_str());
            return 0;
        }
    }
    QApplication app(argc, argv);
    if (!folder.error.empty())
        QMessageBox::warning(
            nullptr, "ZW3185_Panel",
            QString::fromStdString("The program folder could not be prepared:\n" + folder.error));
    QApplication::setApplicationName("wait please, ZW3185_Panel");
    zw::PanelProgram program(folder.dir.string());
    QApplication::setApplicationName(" ZW3185_Panel");
    program.start();
    return QApplication::exec();
}
