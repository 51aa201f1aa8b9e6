// zw3185-gateway's throughput, CPU and delay: four simulated devices at 38400 Bd, a real broker on
// loopback and a subscriber counting the state messages. The rate is set against zw3185-cli measure
// polling the same bus in the same run; then 100 Modbus TCP clients read the registers at 10 Hz each
// while the rate is measured again.
//
// The delay runs from the moment the simulator has sent an answer's last byte (--answer-times: wall
// clock, microseconds) to the moment the subscriber has the state message (wall clock at receipt).
// A message is matched to its answer by the gateway's own time stamp in it: the answer is the last
// one sent before the end of the millisecond the gateway stamped (one exchange takes some 6 ms, so
// only one answer can be in that window).

#include "e2e/support/BrokerProcess.h"
#include "e2e/support/MqttWatcher.h"
#include "e2e/support/ProgramPaths.h"
#include "e2e/support/RunProgram.h"
#include "e2e/support/SimProcess.h"

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <regex>
#include <sstream>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace zw::e2e;
using namespace std::chrono;

namespace {

constexpr int MeasureSeconds = 20;

std::string loadAverage()
{
    std::string line;
    std::getline(std::ifstream("/proc/loadavg"), line);
    return line.substr(0, line.find(' ', line.find(' ', line.find(' ') + 1) + 1));
}

double cpuSeconds(int pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i == 14 || i == 15) ticks += std::stol(field);
    return double(ticks) / double(::sysconf(_SC_CLK_TCK));
}

// Seconds since 1970 of an ISO 8601 time stamp with milliseconds and offset, in microseconds.
std::int64_t isoMicros(const std::string& iso)
{
    std::tm t{};
    int ms = 0, offH = 0, offM = 0;
    char sign = '+';
    std::sscanf(iso.c_str(), "%d-%d-%dT%d:%d:%d.%d%c%d:%d", &t.tm_year, &t.tm_mon, &t.tm_mday, &t.tm_hour,
                &t.tm_min, &t.tm_sec, &ms, &sign, &offH, &offM);
    t.tm_year -= 1900;
    t.tm_mon -= 1;
    const std::int64_t offset = (offH * 60 + offM) * 60 * (sign == '-' ? -1 : 1);
    return (std::int64_t(::timegm(&t)) - offset) * 1'000'000 + ms * 1000;
}

// A client that reads the ten input registers of its unit ten times a second.
void modbusClients(int port, int count, std::atomic<bool>& stop, std::atomic<long>& answers)
{
    std::vector<pollfd> fds;
    for (int i = 0; i < count; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<std::uint16_t>(port));
        if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) fds.push_back({fd, POLLIN, 0});
    }
    auto due = steady_clock::now();
    std::uint16_t transaction = 0;
    while (!stop) {
        if (steady_clock::now() >= due) {
            for (std::size_t i = 0; i < fds.size(); ++i) {
                ++transaction;
                const unsigned char request[] = {static_cast<unsigned char>(transaction >> 8),
                                                 static_cast<unsigned char>(transaction),
                                                 0,
                                                 0,
                                                 0,
                                                 6,
                                                 static_cast<unsigned char>(1 + i % 4),
                                                 4,
                                                 0,
                                                 0,
                                                 0,
                                                 10};
                [[maybe_unused]] const auto sent = ::send(fds[i].fd, request, sizeof request, MSG_NOSIGNAL);
            }
            due += milliseconds(100);
        }
        const int wait = static_cast<int>(duration_cast<milliseconds>(due - steady_clock::now()).count());
        if (::poll(fds.data(), fds.size(), std::max(wait, 0)) <= 0) continue;
        for (pollfd& p : fds) {
            if (!(p.revents & POLLIN)) continue;
            char buffer[512];
            const ssize_t n = ::recv(p.fd, buffer, sizeof buffer, 0);
            answers += n / 29; // a whole answer of ten registers is 29 bytes
        }
    }
    for (pollfd& p : fds) ::close(p.fd);
}

struct Window {
    double valuesPerSecond;
    double cpuPercent;
    std::size_t from, to; // the messages of the window
};

Window measure(const MqttWatcher& watcher, int pid)
{
    const std::size_t from = watcher.count();
    const double cpu = cpuSeconds(pid);
    const auto start = steady_clock::now();
    std::this_thread::sleep_for(seconds(MeasureSeconds));
    const double seconds = duration<double>(steady_clock::now() - start).count();
    const std::size_t to = watcher.count();
    return {double(to - from) / seconds, 100.0 * (cpuSeconds(pid) - cpu) / seconds, from, to};
}

} // namespace

