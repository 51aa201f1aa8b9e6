// zw3185-cli: the window's device work from the command line, for scripts.

#include "cli/BusBackup.h"
#include "cli/CliCommands.h"
#include "cli/CliOptions.h"
#include "cli/CliSession.h"
#include "cli/StopSignal.h"

#include <QGuiApplication>

#include <csignal>
#include <cstdio>
#include <memory>

int main(int argc, char* argv[])
{
    using namespace zw::cli;
    catchStopSignals();
    // A file size limit then fails the write with a message instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto options = parseCliOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "zw3185-cli: %s\n\n%s", error.c_str(), cliUsage());
        return Usage;
    }
    if (options->help) {
        std::fputs(cliUsage(), stdout);
        return Done;
    }

    // A PDF needs fonts, which come with the GUI side of Qt; it draws off-screen, so no display is
    // needed. Every other command stays without it.
    std::unique_ptr<QCoreApplication> app;
    if (options->pdf.empty()) {
        app = std::make_unique<QCoreApplication>(argc, argv);
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    CliSession session(*options);
    const std::string& command = options->command;
    const OutputFormat format = options->format;
    if (command == "scan") return runScan(session, options->broadcast, format);
    if (command == "identify") return runIdentify(session, format);
    if (command == "read-params")
        return runReadParams(session, options->arguments[0], options->headline, format);
    if (command == "write-params")
        return runWriteParams(session, options->arguments[0], options->legalForTradeOk);
    if (command == "measure") return runMeasure(session, options->count, options->interval, format);
    if (command == "backup") return runBackup(session, options->arguments[0], format);
    if (command == "restore") return runRestore(session, options->arguments[0], options->legalForTradeOk);
    if (command == "record")
        return runRecord(session, options->arguments[0], *options->interval, *options->count,
                         options->headline, options->overwrite);
    if (command == "print-params") return runPrintParams(session, options->pdf, options->headline);
    if (command == "adjust") return runAdjust(session, options->ldw, options->lwt, options->cwt);
    if (command == "alibi")
        return runAlibi(session, options->arguments[0], options->arguments[1], options->headline);
    return runSend(session, options->arguments[0]);
}
