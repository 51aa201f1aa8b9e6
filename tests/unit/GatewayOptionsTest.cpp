// zw3185-gateway's command line and configuration file.

#include "gateway/GatewayOptions.h"

#include <gtest/gtest.h>

using namespace zw::gateway;

namespace {

// File reader handed to the parser. Only /etc/gw.conf yields text, with a comment line, a trailing
// comment, uneven blanks around commas and a blank line. Any other path yields nullopt, which the
// parser reports as "cannot read".
std::optional<std::string> configText(const std::string& path)
{
    if (path != "/etc/gw.conf") return std::nullopt;
    return "# plant hall 2\n"
           "port = /dev/serial/by-id/usb-X\n"
           "devices = 1, 2,5\n"
           "mqtt = broker.local:1883   # the plant's broker\n"
           "allow-commands = true\n"
           "ha-discovery = false\n"
           "\n"
           "interval = 50\n";
}

std::optional<GatewayOptions> parse(std::vector<std::string> args, std::string& error)
{
    return parseGatewayOptions(args, configText, error);
}

} // namespace

TEST(GatewayOptions, ConfigFileThenCommandLine)
{
    std::string error;
    // The file is read first and the command line overrides it: interval 0 replaces 50, and with
    // --scan the devices list ends empty. A bare --modbus port gets host 127.0.0.1.
    const auto o =
        parse({"--config", "/etc/gw.conf", "--interval", "0", "--modbus", "1502", "--scan"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->port, "/dev/serial/by-id/usb-X");
    EXPECT_TRUE(o->scan);
    EXPECT_TRUE(o->devices.empty());
    EXPECT_EQ(o->mqtt->host, "broker.local");
    EXPECT_EQ(o->mqtt->port, 1883);
    EXPECT_EQ(o->modbus->host, "127.0.0.1");
    EXPECT_EQ(o->modbus->port, 1502);
    EXPECT_TRUE(o->allowCommands);
    EXPECT_FALSE(o->haDiscovery);
    EXPECT_EQ(o->intervalMs, 0);

    // A repeated device number is dropped, keeping the first order, so 3,1,3 gives 3,1. A
    // HOST:PORT modbus value keeps its host, and topicPrefix defaults to zw3185.
    const auto plain = parse({"--devices", "3,1,3", "--modbus", "0.0.0.0:502", "--qos", "1"}, error);
    ASSERT_TRUE(plain) << error;
    EXPECT_EQ(plain->devices, (std::vector<int>{3, 1}));
    EXPECT_EQ(plain->modbus->host, "0.0.0.0");
    EXPECT_EQ(plain->qos, 1);
    EXPECT_EQ(plain->topicPrefix, "zw3185");
}

TEST(GatewayOptions, UsageErrors)
{
    // Each case must fail with an error containing the text. For example, 32 lies outside 0 ...
    // 31, a password is refused on the command line, qos allows only 0 or 1, baud only the listed
    // rates, and port only a device path.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--mqtt", "h:1"}, "--devices or --scan"},
        {{"--devices", "1"}, "--mqtt, --modbus"},
        {{"--devices", "1,32", "--modbus", "502"}, "0 ... 31"},
        {{"--devices", "1", "--mqtt", "h:1", "--mqtt-password", "secret"}, "never given on the command line"},
        {{"--devices", "1", "--mqtt", "h:1", "--mqtt-user", "u"}, "--mqtt-password-file"},
        {{"--devices", "1", "--mqtt", "h"}, "HOST:PORT"},
        {{"--devices", "1", "--modbus", "70000"}, "[HOST:]PORT"},
        {{"--devices", "1", "--mqtt", "h:1", "--topic-prefix", "a/#"}, "topic levels"},
        {{"--devices", "1", "--mqtt", "h:1", "--qos", "2"}, "0 or 1"},
        {{"--devices", "1", "--mqtt"}, "needs a value"},
        {{"--config", "/missing"}, "cannot read /missing"},
        {{"--devices", "1", "--modbus", "502", "--baud", "14400"}, "19200 or 38400, not 14400"},
        {{"--devices", "1", "--modbus", "502", "--port", "ttyUSB0"}, "a device path"},
    };
    for (const auto& [args, message] : cases) {
        std::string error;
        EXPECT_FALSE(parse(args, error));
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

TEST(GatewayOptions, ConfigLinesThatAreNoSetting)
{
    for (const char* text : {"mqtt-password = x\n", "scan = maybe\n", "config = /other\n", "port\n"}) {
        std::string error;
        EXPECT_FALSE(configArguments(text, error)) << text;
        EXPECT_NE(error.find("line 1"), std::string::npos) << error;
    }
}
