// zw3185-cli against a device that starts to misbehave in the middle of a parameter read: noise
// instead of answers, answers far too late, the line gone. Each run ends by itself within its
// time-outs, with the link-lost status, and the good file on disk stays as it was.

#include "e2e/support/CliFixture.h"
#include "e2e/support/ProgramPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

namespace zw {
namespace {

using e2e::Cli;
using namespace std::chrono_literals;

const std::vector<std::string> ReadParams = Cli::onFastDevice({"read-params", "set.par"});

TEST_F(Cli, DeviceGoingWrongMidReadEndsTheReadAndKeepsTheFile)
{
    const struct {
        const char* control;
        const char* expected; // in the tool's message
    } faults[] = {{"fault garbage", "the read was incomplete"},
                  {"latency 3000", "the read was incomplete"},
                  {"fault silence", "the read was incomplete"}};
    for (const auto& fault : faults) {
        e2e::SimProcess sim({"--device", Cli::FastDevice});
        ASSERT_EQ(cli(sim, ReadParams).exitCode, 0);
        const std::string good = readFile("set.par");

        const auto before = sim.received().size();
        const auto started = std::chrono::steady_clock::now();
        e2e::StartedProgram reading(e2e::cliPath(), Cli::onPort(sim, ReadParams), dir.string());
        ASSERT_TRUE(sim.receivedSince(before, "NOV?;")) << "the read never began";
        sim.control(fault.control);
        const auto run = reading.wait();
        const auto took = std::chrono::steady_clock::now() - started;
        EXPECT_EQ(run.exitCode, 3) << fault.control << "\n" << run.err;
        EXPECT_NE(run.err.find(fault.expected), std::string::npos) << fault.control << "\n" << run.err;
        // A few time-outs of 2.4 s each end the link; a read of the whole set never starts over.
        EXPECT_LT(took, 60s) << fault.control;
        EXPECT_EQ(readFile("set.par"), good) << fault.control;
    }
}

// The simulator ends in the middle of the read: the pseudo-terminal closes under the tool, which
// ends at once with one message naming the port, and writes nothing.
TEST_F(Cli, PortClosedUnderTheReadEndsItWithOneMessage)
{
    std::optional<e2e::SimProcess> sim(std::in_place, std::vector<std::string>{"--device", Cli::FastDevice});
    ASSERT_EQ(cli(*sim, ReadParams).exitCode, 0);
    const std::string good = readFile("set.par");
    const auto before = sim->received().size();
    const auto started = std::chrono::steady_clock::now();
    e2e::StartedProgram reading(e2e::cliPath(), Cli::onPort(*sim, ReadParams), dir.string());
    ASSERT_TRUE(sim->receivedSince(before, "NOV?;")) << "the read never began";
    sim.reset();
    const auto run = reading.wait();
    EXPECT_EQ(run.exitCode, 3) << run.err;
    EXPECT_LT(std::chrono::steady_clock::now() - started, 30s);
    const auto gone = run.err.find("gone");
    EXPECT_NE(gone, std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("gone", gone + 1), std::string::npos) << run.err;
    EXPECT_EQ(readFile("set.par"), good);
}

} // namespace
} // namespace zw
