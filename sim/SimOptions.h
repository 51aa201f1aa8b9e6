#pragma once

#include "sim/Device.h"
#include "sim/LoadSignal.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zw::sim {

extern const char* const Usage;

// The command line of zw3185-sim.
struct SimOptions {
    std::string linkPath;        // empty: no symbolic link
    std::string tracePath;       // empty: no trace
    std::string answerTimesPath; // empty: none; else the wall-clock time of every answer sent
    std::vector<DeviceConfig> devices;
    int latencyMs = 2;
    // A slow swing over half the scale, so that a demonstration shows a changing weight.
    LoadSignal load = LoadSignal::wave(LoadSignal::Shape::Sine, 10000, 160000, 20000);
    std::optional<Stall> stall;      // every device answers late once
    std::optional<int> printRecords; // the print memory filled with this many records
    std::optional<int> tcpPort;      // serve on this TCP port (0: any free one) instead of a pty
    // On the TCP port: the address listened on. Loopback unless asked otherwise: a simulator has no
    // business being reachable from the network.
    std::string bindAddress = "127.0.0.1";
    bool rfc2217 = false;         // on the TCP port: Telnet with the com port option
    std::optional<int> dropAfter; // on the TCP port: close the connection after this many answers
    bool help = false;
};

// nullopt, with error set, for a command line that cannot be served.
std::optional<SimOptions> parseOptions(const std::vector<std::string>& args, std::string& error);
// "ADR[,baud=B][,parity=none|even][,silent=N][,idn=TEXT]"; idn comes last because the text holds commas.
std::optional<DeviceConfig> parseDeviceRule(std::string_view rule);
// "AFTER_N_ANSWERS:MS".
std::optional<Stall> parseStall(std::string_view rule);

} // namespace zw::sim