int main()
{
    // The programs started below inherit nothing unwritten.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const auto dir =
        std::filesystem::temp_directory_path() / ("zw3185-bench-gateway-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string answerTimes = (dir / "answer-times.txt").string();
    std::printf("load average at start: %s\n", loadAverage().c_str());

    SimProcess sim({"--answer-times", answerTimes, "--device", "1,baud=38400", "--device",
                    "2,baud=38400,idn=ZW3185,0022222,P73", "--device", "3,baud=38400,idn=ZW3185,0033333,P73",
                    "--device", "4,baud=38400,idn=ZW3185,0044444,P73"});

    // zw3185-cli polling one device as fast as it goes: the rate from its first to its last value.
    const ProgramRun cli = runProgram(cliPath(),
                                      {"--port", sim.ptyPath(), "--baud", "38400", "--address", "1",
                                       "measure", "--interval", "1", "--count", "3000", "--csv"},
                                      dir.string());
    std::vector<std::string> stamps;
    std::istringstream lines(cli.out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0])))
            stamps.push_back(line.substr(0, line.find(',')));
    if (stamps.size() < 2) {
        std::fprintf(stderr, "zw3185-cli measured nothing: %s\n", cli.err.c_str());
        return 1;
    }
    const double cliRate =
        double(stamps.size() - 1) * 1e6 / double(isoMicros(stamps.back()) - isoMicros(stamps.front()));
    std::printf("zw3185-cli measure, one device:   %7.1f values/s\n", cliRate);

    BrokerProcess broker;
    MqttWatcher watcher(broker.port(), "zw3185/+/state");
    const int modbusPort = freeLoopbackPort();
    StartedProgram gateway(gatewayPath(),
                           {"--port", sim.ptyPath(), "--baud", "38400", "--devices", "1,2,3,4", "--mqtt",
                            broker.address(), "--modbus", std::to_string(modbusPort)},
                           dir.string());
    for (const char* serial : {"12345", "22222", "33333", "44444"})
        if (watcher.waitFor(std::string("zw3185/") + serial + "/state", "").topic.empty()) {
            std::fprintf(stderr, "no values of %s\n", serial);
            return 1;
        }

    const Window plain = measure(watcher, gateway.pid());
    std::printf("zw3185-gateway, four devices:     %7.1f values/s  (%.2f of zw3185-cli's, goal >= 0.95)\n",
                plain.valuesPerSecond, plain.valuesPerSecond / cliRate);
    std::printf("zw3185-gateway CPU:               %7.2f %% of a core (goal < 3 %%)\n", plain.cpuPercent);

    // The delay of each message of the window.
    std::vector<std::int64_t> sent;
    std::ifstream times(answerTimes);
    for (std::string line; std::getline(times, line);)
        sent.push_back(std::stoll(line.substr(0, line.find(' '))));
    const auto messages = watcher.messages();
    const std::regex stampPattern(R"re("time":"([^"]+)")re");
    std::vector<double> delays;
    for (std::size_t i = plain.from; i < plain.to; ++i) {
        std::smatch m;
        if (!std::regex_search(messages[i].payload, m, stampPattern)) continue;
        const std::int64_t endOfStampedMs = isoMicros(m[1]) + 1000;
        const auto after = std::lower_bound(sent.begin(), sent.end(), endOfStampedMs);
        if (after == sent.begin()) continue;
        const std::int64_t received =
            duration_cast<microseconds>(messages[i].wallAt.time_since_epoch()).count();
        delays.push_back((received - *(after - 1)) / 1000.0);
    }
    std::sort(delays.begin(), delays.end());
    if (!delays.empty())
        std::printf(
            "answer to subscriber (%zu values): p50 %.2f ms, p99 %.2f ms (goal < 20 ms), max %.2f ms\n",
            delays.size(), delays[delays.size() / 2], delays[delays.size() * 99 / 100], delays.back());

    std::atomic<bool> stop{false};
    std::atomic<long> answers{0};
    std::thread clients(modbusClients, modbusPort, 100, std::ref(stop), std::ref(answers));
    const Window busy = measure(watcher, gateway.pid());
    stop = true;
    clients.join();
    std::printf("with 100 Modbus clients at 10 Hz: %7.1f values/s  (%.3f of the rate without, goal >= 0.95), "
                "%.0f Modbus answers/s, gateway CPU %.2f %%\n",
                busy.valuesPerSecond, busy.valuesPerSecond / plain.valuesPerSecond,
                answers / double(MeasureSeconds), busy.cpuPercent);

    gateway.signal(SIGTERM);
    const ProgramRun end = gateway.wait();
    std::printf("load average at end: %s; gateway exit status %d\n", loadAverage().c_str(), end.exitCode);
    std::filesystem::remove_all(dir);
    return 0;
}
