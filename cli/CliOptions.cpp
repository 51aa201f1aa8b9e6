/*
 * Parses the command line into a CliOptions and holds the usage text. parseCliOptions walks the
 * arguments once, from left to right. Port, baud, parity and address are taken anywhere, but each
 * command-specific option is accepted only after its command word, because it is matched against
 * the command seen so far. The first bare word must name a known command, and later words fill its
 * positional arguments; checks that need the whole line run after the walk. Any failure stops at
 * once, with a message in error and no options.
 */
#include "cli/CliOptions.h"

#include "files/AlibiRecords.h"
#include "files/Utf8Text.h"
#include "link/Decimal.h"
#include "link/PortMap.h"
#include "params/NumberText.h"

#include <algorithm>
#include <array>

namespace zw::cli {

namespace {

// The command words parseCliOptions accepts; a first bare word not among them is an unknown
// command. Keep this in step with the dispatch in main, which sends any command it does not name
// to runSend.
constexpr std::array<const char*, 12> Commands{"scan",    "identify", "read-params", "write-params",
                                               "measure", "send",     "record",      "print-params",
                                               "adjust",  "alibi",    "backup",      "restore"};

// The commands that print their results as JSON on request.
bool takesJson(const std::string& command)
{
    // --json given with any other command falls through to the unknown-option branch.
    return command == "scan" || command == "identify" || command == "measure" || command == "read-params" ||
           command == "backup";
}

// How many positional arguments each command takes.
std::size_t argumentsOf(const std::string& command)
{
    // Commands not listed take none, so any bare word after them is too many arguments; send takes
    // only one, so a device command with spaces must arrive as one shell word.
    if (command == "read-params" || command == "write-params" || command == "send" || command == "record" ||
        command == "backup" || command == "restore")
        return 1;
    if (command == "alibi") return 2;
    return 0;
}

// A number as the Adjust sub-page takes it, within the range its field accepts.
bool numberWithin(const std::string& text, double lowest, double highest)
{
    // Both bounds are inclusive and the text is trimmed first, so " 3.99999" passes, while "4" or
    // a word that is no number fails.
    const auto n = parseNumber(trimmed(text));
    return n && *n >= lowest && *n <= highest;
}

// "cal N" or "print FIRST"; the error when the record asked for is none the memory has.
std::string alibiArgumentsError(const CliOptions& o)
{
    // Called only after the walk has ensured two positional arguments, so both indexes exist.
    const std::string& kind = o.arguments[0];
    if (kind == "cal") {
        // The set number must be a whole decimal number from 0 to LastCalibrationSet; a headline
        // is refused for cal because runAlibi uses the headline only for print.
        const auto set = parseDecimal(o.arguments[1]);
        if (!set || *set < 0 || *set > LastCalibrationSet) return "alibi cal takes a set number 0 ... 32";
        if (!o.headline.empty()) return "--headline goes with alibi print";
        return {};
    }
    // A start number that printStartNumber rejects gets WrongNumberMessage; any kind other than
    // cal or print falls to the last message.
    if (kind == "print") return printStartNumber(o.arguments[1]) ? std::string() : WrongNumberMessage;
    return "alibi reads cal N or print FIRST";
}

} // namespace

const char* cliUsage()
{
    // One raw string literal, so the pointer stays valid for the program's life; main prints it
    // after a parse error and for --help.
    return R"(usage: zw3185-cli [--port COMn|PATH|URL] [--baud B] [--parity none|even] [--address N] COMMAND [ARGS]

Talks to ZW3185 weighing electronics as the ZW3185_Panel window does: same commands on the line,
same waits and time-outs. Port, baud rate, parity and address default to ZW3185_panel.ini and
ZW3185_ports.ini in the current directory (COMn is /dev/ttyS<n-1> when the map has no entry).
B is one of the rates the devices speak: 1200, 2400, 4800, 9600, 19200 or 38400.
A device behind a serial device server is reached as rfc2217://HOST:PORT (the baud rate and
parity are set on the server) or socket://HOST:PORT (raw TCP: the server's own line settings).

Commands:
  scan [--broadcast] [--json] probe the 32 addresses (with --broadcast: first bring every device
                              to the chosen baud rate and parity), print the bus table, then the
                              selected device and its identification
  identify [--json]           connect, print identification, serial number and version
  read-params FILE [--headline TEXT] [--json]
                              connect, read all parameters, write the parameter file; with
                              --json print the set that was written
  write-params FILE [--legal-for-trade-ok]
                              read the parameter file, write it with the adjustment values into
                              the device, read back and list what the device holds differently
                              (it does not hold the file then: exit 5); a damaged file is refused
                              before connecting; a device in legal-for-trade mode (LFT not 0),
                              or a file that changes the mode, is refused without
                              --legal-for-trade-ok
  measure [--count N] [--interval MS] [--csv|--json]
                              print N measured values as the window shows them: value, unit,
                              status; with --interval one value every MS milliseconds, each after
                              its time stamp (ISO 8601, local time), until N are printed or
                              Ctrl+C (exit 0); --csv gives a header line, then one line a value,
                              --json one object a line
  send COMMAND                send one command as the terminal does (BDR, RES and LFT are only
                              read, not sent as typed) and print the answer
  record FILE --interval MS --count N [--headline TEXT] [--overwrite]
                              connect, read all parameters, then write the data file as the
                              Measure page records it (FILE without a dot in its name gets
                              ".dat"): the header, then N measured values, one every MS
                              milliseconds, each on the disk as it is taken; a value the device
                              did not answer is recorded as dashes. An existing FILE is refused
                              (exit 4, nothing touched) unless --overwrite is given. Ctrl+C or
                              SIGTERM stops it as the window's Stop does (abort line, exit 0); a
                              lost link, or no measured value for three read time-outs (7.2 s),
                              ends it the same way with exit 3
  print-params [--pdf FILE] [--headline TEXT]
                              connect, read all parameters and print the parameter sheet as the
                              window's Print menu does; with --pdf write it as a PDF file instead
  adjust --ldw MV/V --lwt MV/V [--cwt PERCENT]
                              write dead load and nominal load (and the calibration weight in
                              percent of the nominal load) as the Adjust sub-page's Write does,
                              store them and print what the device holds afterwards; refused
                              when the two are closer than 0.02 mV/V, when the device does not
                              take them, or in legal-for-trade mode
  alibi cal N                 read calibration set N of the alibi memory (0 the maker's, 1 ... 32
                              the user sets), print the list the window's Read Alibi page shows
                              and write it to prt/Cal_data_N_FNB_<serial number>.txt
  alibi print FIRST [--headline TEXT]
                              read 200 print records from number FIRST (33 ... 8032; after 8032
                              the numbers go on at 33), print the list and write it to
                              prt/Print_record_<FIRST>.txt
  backup DIR [--json]         scan the bus, read every device found and write its parameter file
                              DIR/ADR<nn>_<serial number>.par, then print a table of the devices
                              and what became of each
  restore DIR [--legal-for-trade-ok]
                              write each file ADR<nn>_<serial number>.par of DIR into the device at
                              that address as write-params does and list, for each device, what
                              it holds differently; a file whose serial number is not that of the
                              device there is refused

Every command that connected gives the device its own output format back and stores it, as the
window's menu Exit does; a refused write-params gives the format back without storing.
Ctrl+C or SIGTERM ends any command after the exchange with the device that runs: the device
gets its own output format back (unstored), and a file is written whole or not at all. A read or
write cut short this way ends with exit status 130 and writes no file for it (a backup keeps the
files of the devices it finished; write-params, restore and adjust may have sent part of their
values to the device, whose stored set changes only when a write got to its store step); measure
and record end as after their last value, with exit status 0.

Results go to standard output, progress and messages to standard error.
With --json the result is one JSON document (measure: one object a line) with the facts of the
text output. backup and restore go on with the next device when one fails; their exit status is 0
when every device succeeded, 130 when they were interrupted, else that of the first device that
failed.
Exit status: 0 done, 2 usage, 3 no device, link lost or read incomplete, 4 file error,
5 refused (legal-for-trade, an adjustment the device does not take, or a parameter set the
device reads back differently after writing it), 130 interrupted.
)";
}

