// Measures what the link's waits cost: CPU time of a long wait on the real clock, and the wall
// time of a ten-character value write over a pseudo-terminal at 9600 and 1200 baud.
//
//   zw3185-bench-link-waits PTY
//
// PTY is a pseudo-terminal served by zw3185-sim (bench/link-waits starts one).

#include "link/QtClock.h"
#include "link/QtSerialPort.h"
#include "link/Transport.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <sys/resource.h>

namespace {

// Status sink that drops every status message, so that the bench prints only its own lines.
class SilentStatus : public zw::StatusSink {
public:
    void showStatus(std::string_view) override {}
};

// Dialog service for a run without a window: information text goes to stderr, every question is
// answered no and no file name is ever chosen.
class NoDialogs : public zw::DialogService {
public:
    void information(std::string_view text) override
    {
        std::fprintf(stderr, "%.*s\n", int(text.size()), text.data());
    }
    bool question(std::string_view, bool) override { return false; }
    std::optional<std::string> openFileName(const zw::FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> saveFileName(const zw::FileDialogRequest&) override { return std::nullopt; }
    void setBusyCursor(bool) override {}
};

// User plus system CPU time of this process in ms: 1 s 200000 µs user and 300000 µs system give
// 1000 + 500 = 1500 ms.
double cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PTY\n", argv[0]);
        return 2;
    }
    zw::QtClock clock;

    // The CPU time spent during the 2500 ms wait, set against its wall time, shows what share of
    // one core the clock's delay uses.
    const double cpuBefore = cpuMs();
    QElapsedTimer wall;
    wall.start();
    clock.delay(2500);
    const double cpu = cpuMs() - cpuBefore;
    std::printf("wait 2500 ms: wall %lld ms, cpu %.1f ms (%.2f %% of one core)\n", wall.elapsed(), cpu,
                cpu * 100.0 / double(wall.elapsed()));

    zw::QtSerialPort port;
    SilentStatus status;
    NoDialogs dialogs;
    zw::LinkState link;
    zw::MeasState meas;
    zw::Identity idn;
    zw::Transport com(clock, port, status, dialogs, link, meas, idn);
    // The link is marked active directly, without a connect step.
    link.CommActive = true;

    std::printf("WriteCmdValue of ten characters (\"NOV123456;\"), mean of 10:\n");
    // The expected times scale with the inverse of the rate: 1200 Bd is 8 times slower than 9600
    // Bd, and 42 ms × 8 = 336 ms.
    for (const auto& [baud, expected] : {std::pair{9600, 42}, std::pair{1200, 336}}) {
        // The port is opened afresh for each rate and closed at the end of the pass.
        port.Open({argv[1], baud, zw::Parity::Even});
        link.BaudRate = baud;
        if (!port.Active()) {
            std::fprintf(stderr, "cannot open %s: %s\n", argv[1], port.openErrorText().c_str());
            return 1;
        }
        constexpr int runs = 10;
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < runs; ++i) com.WriteCmdValue(1, "NOV", 123456);
        // Mean ms per write: nanoseconds / 1e6 / 10 runs; the print takes the 5 ms lead-in off it
        // to leave the line's share.
        const double each = double(t.nsecsElapsed()) / 1e6 / runs;
        std::printf("  %5d Bd: %.1f ms = 5 ms lead-in + %.1f ms (expected %d ms)\n", baud, each, each - 5,
                    expected);
        port.Close();
    }
    return 0;
}
