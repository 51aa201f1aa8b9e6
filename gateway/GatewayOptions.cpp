/*
 * Turns the command line and an optional "key = value" settings file into one GatewayOptions. The
 * command line is scanned once for the file's name. The file's lines are then rewritten into the
 * same argument form and applied, and the command line is applied again on top so that its values
 * win. The checks that need the merged result come last, and every failure is a message returned
 * to the caller, prefixed with the file name when it comes from the file.
 */
#include "gateway/GatewayOptions.h"

#include "link/Decimal.h"
#include "link/NetworkAddress.h"
#include "link/PortMap.h"
#include "params/NumberText.h"

#include <algorithm>
#include <set>
#include <sstream>

namespace zw::gateway {

// Printed for --help and after every option error.
const char* gatewayUsage()
{
    return R"(usage: zw3185-gateway [--config FILE] [--port COMn|PATH|rfc2217://H:P|socket://H:P] [--baud B]
                      [--parity none|even] (--devices 1,2,5 | --scan)
                      [--mqtt HOST:PORT] [--mqtt-user U --mqtt-password-file F] [--mqtt-ca FILE]
                      [--topic-prefix zw3185] [--qos 0|1] [--ha-discovery]
                      [--modbus [HOST:]PORT] [--allow-commands] [--interval MS]

Polls the measured value of every ZW3185 on one serial line, round robin at the line's pace, and
hands the values to an MQTT broker and to Modbus TCP clients. The port is COM1 at 9600 Bd, even
parity, unless told otherwise; COMn is mapped by ZW3185_ports.ini in the current directory, as for
zw3185-cli. The devices' own output formats are remembered in ZW3185_formats.ini there and given
back at SIGTERM or SIGINT.

  --config FILE         read options from FILE first, one "key = value" a line (keys are the
                        long options without "--"; "allow-commands = true" for a flag)
  --devices LIST        bus addresses to poll (0 ... 31, comma separated)
  --scan                poll the devices a bus scan finds
  --mqtt HOST:PORT      publish to this broker: <prefix>/<serial>/state, .../availability,
                        <prefix>/gateway/<host>/availability and .../status
  --mqtt-user U         user name at the broker; the password is the first line of
  --mqtt-password-file F
  --mqtt-ca FILE        TLS with this CA certificate file
  --topic-prefix P      first level of every topic (default zw3185)
  --qos 0|1             QoS of the published values (default 0)
  --ha-discovery        publish Home Assistant discovery configurations
  --modbus [HOST:]PORT  serve Modbus TCP, unit identifier = bus address (host 127.0.0.1 unless
                        given; 0.0.0.0 for every interface)
  --allow-commands      take zero, tare, gross and net from <prefix>/<serial>/command and from
                        Modbus coils 0 ... 3
  --interval MS         ask each device at most once per MS milliseconds (default: as fast as
                        the line goes)
  --help                show this text
)";
}

