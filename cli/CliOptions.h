#pragma once

#include "cli/MeasuredLine.h"

#include <optional>
#include <string>
#include <vector>

namespace zw::cli {

// What the command line asks for. Port, baud, parity and address default to the setup file and
// the port map of the current directory, as the window would use them.
struct CliOptions {
    std::optional<std::string> port; // "COMn", a device path or a network address
    std::optional<int> baud;
    std::optional<int> parity; // 0 none, 1 even
    std::optional<int> address;
    std::string command; // scan, identify, ..., print-params, adjust, alibi, backup, restore
    std::vector<std::string> arguments;
    bool broadcast = false;       // scan --broadcast
    std::string headline;         // read-params, record, print-params and alibi print --headline
    std::string pdf;              // print-params --pdf: the file, empty for standard output
    bool legalForTradeOk = false; // write-params and restore --legal-for-trade-ok
    bool overwrite = false;       // record --overwrite: an existing file may be replaced
    std::optional<int> count;     // measure (1 when not given, endless with --interval) and record --count
    std::optional<int> interval;  // record and measure --interval, in ms
    OutputFormat format = OutputFormat::Text; // --json, and --csv for measure
    std::string ldw, lwt;                     // adjust --ldw, --lwt: mV/V as typed on the Adjust sub-page
    std::string cwt;                          // adjust --cwt: percent, empty keeps the device's
    bool help = false;
};

// Parses argv (without the program name). On a usage error returns nothing and sets error.
std::optional<CliOptions> parseCliOptions(const std::vector<std::string>& args, std::string& error);

// The text of --help.
const char* cliUsage();

} // namespace zw::cli
