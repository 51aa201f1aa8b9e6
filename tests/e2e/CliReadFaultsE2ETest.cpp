// zw3185-cli when a parameter read is cut short: the device falls silent, or the tool is killed.
// Whatever happens, a good file on disk stays good.

#include "e2e/support/CliFixture.h"
#include "e2e/support/ProgramPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <random>
#include <thread>

namespace zw {
namespace {

using e2e::Cli;
using namespace std::chrono_literals;

const std::vector<std::string> ReadParams = Cli::onFastDevice({"read-params", "set.par"});

// A parameter file as the tool writes it: 173 lines, the last one its end line.
bool isCompleteParameterFile(const std::string& text)
{
    return std::count(text.begin(), text.end(), '\n') == 173 &&
           text.ends_with("[173 END File ZW3185-Panel :  ZW3185_Panel  V1.0.8]\r\n");
}

TEST_F(Cli, ReadThatTimedOutWritesNothing)
{
    e2e::SimProcess sim({"--device", Cli::FastDevice});
    ASSERT_EQ(cli(sim, ReadParams).exitCode, 0);
    const std::string good = e2e::fileContent((dir / "set.par").string());

    const auto before = sim.received().size();
    e2e::StartedProgram reading(e2e::cliPath(), Cli::onPort(sim, ReadParams), dir.string());
    ASSERT_TRUE(sim.receivedSince(before, "NOV?;")) << "the read never began";
    // The device falls silent until the tool has given up waiting, then answers again.
    ::kill(sim.pid(), SIGSTOP);
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (reading.errorSoFar().find("time out") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    ::kill(sim.pid(), SIGCONT);
    EXPECT_NE(reading.errorSoFar().find("time out"), std::string::npos) << "the tool never gave up waiting";
    const auto run = reading.wait();
    EXPECT_EQ(run.exitCode, 3) << run.err;
    EXPECT_EQ(e2e::fileContent((dir / "set.par").string()), good);
}

// Killed at any moment of the read, the tool leaves the file it had: either the old one or, when
// the kill came after the write, the whole new one. Four devices in parallel keep the time down.
TEST_F(Cli, KilledReadNeverDamagesTheFile)
{
    constexpr int Lanes = 4, Rounds = 5;
    std::vector<std::unique_ptr<e2e::SimProcess>> sims;
    std::vector<std::filesystem::path> dirs;
    for (int lane = 0; lane < Lanes; ++lane) {
        sims.push_back(
            std::make_unique<e2e::SimProcess>(std::vector<std::string>{"--device", Cli::FastDevice}));
        dirs.push_back(dir / std::to_string(lane));
        std::filesystem::create_directories(dirs.back());
    }
    // The first read makes the good file and tells how long a read takes until its write.
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::unique_ptr<e2e::StartedProgram>> runs;
    for (int lane = 0; lane < Lanes; ++lane)
        runs.push_back(std::make_unique<e2e::StartedProgram>(
            e2e::cliPath(), Cli::onPort(*sims[lane], ReadParams), dirs[lane].string()));
    while (!std::filesystem::exists(dirs[0] / "set.par") && std::chrono::steady_clock::now() - start < 30s)
        std::this_thread::sleep_for(5ms);
    const auto untilWrite =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    std::vector<std::string> good;
    for (int lane = 0; lane < Lanes; ++lane) {
        ASSERT_EQ(runs[lane]->wait().exitCode, 0);
        good.push_back(e2e::fileContent((dirs[lane] / "set.par").string()));
    }

    std::mt19937 random(20261213);
    std::uniform_int_distribution<long> delay(0, untilWrite.count() + 100);
    for (int round = 0; round < Rounds; ++round) {
        std::vector<std::pair<long, int>> kills;
        runs.clear();
        for (int lane = 0; lane < Lanes; ++lane) {
            runs.push_back(std::make_unique<e2e::StartedProgram>(
                e2e::cliPath(), Cli::onPort(*sims[lane], ReadParams), dirs[lane].string()));
            kills.emplace_back(delay(random), lane);
        }
        const auto started = std::chrono::steady_clock::now();
        std::sort(kills.begin(), kills.end());
        for (const auto& [ms, lane] : kills) {
            std::this_thread::sleep_until(started + std::chrono::milliseconds(ms));
            runs[lane]->signal(SIGKILL);
        }
        for (int lane = 0; lane < Lanes; ++lane) {
            runs[lane]->wait();
            const std::string now = e2e::fileContent((dirs[lane] / "set.par").string());
            EXPECT_TRUE(now == good[lane] || isCompleteParameterFile(now))
                << "round " << round << ", lane " << lane;
            if (isCompleteParameterFile(now)) good[lane] = now;
        }
    }
}

} // namespace
} // namespace zw
