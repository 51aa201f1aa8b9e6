#pragma once

#include "link/LinkState.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zw {

inline constexpr const char* PortMapFileName = "ZW3185_ports.ini";

// The serial device behind "COMn".
struct ComDevice {
    std::string path;  // device path or network address; empty when the port map cannot be read
    std::string error; // then: the map's path and why
};

// The entry "COMn=/dev/..." of the port map in the program directory, else /dev/ttyS<n-1>. A
// stable /dev/serial/by-id/ path is the one to map; a device server on the network is mapped as
// "rfc2217://host:port" or "socket://host:port". An entry that names neither (empty, or a text
// that is no absolute path) is an error: the port the operator meant is not /dev/ttyS<n-1>.
ComDevice comDeviceOf(int comNumber, const std::string& programDir);

// The hint of the COM list: its design hint, the device COMn stands for, and the serial ports the
// system offers, so that the operator sees what to map.
std::string comPortHint(int comNumber, const std::string& programDir,
                        const std::vector<std::string>& systemPorts);

// The number of "COM1" ... "COM30"; nothing for any other name.
std::optional<int> comNumberOf(std::string_view name);

// The port a command line names ("COMn", a device path or a network address), its baud rate and
// parity, over the settings they replace; what it leaves out stays as the settings have it.
void applyPortOptions(PortSettings& settings, const std::optional<std::string>& port, std::optional<int> baud,
                      std::optional<int> parity);

// Why a command line's --port or --baud cannot be taken; nothing when it can.
std::optional<std::string> badPortOption(const std::string& port);
std::optional<std::string> badBaudOption(int baud);

// The map's entry for COMn in its text, blanks around it removed; nothing when it has none.
std::optional<std::string> comEntryOf(std::string_view mapText, int comNumber);

} // namespace zw