std::optional<CliOptions> parseCliOptions(const std::vector<std::string>& args, std::string& error)
{
    CliOptions o;
    // Takes the word after option i and moves i onto it, so the loop's ++i skips the value; at the
    // end of the line it sets error and gives nothing.
    auto value = [&](std::size_t& i, const std::string& name) -> std::optional<std::string> {
        if (i + 1 >= args.size()) {
            error = name + " needs a value";
            return std::nullopt;
        }
        return args[++i];
    };
    // Works as value does, then reads the word with parseDecimal; a missing value keeps value's
    // message, and a word that is no whole number gets its own.
    auto number = [&](std::size_t& i, const std::string& name) -> std::optional<int> {
        auto text = value(i, name);
        if (!text) return std::nullopt;
        auto n = parseDecimal(*text);
        if (!n) error = name + " takes a whole number, not \"" + *text + "\"";
        return n;
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Help wins at once, after only the words before it have been checked: later words are not
        // looked at, and main prints the usage with status Done.
        if (a == "--help" || a == "-h") {
            o.help = true;
            return o;
        }
        if (a == "--port") {
            // The assignment inside the test stores the optional and fails when it is empty;
            // badPortOption then gives the reason a port is unusable, if there is one.
            if (!(o.port = value(i, a))) return std::nullopt;
            if (auto bad = badPortOption(*o.port)) {
                error = *bad;
                return std::nullopt;
            }
        } else if (a == "--baud") {
            // Same pattern: a non-number stops here, and a number that badBaudOption rejects gets
            // its message.
            if (!(o.baud = number(i, a))) return std::nullopt;
            if (auto bad = badBaudOption(*o.baud)) {
                error = *bad;
                return std::nullopt;
            }
        } else if (a == "--parity") {
            auto p = value(i, a);
            if (!p) return std::nullopt;
            if (*p != "none" && *p != "even") {
                error = "--parity is none or even";
                return std::nullopt;
            }
            // Stored as 1 for even and 0 for none; any other word was refused above.
            o.parity = *p == "even" ? 1 : 0;
        } else if (a == "--address") {
            if (!(o.address = number(i, a))) return std::nullopt;
            // Addresses 0 to 31, matching the 32 addresses a scan probes.
            if (*o.address < 0 || *o.address > 31) {
                error = "--address is 0 ... 31";
                return std::nullopt;
            }
        } else if (a == "--broadcast" && o.command == "scan") {
            o.broadcast = true;
        } else if (a == "--headline" && (o.command == "read-params" || o.command == "record" ||
                                         o.command == "print-params" || o.command == "alibi")) {
            auto h = value(i, a);
            if (!h) return std::nullopt;
            // The headline is one line of the file, as the window's headline dialog gives it.
            if (characterCount(*h) > TextLimit || std::any_of(h->begin(), h->end(), [](char c) {
                    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
                })) {
                error = "--headline is one line of at most 255 characters, without control characters";
                return std::nullopt;
            }
            o.headline = *h;
        } else if (a == "--pdf" && o.command == "print-params") {
            auto file = value(i, a);
            if (!file) return std::nullopt;
            o.pdf = *file;
        } else if (a == "--legal-for-trade-ok" && (o.command == "write-params" || o.command == "restore")) {
            o.legalForTradeOk = true;
        } else if (a == "--overwrite" && o.command == "record") {
            o.overwrite = true;
        } else if (a == "--count" && (o.command == "measure" || o.command == "record")) {
            auto n = number(i, a);
            if (!n) return std::nullopt;
            // The record counter of the Measure page holds five digits.
            if (*n < 1 || (o.command == "record" && *n > 30000)) {
                error = o.command == "record" ? "--count is 1 ... 30000" : "--count is at least 1";
                return std::nullopt;
            }
            o.count = *n;
        } else if ((a == "--json" && takesJson(o.command)) || (a == "--csv" && o.command == "measure")) {
            const OutputFormat format = a == "--json" ? OutputFormat::Json : OutputFormat::Csv;
            // Repeating the same flag is allowed and only the other one conflicts, so --json
            // --json passes and --csv --json fails.
            if (o.format != OutputFormat::Text && o.format != format) {
                error = "--csv and --json exclude each other";
                return std::nullopt;
            }
            o.format = format;
        } else if (a == "--interval" && (o.command == "record" || o.command == "measure")) {
            auto n = number(i, a);
            if (!n) return std::nullopt;
            // Zero or a negative interval is refused; there is no upper bound.
            if (*n < 1) {
                error = "--interval is at least 1 ms";
                return std::nullopt;
            }
            o.interval = *n;
        } else if ((a == "--ldw" || a == "--lwt") && o.command == "adjust") {
            auto mvv = value(i, a);
            if (!mvv) return std::nullopt;
            // Kept as the typed text, not the parsed number: runAdjust puts it into the form field
            // as given.
            if (!numberWithin(*mvv, -3.99999, 3.99999)) {
                error = a + " is a bridge signal in mV/V, -3.99999 ... 3.99999, not \"" + *mvv + "\"";
                return std::nullopt;
            }
            (a == "--ldw" ? o.ldw : o.lwt) = *mvv;
        } else if (a == "--cwt" && o.command == "adjust") {
            auto percent = value(i, a);
            if (!percent) return std::nullopt;
            // 10 to 120 inclusive; without --cwt, cwt stays empty and runAdjust leaves the
            // device's own value.
            if (!numberWithin(*percent, 10, 120)) {
                error = "--cwt is the calibration weight in percent, 10 ... 120, not \"" + *percent + "\"";
                return std::nullopt;
            }
            o.cwt = *percent;
        } else if (!a.empty() && a[0] == '-' && !(o.command == "send" && o.arguments.empty())) {
            error = "unknown option " + a;
            return std::nullopt;
        } else if (o.command.empty()) {
            bool known = false;
            for (const char* c : Commands) known = known || a == c;
            if (!known) {
                error = "unknown command " + a;
                return std::nullopt;
            }
            o.command = a;
        } else if (o.arguments.size() < argumentsOf(o.command)) {
            o.arguments.push_back(a);
        } else {
            error = "too many arguments for " + o.command;
            return std::nullopt;
        }
    }
    // The checks that need the whole line follow; a line of global options alone ends here.
    if (o.command.empty()) {
        error = "no command given";
        return std::nullopt;
    }
    // Too few positional arguments gets a message naming what that command lacks.
    if (o.arguments.size() < argumentsOf(o.command)) {
        error = o.command + (o.command == "send"                               ? " needs the command to send"
                             : o.command == "alibi"                            ? " needs cal N or print FIRST"
                             : o.command == "backup" || o.command == "restore" ? " needs a directory"
                                                                               : " needs a file name");
        return std::nullopt;
    }
    // Both loads are required; --cwt is optional.
    if (o.command == "adjust" && (o.ldw.empty() || o.lwt.empty())) {
        error = "adjust needs --ldw and --lwt";
        return std::nullopt;
    }
    // The alibi check returns an empty string when both arguments are valid, so a non-empty error
    // is the failure signal.
    if (o.command == "alibi") {
        error = alibiArgumentsError(o);
        if (!error.empty()) return std::nullopt;
    }
    // record has no defaults for these, and main dereferences both for record, so they must be set
    // here.
    if (o.command == "record" && (!o.interval || !o.count)) {
        error = "record needs --interval and --count";
        return std::nullopt;
    }
    return o;
}

} // namespace zw::cli
