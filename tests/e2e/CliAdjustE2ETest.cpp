/*
 * Checks end to end that adjust writes CWT, LDW and LWT as counts, stores them with TDD1 and
 * prints what the device then holds. It also checks that a span under 2000 counts is refused
 * before anything is sent.
 */
#include "e2e/support/CliFixture.h"

#include <algorithm>

namespace zw {
namespace {

using e2e::Cli;

TEST_F(Cli, AdjustWritesStoresAndShowsWhatTheDeviceHolds)
{
    e2e::SimProcess sim({"--device", FastDevice});
    auto run = cli(sim, onFastDevice({"adjust", "--ldw", "0.05", "--lwt", "2.05", "--cwt", "50"}));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "LDW  0.05000 mV/V\nLWT  2.05000 mV/V\nCWT 50.000 %\n");
    const auto received = sim.received();
    // 0.05 mV/V is sent as 5000 counts and 2.05 as 205000. CWT goes just before LDW and LWT just
    // after it.
    const auto ldw = std::find(received.begin(), received.end(), "LDW5000;");
    ASSERT_NE(ldw, received.end());
    EXPECT_EQ(*(ldw - 1), "CWT50000;");
    EXPECT_EQ(*(ldw + 1), "LWT205000;");
    EXPECT_NE(std::find(ldw, received.end(), "TDD1;"), received.end());

    // Closer than 2000 counts: refused before anything is sent.
    run = cli(sim, onFastDevice({"adjust", "--ldw", "0.05", "--lwt", "0.06"}));
    EXPECT_EQ(run.exitCode, 5);
    EXPECT_NE(run.err.find("Error: |LWT - LDW| < 2000"), std::string::npos) << run.err;
    const auto after = sim.received();
    EXPECT_EQ(std::count(after.begin(), after.end(), "LDW5000;"), 1);
}

} // namespace
} // namespace zw
