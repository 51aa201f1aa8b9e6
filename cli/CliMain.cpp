// zw3185-cli: the window's device work from the command line, for scripts.

#include "cli/CliCommands.h"
#include "cli/CliOptions.h"
#include "cli/CliSession.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>

int main(int argc, char* argv[])
{
    // A file size limit then fails the write with a message instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    using namespace zw::cli;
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

    QCoreApplication app(argc, argv);
    CliSession session(*options);
    const std::string& command = options->command;
    if (command == "scan") return runScan(session, options->broadcast);
    if (command == "identify") return runIdentify(session);
    if (command == "read-params") return runReadParams(session, options->arguments[0], options->headline);
    if (command == "write-params")
        return runWriteParams(session, options->arguments[0], options->legalForTradeOk);
    if (command == "measure") return runMeasure(session, options->count.value_or(1));
    if (command == "record")
        return runRecord(session, options->arguments[0], *options->interval, *options->count,
                         options->headline);
    return runSend(session, options->arguments[0]);
}
