// zw3185-sim: simulated ZW3185 devices on a pseudo-terminal or a TCP port, for end-to-end tests
// and the demo.

#include "sim/PtyServer.h"
#include "sim/SimControl.h"
#include "sim/SimOptions.h"
#include "sim/TcpServer.h"

#include <csignal>
#include <cstdio>
#include <ctime>
#include <memory>
#include <unistd.h>

using namespace zw::sim;

namespace {

int stopPipe[2] = {-1, -1};

void requestStop(int)
{
    [[maybe_unused]] ssize_t n = ::write(stopPipe[1], "x", 1);
}

// The devices' clocks start at the local time, like a device set up on the day.
DateTime localTime()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min};
}

int fail(const std::string& message)
{
    std::fprintf(stderr, "zw3185-sim: %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    std::string error;
    auto options = parseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "zw3185-sim: %s\n\n%s", error.c_str(), Usage);
        return 2;
    }
    if (options->help) {
        std::fputs(Usage, stdout);
        return 0;
    }

    std::unique_ptr<TraceFile> trace;
    if (!options->tracePath.empty()) {
        trace = std::make_unique<TraceFile>(options->tracePath);
        if (!trace->isOpen()) return fail("cannot write " + options->tracePath);
    }
    std::unique_ptr<TraceFile> answerTimes;
    if (!options->answerTimesPath.empty()) {
        answerTimes = std::make_unique<TraceFile>(options->answerTimesPath);
        if (!answerTimes->isOpen()) return fail("cannot write " + options->answerTimesPath);
    }
    Bus bus(Micros(options->latencyMs) * 1000);
    const DateTime today = localTime();
    for (const auto& config : options->devices) {
        Device& device = bus.addDevice(config);
        device.setLoad(options->load);
        device.faults().stall = options->stall;
        device.clock().set(today, 0);
        if (options->printRecords) device.fillPrintRecords(*options->printRecords);
    }

    std::unique_ptr<BusServer> server;
    if (options->tcpPort) {
        auto tcp = std::make_unique<TcpServer>(bus, trace.get(), options->rfc2217, options->dropAfter);
        if (!tcp->listen(options->bindAddress, *options->tcpPort, error)) return fail(error);
        std::printf("tcp %d\n", tcp->port());
        server = std::move(tcp);
    } else {
        auto pty = std::make_unique<PtyServer>(bus, trace.get());
        if (!pty->open(error)) return fail(error);
        if (!options->linkPath.empty() && !pty->linkTo(options->linkPath, error)) return fail(error);
        std::printf("pty %s\n", pty->slavePath().c_str());
        server = std::move(pty);
    }
    std::fflush(stdout);
    server->setAnswerTimes(answerTimes.get());

    server->setControl(STDIN_FILENO, [&bus, &server](std::string_view line) {
        // The line conditions belong to the line, not to the devices on it.
        const std::string reply = line == "break"        ? server->signalLineState(0x10)
                                  : line == "line-error" ? server->signalLineState(0x08)
                                                         : applyControlLine(bus, line);
        if (reply.empty()) return;
        std::printf("%s\n", reply.c_str());
        std::fflush(stdout);
    });

    if (::pipe(stopPipe) != 0) return fail("pipe failed");
    struct sigaction action {};
    action.sa_handler = requestStop;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
    // Whoever started it may stop reading its output after the first line; a reply to a control
    // line must not end it then.
    ::signal(SIGPIPE, SIG_IGN);
    server->run(stopPipe[0]);
    return 0;
}
