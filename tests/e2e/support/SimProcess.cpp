#include "e2e/support/SimProcess.h"
#include "e2e/support/ProgramPaths.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sched.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace zw::e2e {

namespace {

// The simulator stands in for devices with processors of their own, which answer in time however
// busy the computer is; on a loaded test machine it would miss the device's answer times (150 ms
// for a bus scan probe, 500 ms for a connect) and fail tests for what no device does. As a
// real-time process it runs as soon as a command comes in, and costs nothing while it sleeps.
// Without the right to that (not root), a higher priority, or none.
void putAheadOfTheLoad(pid_t pid)
{
    sched_param param{};
    param.sched_priority = 1;
    if (::sched_setscheduler(pid, SCHED_RR, &param) != 0) ::setpriority(PRIO_PROCESS, pid, -10);
}

} // namespace

SimProcess::SimProcess(const std::vector<std::string>& arguments)
{
    static int counter = 0;
    traceFile_ =
        "/tmp/zw3185-e2e-trace-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".txt";
    std::vector<std::string> args{simPath(), "--trace", traceFile_};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int out[2];
    int in[2];
    if (::pipe(out) != 0 || ::pipe(in) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_addclose(&actions, in[1]);
    if (posix_spawn(&pid_, args[0].c_str(), &actions, nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("cannot start " + args[0]);
    posix_spawn_file_actions_destroy(&actions);
    putAheadOfTheLoad(pid_);
    ::close(out[1]);
    ::close(in[0]);
    control_ = in[1];

    // The first line of output names the pseudo-terminal, "pty /dev/pts/N", or the TCP port,
    // "tcp N".
    std::string line;
    char c;
    while (::read(out[0], &c, 1) == 1 && c != '\n') line += c;
    ::close(out[0]);
    if (line.rfind("pty ", 0) == 0)
        pty_ = line.substr(4);
    else if (line.rfind("tcp ", 0) == 0)
        tcpPort_ = std::stoi(line.substr(4));
    else
        throw std::runtime_error("zw3185-sim said: " + line);
}

SimProcess::~SimProcess()
{
    if (control_ >= 0) ::close(control_);
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    std::remove(traceFile_.c_str());
}

void SimProcess::control(const std::string& line)
{
    const std::string text = line + "\n";
    if (::write(control_, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        throw std::runtime_error("zw3185-sim takes no more control lines");
}

std::vector<std::string> SimProcess::trace() const
{
    std::vector<std::string> lines;
    std::ifstream file(traceFile_);
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> SimProcess::received() const
{
    std::vector<std::string> commands;
    for (const auto& line : trace()) {
        const auto rx = line.find(" RX ");
        if (rx != std::string::npos) commands.push_back(line.substr(rx + 4));
    }
    return commands;
}

bool SimProcess::receivedSince(std::size_t from, const std::string& command) const
{
    using namespace std::chrono_literals;
    for (auto deadline = std::chrono::steady_clock::now() + 20s;
         std::chrono::steady_clock::now() < deadline;) {
        const auto commands = received();
        if (commands.size() > from &&
            std::find(commands.begin() + from, commands.end(), command) != commands.end())
            return true;
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

} // namespace zw::e2e
