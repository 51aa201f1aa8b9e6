#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zw::gateway {

struct HostPort {
    std::string host;
    int port = 0;
};

// What zw3185-gateway is told, by its configuration file and its command line (the command line
// wins). Without them the port is the window's default: COM1, 9600 Bd, even parity.
struct GatewayOptions {
    std::optional<std::string> port; // "COMn", a device path or a network address
    std::optional<int> baud;
    std::optional<int> parity; // 0 none, 1 even
    std::vector<int> devices;  // bus addresses; empty with scan
    bool scan = false;
    std::optional<HostPort> mqtt;
    std::string mqttUser;
    std::string mqttPasswordFile;
    std::string mqttCa;
    std::string topicPrefix = "zw3185";
    int qos = 0;
    bool haDiscovery = false;
    std::optional<HostPort> modbus;
    bool allowCommands = false;
    int intervalMs = 0;
    bool help = false;
};

// The options of a command line (without the program name), after those of the configuration file
// it names with --config (read by readFile; nothing when it cannot be read). Nothing, with error
// set, on a usage error.
using FileReader = std::optional<std::string> (*)(const std::string& path);
std::optional<GatewayOptions> parseGatewayOptions(const std::vector<std::string>& args, FileReader readFile,
                                                  std::string& error);

// The lines of a configuration file as command-line arguments: "key = value" becomes "--key value",
// a key alone or "key = true" the flag "--key", "key = false" nothing; "#" starts a comment.
// Nothing, with error set, for a line that is none of these.
std::optional<std::vector<std::string>> configArguments(const std::string& text, std::string& error);

const char* gatewayUsage();

} // namespace zw::gateway
