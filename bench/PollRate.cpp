// Measures the measured-value poll of the window program: values decoded per second and the
// program's CPU share while the Measure page polls zw3185-sim on a pseudo-terminal, at 9600 and
// 38400 baud. The device is selected as an operator would, by a click on its cell of the bus grid.
//
//   zw3185-bench-poll-rate [SECONDS [TREND_SECONDS [PICTURE_FOLDER]]]
//
// Then the trend window is opened on its shortest span and the CPU share measured again over
// TREND_SECONDS (default SECONDS); the samples the trend keeps are counted at the end, and with a
// picture folder a picture of the trend window is written there for each rate. After each poll the
// Parameter page is shown, with no exchange running, and the program's CPU share measured again. The
// last line of output sums it up:
//   poll 9600: <values/s> of <limit>/s, 38400: <values/s> of <limit>/s, cpu <percent>%, trend <percent>%,
//   idle <percent>%
// where the limit is what the line carries of one 5-byte request and one 5-byte answer with even
// parity (11 bits a byte); cpu, trend and idle are the higher of the two rates. The lines before it
// tell, for each rate, the limit with the simulator's 2 ms answer latency, and where an exchange's
// time goes: from the request's arrival to the answer's (the line and the simulated device) and from
// the answer to the next request (the program).

#include "app/PanelProgram.h"
#include "e2e/support/SimProcess.h"
#include "trend/QtTrendWindow.h"
#include "ui/QtMainWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int WarmUpMs = 500;
constexpr double SimLatencyMs = 2.0;
constexpr double BitsPerExchange = 10 * 11;

struct RateResult {
    int baud;
    double valuesPerSecond;
    double limit;
    double cpuPercent;
    double trendCpuPercent;
    double idleCpuPercent;
    double deviceMs;  // mean time from a request's arrival at the simulator to its answer's
    double programMs; // mean time from an answer to the next request
};

// The bytes of one exchange on the line, and the simulated device's latency.
double exchangeFloorMs(int baud)
{
    return BitsPerExchange * 1000.0 / baud + SimLatencyMs;
}

double cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
}

void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The program's CPU share, in percent of one core, while the event loop runs for ms.
double cpuPercentOver(int ms)
{
    const double cpuBefore = cpuMs();
    QElapsedTimer wall;
    wall.start();
    runFor(ms);
    return (cpuMs() - cpuBefore) * 100.0 / double(wall.elapsed());
}

struct Exchange {
    long requestMs; // of the simulator's clock: "MSV?;" received
    long answerMs;  // the answer sent; -1 for none
};

std::vector<Exchange> exchanges(const zw::e2e::SimProcess& sim)
{
    std::vector<Exchange> found;
    for (const auto& line : sim.trace()) {
        if (line.ends_with(" RX MSV?;"))
            found.push_back({std::stol(line), -1});
        else if (line.find(" TX ") != std::string::npos && !found.empty() && found.back().answerMs < 0)
            found.back().answerMs = std::stol(line);
    }
    return found;
}

