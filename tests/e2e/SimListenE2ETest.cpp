// Where zw3185-sim --tcp listens, as the system's socket table shows it: on loopback unless told
// otherwise, so that a simulator started for a test or a demonstration is not open to the network.

#include "e2e/support/SimProcess.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace zw {
namespace {

// The local address (hexadecimal, as the table writes it) of the socket listening on port, from
// /proc/net/tcp or /proc/net/tcp6; "" when none listens there.
std::string listeningAddress(const std::string& table, int port)
{
    char portHex[8];
    std::snprintf(portHex, sizeof portHex, "%04X", port);
    std::ifstream file(table);
    std::string line;
    std::getline(file, line); // the column names
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state;
        fields >> slot >> local >> remote >> state;
        const auto colon = local.find(':');
        if (state == "0A" && local.substr(colon + 1) == portHex) return local.substr(0, colon);
    }
    return "";
}

TEST(SimListen, TcpListensOnLoopbackUnlessAnAddressIsGiven)
{
    const struct {
        std::vector<std::string> bind;
        const char* table;
        const char* address;
    } cases[] = {
        {{}, "/proc/net/tcp", "0100007F"},
        {{"--bind", "0.0.0.0"}, "/proc/net/tcp", "00000000"},
        {{"--bind", "::1"}, "/proc/net/tcp6", "00000000000000000000000001000000"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"--tcp", "0"};
        args.insert(args.end(), c.bind.begin(), c.bind.end());
        e2e::SimProcess sim(args);
        ASSERT_NE(sim.tcpPort(), 0);
        EXPECT_EQ(listeningAddress(c.table, sim.tcpPort()), c.address) << (c.bind.empty() ? "" : c.bind[1]);
    }
}

} // namespace
} // namespace zw