namespace {

// Flags take no value and Valued take the next argument. configArguments uses both sets to sort a
// file's keys, while applyArguments uses only Valued.
const std::set<std::string> Flags{"--scan", "--ha-discovery", "--allow-commands", "--help"};
const std::set<std::string> Valued{"--port",
                                   "--baud",
                                   "--parity",
                                   "--devices",
                                   "--mqtt",
                                   "--mqtt-user",
                                   "--mqtt-password-file",
                                   "--mqtt-ca",
                                   "--topic-prefix",
                                   "--qos",
                                   "--modbus",
                                   "--interval",
                                   "--config"};

std::optional<HostPort> hostPortOf(const std::string& text, const std::string& defaultHost)
{
    const bool portOnly = text.find_first_not_of("0123456789") == std::string::npos;
    const auto address = parseNetworkAddress("socket://" + (portOnly ? defaultHost + ":" : "") + text);
    if (!address) return std::nullopt;
    return HostPort{address->host, address->port};
}

std::optional<std::vector<int>> addressList(const std::string& text)
{
    std::vector<int> addresses;
    std::stringstream in(text);
    std::string item;
    // Duplicates are dropped in first-seen order, and one bad item fails the whole list: "1, 5,1"
    // gives 1 and 5, while "1,40" gives nothing. A trailing comma adds no item.
    while (std::getline(in, item, ',')) {
        const auto adr = parseDecimal(trimmed(item));
        if (!adr || *adr < 0 || *adr > 31) return std::nullopt;
        if (std::find(addresses.begin(), addresses.end(), *adr) == addresses.end()) addresses.push_back(*adr);
    }
    if (addresses.empty()) return std::nullopt;
    return addresses;
}

// A topic level: no wildcards, no empty level, no leading or trailing "/".
bool validPrefix(const std::string& prefix)
{
    // "plant/line2" passes; "plant//line2", "/plant" and "plant/#" do not.
    return !prefix.empty() && prefix.find_first_of("#+") == std::string::npos && prefix.front() != '/' &&
           prefix.back() != '/' && prefix.find("//") == std::string::npos;
}

// Returns an empty text on success, else the message. Only the Valued keys other than --config
// reach it, and any other key changes nothing.
std::string applyOption(GatewayOptions& o, const std::string& key, const std::string& value)
{
    if (key == "--port") {
        if (auto bad = badPortOption(value)) return *bad;
        o.port = value;
    } else if (key == "--baud") {
        const auto baud = parseDecimal(value);
        if (!baud) return "--baud takes a baud rate";
        if (auto bad = badBaudOption(*baud)) return *bad;
        o.baud = *baud;
    } else if (key == "--parity") {
        if (value != "none" && value != "even") return "--parity is none or even";
        // Parity 1 stands for even and 0 for none.
        o.parity = value == "even" ? 1 : 0;
    } else if (key == "--devices") {
        const auto list = addressList(value);
        if (!list) return "--devices takes bus addresses 0 ... 31, comma separated";
        o.devices = *list;
        // --devices clears --scan here, and --scan clears the list in applyArguments, so the later
        // one wins.
        o.scan = false;
    } else if (key == "--mqtt") {
        // A failed parse leaves mqtt empty as well as returning the message.
        if (!(o.mqtt = hostPortOf(value, ""))) return "--mqtt takes HOST:PORT";
    } else if (key == "--mqtt-user") {
        o.mqttUser = value;
    } else if (key == "--mqtt-password-file") {
        o.mqttPasswordFile = value;
    } else if (key == "--mqtt-ca") {
        o.mqttCa = value;
    } else if (key == "--topic-prefix") {
        if (!validPrefix(value)) return "--topic-prefix takes topic levels without + # or empty levels";
        o.topicPrefix = value;
    } else if (key == "--qos") {
        if (value != "0" && value != "1") return "--qos is 0 or 1";
        o.qos = value == "1" ? 1 : 0;
    } else if (key == "--modbus") {
        if (!(o.modbus = hostPortOf(value, "127.0.0.1"))) return "--modbus takes [HOST:]PORT";
    } else if (key == "--interval") {
        const auto ms = parseDecimal(value);
        // The allowed range is 0 ... 3600000 ms, at most one hour.
        if (!ms || *ms < 0 || *ms > 3600000) return "--interval takes 0 ... 3600000 ms";
        o.intervalMs = *ms;
    }
    return {};
}

// Applies arguments in order; the config file's name is handed out instead of applied.
std::string applyArguments(GatewayOptions& o, const std::vector<std::string>& args, std::string* config)
{
    // Each valued option consumes the following argument through ++i, so a missing one is caught
    // before it is read.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // This is checked before the unknown-option test so that the message names the password
        // file.
        if (a == "--mqtt-password")
            return "a password is never given on the command line: --mqtt-password-file";
        // The later of --devices and --scan wins, so that the command line overrides the file.
        if (a == "--scan")
            o.scan = true, o.devices.clear();
        else if (a == "--ha-discovery")
            o.haDiscovery = true;
        else if (a == "--allow-commands")
            o.allowCommands = true;
        else if (a == "--help")
            o.help = true;
        else if (Valued.count(a) == 0)
            return "unknown option " + a;
        else if (i + 1 >= args.size())
            return a + " needs a value";
        else if (a == "--config") {
            // A null config pointer marks arguments from the file, where --config is refused. On
            // the command line the next argument is the file's name, and ++i skips over it.
            if (!config) return "--config goes on the command line";
            *config = args[++i];
        } else if (std::string error = applyOption(o, a, args[++i]); !error.empty()) {
            return error;
        }
    }
    return {};
}

} // namespace