RateResult measure(int baud, int seconds, int trendSeconds, const std::string& pictureFolder)
{
    zw::e2e::SimProcess sim(
        {"--device", "1,baud=" + std::to_string(baud), "--load", "sine:10000:160000:2000"});
    const auto dir = std::filesystem::temp_directory_path() /
                     ("zw3185-bench-poll-" + std::to_string(::getpid()) + "-" + std::to_string(baud));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "ZW3185_ports.ini") << "COM1=" << sim.ptyPath() << "\r\n";

    RateResult result{baud, 0, baud / BitsPerExchange, 0, 0, 0, 0, 0};
    {
        zw::PanelProgram program(dir.string());
        program.start();
        zw::Form& form = program.form();
        form.setItemIndex("baudrate1", baud == 38400 ? 5 : 3);
        form.setItemIndex("parity1", 1);
        auto* grid = qobject_cast<QTableWidget*>(program.form().object("BusGrid1"));
        grid->setCurrentCell(1, 0);
        emit grid->cellClicked(1, 0);
        if (!program.context().link.CommActive) {
            std::fprintf(stderr, "no device found at %d Bd\n", baud);
            std::exit(1);
        }

        auto* pages = qobject_cast<QTabWidget*>(program.form().object("functionp"));
        pages->setCurrentIndex(zw::MeasurePage);
        runFor(WarmUpMs);
        result.cpuPercent = cpuPercentOver(seconds * 1000);
        std::printf("  %5d Bd: AnzMeas1 \"%s\" %s\n", baud, form.text("AnzMeas1").c_str(),
                    form.text("AnzUnit1").c_str());

        auto* trend = program.form().window().findChild<zw::QtTrendWindow*>("TrendWindow");
        // The shortest span repaints most often: the costliest.
        auto* span = trend->findChild<QComboBox*>("TrendSpan");
        span->setCurrentIndex(0);
        trend->open();
        runFor(WarmUpMs);
        result.trendCpuPercent = cpuPercentOver(trendSeconds * 1000);
        span->setCurrentIndex(2); // all the trend keeps
        std::printf("  %5d Bd: the trend keeps %zu samples of %zu bytes after %d s\n", baud,
                    trend->shown().size(), sizeof(zw::TrendSample), trendSeconds + WarmUpMs / 1000);
        if (!pictureFolder.empty())
            trend->grab().save(
                QString::fromStdString(pictureFolder + "/trend-" + std::to_string(baud) + ".png"));
        trend->close();
        pages->setCurrentIndex(zw::ParameterPage);
        runFor(WarmUpMs);
        result.idleCpuPercent = cpuPercentOver(seconds * 1000);
        pages->setCurrentIndex(zw::SelectPage);
    }
    std::filesystem::remove_all(dir);

    // The window of the simulator's clock that matches the measured one: after the warm-up. The
    // Parameter page sends no request, so the count ends with the Measure page.
    const auto polled = exchanges(sim);
    if (polled.empty()) {
        std::fprintf(stderr, "the program polled nothing at %d Bd\n", baud);
        std::exit(1);
    }
    const long from = polled.front().requestMs + WarmUpMs;
    const long to = from + seconds * 1000L;
    long count = 0;
    long answered = 0;
    double deviceMs = 0;
    double programMs = 0;
    for (std::size_t i = 0; i < polled.size(); ++i) {
        const Exchange& e = polled[i];
        if (e.requestMs < from || e.requestMs >= to) continue;
        ++count;
        if (e.answerMs < 0 || i + 1 == polled.size()) continue;
        ++answered;
        deviceMs += double(e.answerMs - e.requestMs);
        programMs += double(polled[i + 1].requestMs - e.answerMs);
    }
    result.valuesPerSecond = double(count) / seconds;
    result.deviceMs = answered ? deviceMs / double(answered) : 0;
    result.programMs = answered ? programMs / double(answered) : 0;
    return result;
}

} // namespace

int main(int argc, char* argv[])
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 4;
    const int trendSeconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : seconds;
    const std::string pictureFolder = argc > 3 ? argv[3] : "";

    std::vector<RateResult> results;
    for (int baud : {9600, 38400}) {
        results.push_back(measure(baud, seconds, trendSeconds, pictureFolder));
        const RateResult& r = results.back();
        std::printf("  %5d Bd: %.1f values/s of %.1f/s on the line, cpu %.1f %%, with the trend %.1f %%, "
                    "idle Parameter "
                    "page cpu %.2f %%\n",
                    r.baud, r.valuesPerSecond, r.limit, r.cpuPercent, r.trendCpuPercent, r.idleCpuPercent);
        std::printf("  %5d Bd: %.1f/s with the latency (%.2f ms); an exchange: %.2f ms request to answer in "
                    "the simulator, %.2f ms answer to next request in the program\n",
                    r.baud, 1000.0 / exchangeFloorMs(r.baud), exchangeFloorMs(r.baud), r.deviceMs,
                    r.programMs);
    }
    double cpu = 0;
    double trend = 0;
    double idle = 0;
    for (const auto& r : results) {
        cpu = std::max(cpu, r.cpuPercent);
        trend = std::max(trend, r.trendCpuPercent);
        idle = std::max(idle, r.idleCpuPercent);
    }
    std::printf("poll 9600: %.0f of %.0f/s, 38400: %.0f of %.0f/s, cpu %.1f%%, trend %.1f%%, idle %.2f%%\n",
                results[0].valuesPerSecond, results[0].limit, results[1].valuesPerSecond, results[1].limit,
                cpu, trend, idle);
    return 0;
}
