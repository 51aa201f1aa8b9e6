#include "link/NetworkAddress.h"

#include <gtest/gtest.h>

namespace zw {
namespace {

TEST(NetworkAddressTest, BothFormsWithNamesAndAddresses)
{
    struct Case {
        const char* text;
        NetworkAddress::Kind kind;
        const char* host;
        int port;
        const char* hostPort;
    };
    const Case cases[] = {
        {"rfc2217://10.0.0.7:4001", NetworkAddress::Kind::Rfc2217, "10.0.0.7", 4001, "10.0.0.7:4001"},
        {"socket://scale-hall.local:1", NetworkAddress::Kind::Raw, "scale-hall.local", 1,
         "scale-hall.local:1"},
        {"rfc2217://[fe80::1]:65535", NetworkAddress::Kind::Rfc2217, "fe80::1", 65535, "[fe80::1]:65535"},
    };
    for (const auto& c : cases) {
        const auto address = parseNetworkAddress(c.text);
        ASSERT_TRUE(address) << c.text;
        EXPECT_EQ(address->kind, c.kind) << c.text;
        EXPECT_EQ(address->host, c.host);
        EXPECT_EQ(address->port, c.port);
        EXPECT_EQ(address->hostPort(), c.hostPort);
    }
}

TEST(NetworkAddressTest, AnythingElseIsNoNetworkAddress)
{
    // Rejected here: other or uppercase schemes, a missing host or port, port 0 or 65536, a
    // leading zero or non-digit in the port, an unbracketed, unclosed or empty IPv6 host, and a
    // path.
    for (const char* text :
         {"/dev/ttyUSB0", "COM3", "tcp://host:4001", "rfc2217://host", "rfc2217://:4001", "socket://host:0",
          "socket://host:65536", "socket://host:04001", "socket://host:40x1", "rfc2217://fe80::1:4001",
          "rfc2217://[fe80::1:4001", "rfc2217://[]:4001", "socket://host/x:4001", "RFC2217://host:4001"})
        EXPECT_FALSE(parseNetworkAddress(text)) << text;
}

} // namespace
} // namespace zw