// Rewrites the file into the command line's form: "qos = 1 # note" gives "--qos" "1", a bare
// "scan" gives "--scan", and "scan = no" gives nothing.
std::optional<std::vector<std::string>> configArguments(const std::string& text, std::string& error)
{
    std::vector<std::string> args;
    std::stringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // A '#' starts a comment anywhere in the text, so no value can contain one.
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        const std::string_view content = trimmed(line);
        if (content.empty()) continue;
        // Without an '=', substr takes all of the content as the key, and the value becomes
        // "true", which only a flag accepts.
        const auto equals = content.find('=');
        const std::string key = "--" + std::string(trimmed(content.substr(0, equals)));
        const std::string value =
            equals == std::string_view::npos ? "true" : std::string(trimmed(content.substr(equals + 1)));
        // The count starts at 1 and includes blank and comment lines, so the message points at the
        // file's own line.
        const std::string where = "line " + std::to_string(number) + ": ";
        if (Flags.count(key)) {
            // yes, 1 and true add the flag; false, no and 0 leave it out; anything else is an
            // error.
            if (value == "true" || value == "yes" || value == "1")
                args.push_back(key);
            else if (value != "false" && value != "no" && value != "0")
                return error = where + key.substr(2) + " is true or false", std::nullopt;
        } else if (Valued.count(key) && key != "--config" && equals != std::string_view::npos) {
            // A valued key needs an '=' and may not be config, so one file cannot name another.
            args.push_back(key);
            args.push_back(value);
        } else {
            return error = where + "unknown setting \"" + std::string(content) + "\"", std::nullopt;
        }
    }
    return args;
}

std::optional<GatewayOptions> parseGatewayOptions(const std::vector<std::string>& args, FileReader readFile,
                                                  std::string& error)
{
    GatewayOptions options;
    // The first pass writes into scratch, which is thrown away; only --help and the file's name
    // are kept from it.
    GatewayOptions scratch;
    std::string config;
    // The command line is read twice: once for the file's name, and again after the file, so that
    // what it says wins.
    if (error = applyArguments(scratch, args, &config); !error.empty()) return std::nullopt;
    // --help skips the file and every check below.
    if (scratch.help) {
        options.help = true;
        return options;
    }
    if (!config.empty()) {
        const auto text = readFile(config);
        // The caller's reader decides what cannot be read, and the message names the file.
        if (!text) return error = "cannot read " + config, std::nullopt;
        const auto fileArgs = configArguments(*text, error);
        if (!fileArgs) return error = config + ": " + error, std::nullopt;
        if (error = applyArguments(options, *fileArgs, nullptr); !error.empty())
            return error = config + ": " + error, std::nullopt;
    }
    // A non-null target lets --config pass again on the second pass, with its value discarded.
    std::string ignored;
    if (error = applyArguments(options, args, &ignored); !error.empty()) return std::nullopt;
    // These are checked only after the merge, since the file or the command line alone may supply
    // each part: a file with devices and a command line with --mqtt make a complete setup.
    if (!options.scan && options.devices.empty()) return error = "give --devices or --scan", std::nullopt;
    if (!options.mqtt && !options.modbus) return error = "give --mqtt, --modbus or both", std::nullopt;
    if (!options.mqttUser.empty() && options.mqttPasswordFile.empty())
        return error = "--mqtt-user needs --mqtt-password-file", std::nullopt;
    return options;
}

} // namespace zw::gateway
