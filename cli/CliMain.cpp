// zw3185-cli: the window's device work from the command line, for scripts.

#include "cli/CliCommands.h"
#include "cli/CliOptions.h"
#include "cli/CliSession.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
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
    if (command == "identify") return runIdentify(session);
    if (command == "send") return runSend(session, options->arguments[0]);
    std::fprintf(stderr, "zw3185-cli: %s is not available yet\n", command.c_str());
    return Usage;
}
