// zw3185-cli as a script runs it, against zw3185-sim on a pseudo-terminal.

#include "e2e/support/CliFixture.h"

#include <algorithm>

namespace zw {
namespace {

using e2e::Cli;

TEST_F(Cli, ScanFindsTheDevicesAndSelectsTheHighest)
{
    e2e::SimProcess sim({"--device", "3", "--device", "17,idn=ZW3185,0000017,P73"});
    const auto run = cli(sim, {"scan"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("  ADR  3    OK"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("  ADR 17    OK"), std::string::npos);
    EXPECT_NE(run.out.find("  ADR 16   ----"), std::string::npos);
    EXPECT_NE(run.out.find("selected: address 17, ZW3185,0000017,P73"), std::string::npos);
    // The selected device got its own output format back and stored it.
    const auto received = sim.received();
    ASSERT_GE(received.size(), 2u);
    EXPECT_EQ(received[received.size() - 1], "TDD1;");
    EXPECT_EQ(received[received.size() - 2].rfind("COF", 0), 0u);
}

TEST_F(Cli, ParameterFileRoundTripShowsNoDifference)
{
    e2e::SimProcess sim({"--device", "1"});
    auto run = cli(sim, {"--address", "1", "read-params", "line.par", "--headline", "line 1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_TRUE(std::filesystem::exists(dir / "line.par"));
    run = cli(sim, {"--address", "1", "write-params", "line.par"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
}

TEST_F(Cli, TerminalProtectionsHold)
{
    e2e::SimProcess sim({"--device", "1"});
    const auto run = cli(sim, {"--address", "1", "send", "bdr9600"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "3,1\n");
    const auto received = sim.received();
    EXPECT_NE(std::find(received.begin(), received.end(), "BDR?;"), received.end());
    EXPECT_EQ(std::find(received.begin(), received.end(), "bdr9600;"), received.end());
}

TEST_F(Cli, MissingDeviceEndsWithStatusThree)
{
    e2e::SimProcess sim({"--device", "1"});
    const auto run = cli(sim, {"--address", "9", "identify"});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.err.find("no device answers at address 9"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

TEST_F(Cli, UsageErrorsEndWithStatusTwo)
{
    const auto run = e2e::runProgram(ZW3185_CLI_PATH, {"frobnicate"}, dir.string());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("unknown command frobnicate"), std::string::npos);
}

} // namespace
} // namespace zw
