/*
 * Parses the simulator's command line into SimOptions and holds the usage text. parseOptions walks
 * the arguments once. The flags --help and --rfc2217 take no value. Every other argument must be
 * listed in ValuedOptions, and it consumes the next argument as its value. Each value is
 * range-checked, and device and stall rules go to parseDeviceRule and parseStall. After the loop
 * it rejects combinations that need or exclude --tcp, and adds one default device when none was
 * given. Repeating a single-valued option overwrites the earlier value, while each --device adds
 * another device.
 */
#include "sim/SimOptions.h"

#include "sim/CommandParser.h"

#include <algorithm>
#include <arpa/inet.h>
#include <array>

namespace zw::sim {

const char* const Usage =
    "usage: zw3185-sim [--link PATH] [--device DEV]... [--trace FILE] [--answer-times FILE] [--latency MS]\n"
    "                  [--load SIGNAL] [--stall N:MS] [--print-records N]\n"
    "                  [--tcp PORT [--bind ADDRESS] [--rfc2217] [--drop-after N]]\n"
    "\n"
    "Serves simulated ZW3185 devices on a pseudo-terminal. The first line of output is\n"
    "\"pty <path of the terminal>\". Runs until SIGINT or SIGTERM.\n"
    "With --tcp they are served on a TCP port instead, as behind a serial device server,\n"
    "and the first line is \"tcp <port>\".\n"
    "While it runs, lines on standard input act on every device: \"load SIGNAL\" puts a new\n"
    "bridge signal on (the forms of --load), as weights put on or taken off the scale;\n"
    "\"fault none|silence|garbage|corrupt\" changes how answers go out (nothing, noise, the\n"
    "first byte flipped), of the device at ADR alone with \"fault KIND ADR\"; \"latency MS\"\n"
    "delays every answer by MS more. With --rfc2217,\n"
    "\"break\" and \"line-error\" report a line break or a framing error to the client.\n"
    "\n"
    "  --link PATH    make PATH a symbolic link to the terminal (an existing link is replaced)\n"
    "  --device DEV   add a device: ADR[,baud=B][,parity=none|even][,silent=N][,idn=TEXT]\n"
    "                 (idn last, its text may hold commas; silent=N: the device answers\n"
    "                 nothing after N answers); without any: one device\n"
    "                 1,baud=9600,parity=even,idn=ZW3185,0012345,P73\n"
    "  --trace FILE   write every received command (RX) and answer (TX) with the\n"
    "                 milliseconds since start\n"
    "  --answer-times FILE\n"
    "                 write the wall-clock time (microseconds since 1970) at which\n"
    "                 each answer has gone out, with the answer: to measure the delay\n"
    "                 of a program that passes the values on\n"
    "  --latency MS   processing time before an answer starts (default 2)\n"
    "  --load SIGNAL    bridge signal in counts (100000 = 1 mV/V): a number, or\n"
    "                 sine:MIN:MAX:PERIOD_MS, ramp:MIN:MAX:PERIOD_MS, square:MIN:MAX:PERIOD_MS\n"
    "                 (default sine:10000:160000:20000)\n"
    "  --stall N:MS   after N answers a device answers once MS milliseconds late\n"
    "  --print-records N\n"
    "                 fill the print memory with N records (0 ... 8000, print numbers 1 ... N,\n"
    "                 varied weights, units and decimals) instead of the forty a device\n"
    "                 has at start\n"
    "  --tcp PORT     serve on TCP port PORT of 127.0.0.1 (0: a free one), one client at\n"
    "                 a time; raw, the line runs at the first device's rate\n"
    "  --bind ADDRESS on the TCP port listen on ADDRESS instead of 127.0.0.1: an IPv4 or\n"
    "                 IPv6 address of the host, 0.0.0.0 or :: for all of them\n"
    "  --rfc2217      on the TCP port speak Telnet with the com port option: the client\n"
    "                 sets baud rate and parity, 0xFF in data is doubled\n"
    "  --drop-after N on the TCP port close the connection after N answers, once (a\n"
    "                 device server that loses its network)\n"
    "  --help         show this text\n";

namespace {

// An option that takes a value must be listed here, or parseOptions rejects it as unknown before
// reaching its branch.
constexpr std::array<std::string_view, 11> ValuedOptions = {
    "--answer-times", "--link", "--trace", "--device", "--latency", "--load",
    "--stall", "--print-records", "--tcp", "--bind", "--drop-after"};

bool isIpAddress(const std::string& text)
{
    // in6_addr is large enough for either family, so one buffer serves both calls. inet_pton
    // returns 1 only for a valid literal of that family, so host names are refused.
    in6_addr address{};
    return ::inet_pton(AF_INET, text.c_str(), &address) == 1 ||
           ::inet_pton(AF_INET6, text.c_str(), &address) == 1;
}

std::optional<int> numberIn(const std::string& text, long long min, long long max)
{
    const auto n = parseInteger(text);
    // The range is checked on the long long before narrowing, so the cast cannot overflow for the
    // bounds passed in.
    if (!n || *n < min || *n > max) return std::nullopt;
    return static_cast<int>(*n);
}

} // namespace

std::optional<DeviceConfig> parseDeviceRule(std::string_view rule)
{
    DeviceConfig config;
    std::size_t comma = rule.find(',');
    auto address = parseInteger(rule.substr(0, comma));
    // Device addresses run from 0 to 31. The text before the first comma must be the whole
    // address.
    if (!address || *address < 0 || *address > 31) return std::nullopt;
    config.address = static_cast<int>(*address);
    // Each pass drops the item just handled together with its comma. Trace "5,baud=19200,idn=A,B":
    // the address is 5, then the rule becomes "baud=19200,idn=A,B" and the item is "baud=19200",
    // then the rule becomes "idn=A,B".
    while (comma != std::string_view::npos) {
        rule.remove_prefix(comma + 1);
        // idn is tested before the rule is split at the next comma, so its text keeps its commas
        // and anything after it belongs to the text.
        if (rule.starts_with("idn=")) {
            config.idn = std::string(rule.substr(4));
            break;
        }
        comma = rule.find(',');
        std::string_view item = rule.substr(0, comma);
        if (item.starts_with("baud=")) {
            auto baud = parseInteger(item.substr(5));
            // Only a rate listed in BaudRates passes. Any other number refuses the whole rule.
            if (!baud || std::find(BaudRates.begin(), BaudRates.end(), *baud) == BaudRates.end())
                return std::nullopt;
            config.baud = static_cast<int>(*baud);
        } else if (item.starts_with("silent=")) {
            auto answers = parseInteger(item.substr(7));
            if (!answers || *answers < 0 || *answers > 1000000) return std::nullopt;
            config.silentAfter = static_cast<int>(*answers);
        } else if (item == "parity=none") {
            config.parity = Parity::None;
        } else if (item == "parity=even") {
            config.parity = Parity::Even;
        } else {
            // An unknown key, a parity other than none or even, or an empty item (as after a
            // trailing comma in "5,") refuses the whole rule.
            return std::nullopt;
        }
    }
    return config;
}

std::optional<Stall> parseStall(std::string_view rule)
{
    const std::size_t colon = rule.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const auto after = parseInteger(rule.substr(0, colon));
    const auto ms = parseInteger(rule.substr(colon + 1));
    // The answer count has no upper bound; the delay is limited to a minute.
    if (!after || !ms || *after < 0 || *ms < 0 || *ms > 60000) return std::nullopt;
    return Stall{static_cast<int>(*after), static_cast<int>(*ms)};
}

std::optional<SimOptions> parseOptions(const std::vector<std::string>& args, std::string& error)
{
    SimOptions options;
    // Tracked on its own, because bindAddress always holds a default and so cannot show whether
    // --bind was given.
    bool bound = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (option == "--help") {
            // Only recorded: the loop goes on, so a bad argument after --help still fails, and
            // main looks at help only after a successful parse.
            options.help = true;
            continue;
        }
        if (option == "--rfc2217") {
            options.rfc2217 = true;
            continue;
        }
        if (std::find(ValuedOptions.begin(), ValuedOptions.end(), option) == ValuedOptions.end()) {
            error = "unknown argument " + option;
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = option + " needs a value";
            return std::nullopt;
        }
        // The pre-increment consumes the value, so a value that looks like an option, as in
        // "--link --help", is taken as the path.
        const std::string& value = args[++i];
        if (option == "--link") {
            options.linkPath = value;
        } else if (option == "--trace") {
            options.tracePath = value;
        } else if (option == "--answer-times") {
            options.answerTimesPath = value;
        } else if (option == "--device") {
            auto config = parseDeviceRule(value);
            if (!config) {
                error = "bad device " + value;
                return std::nullopt;
            }
            options.devices.push_back(*config);
        } else if (option == "--latency") {
            auto ms = parseInteger(value);
            // The start-up latency is limited to 10000 ms, unlike the 60000 ms the latency control
            // line allows.
            if (!ms || *ms < 0 || *ms > 10000) {
                error = "bad latency " + value;
                return std::nullopt;
            }
            options.latencyMs = static_cast<int>(*ms);
        } else if (option == "--load") {
            auto load = LoadSignal::parse(value);
            if (!load) {
                error = "bad load " + value;
                return std::nullopt;
            }
            options.load = *load;
        } else if (option == "--print-records") {
            auto n = parseInteger(value);
            if (!n || *n < 0 || *n > 8000) {
                error = "bad print record count " + value;
                return std::nullopt;
            }
            options.printRecords = static_cast<int>(*n);
        } else if (option == "--tcp") {
            // The assignment stores the result and also tests it. Port 0 passes and asks for any
            // free port.
            if (!(options.tcpPort = numberIn(value, 0, 65535))) {
                error = "bad TCP port " + value;
                return std::nullopt;
            }
        } else if (option == "--bind") {
            if (!isIpAddress(value)) {
                error = "bad address " + value + " (an IPv4 or IPv6 address)";
                return std::nullopt;
            }
            options.bindAddress = value;
            bound = true;
        } else if (option == "--drop-after") {
            // Counts start at 1, so the connection is never dropped before the first answer.
            if (!(options.dropAfter = numberIn(value, 1, 1000000))) {
                error = "bad answer count " + value;
                return std::nullopt;
            }
        } else if (option == "--stall") {
            options.stall = parseStall(value);
            if (!options.stall) {
                error = "bad stall " + value;
                return std::nullopt;
            }
        }
    }
    // Checked after the loop, so the order of the options on the command line does not matter.
    if (!options.tcpPort && (options.rfc2217 || options.dropAfter || bound)) {
        error = "--bind, --rfc2217 and --drop-after need --tcp";
        return std::nullopt;
    }
    if (options.tcpPort && !options.linkPath.empty()) {
        error = "--link makes no sense with --tcp";
        return std::nullopt;
    }
    // The default device is a default-constructed DeviceConfig.
    if (options.devices.empty()) options.devices.push_back(DeviceConfig{});
    return options;
}

} // namespace zw::sim
