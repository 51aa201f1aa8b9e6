#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zw {

inline constexpr const char* PortMapFileName = "ZW3185_ports.ini";

// The serial device behind "COMn": the entry "COMn=/dev/..." of the port map in the program
// directory, else /dev/ttyS<n-1>. A stable /dev/serial/by-id/ path is the one to map.
std::string comDevicePath(int comNumber, const std::string& programDir);

// The hint of the COM list: its design hint, the device COMn stands for, and the serial ports the
// system offers, so that the operator sees what to map.
std::string comPortHint(int comNumber, const std::string& programDir,
                        const std::vector<std::string>& systemPorts);

// The map's entry for COMn in its text; empty when it has none.
std::string comEntryOf(std::string_view mapText, int comNumber);

} // namespace zw
