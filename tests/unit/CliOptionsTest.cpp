/*
 * Checks the command-line parser parseCliOptions against argument lists it must accept and lists
 * it must refuse, through a helper that hides the error out parameter. The first test reads back
 * the parsed fields for global settings, commands, per-command options and positional arguments.
 * The second walks a table of refused lists, where each must give no options and a non-empty
 * error. It then confirms the baud rates that are allowed, that "--help" alone parses, and the
 * exact wording of one error.
 */
#include "cli/CliOptions.h"

#include <gtest/gtest.h>

namespace zw::cli {
namespace {

// Lets a test leave out the error text; the message is copied out only when a pointer is given,
// and a refused list comes back as an empty optional.
std::optional<CliOptions> parse(std::vector<std::string> args, std::string* error = nullptr)
{
    std::string e;
    auto o = parseCliOptions(args, e);
    if (error) *error = e;
    return o;
}

TEST(CliOptions, SettingsAndCommands)
{
    // Global settings go before the command and the command's own flag after it; parity "none"
    // must come out as 0.
    auto o = parse(
        {"--port", "COM3", "--baud", "19200", "--parity", "none", "--address", "7", "scan", "--broadcast"});
    ASSERT_TRUE(o);
    EXPECT_EQ(o->port, "COM3");
    EXPECT_EQ(o->baud, 19200);
    EXPECT_EQ(o->parity, 0);
    EXPECT_EQ(o->address, 7);
    EXPECT_EQ(o->command, "scan");
    EXPECT_TRUE(o->broadcast);

    // A word after the command that is not an option lands in arguments.
    o = parse({"read-params", "a.par", "--headline", "line 3"});
    ASSERT_TRUE(o);
    EXPECT_EQ(o->arguments, std::vector<std::string>{"a.par"});
    EXPECT_EQ(o->headline, "line 3");

    o = parse({"print-params", "--pdf", "sheet.pdf", "--headline", "line 3"});
    ASSERT_TRUE(o);
    EXPECT_EQ(o->pdf, "sheet.pdf");
    EXPECT_EQ(o->headline, "line 3");

    o = parse({"measure", "--count", "5"});
    ASSERT_TRUE(o);
    EXPECT_EQ(o->count, 5);

    // record needs both an interval and a count; without "--overwrite" the flag stays false.
    o = parse({"record", "r.dat", "--interval", "250", "--count", "30000", "--headline", "shift"});
    ASSERT_TRUE(o);
    EXPECT_EQ(o->interval, 250);
    EXPECT_EQ(o->count, 30000);
    EXPECT_EQ(o->headline, "shift");
    EXPECT_FALSE(o->overwrite);
    o = parse({"record", "r.dat", "--overwrite", "--interval", "250", "--count", "3"});
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->overwrite);

    // The headline's limit counts characters: 255 Chinese ones take 765 bytes.
    std::string chinese;
    // 255 copies of a three-byte UTF-8 character make 765 bytes and are accepted, while the
    // refused table holds 256 single-byte 'h' characters.
    for (int i = 0; i < 255; ++i) chinese += "重";
    o = parse({"read-params", "a.par", "--headline", chinese});
    ASSERT_TRUE(o);
    EXPECT_EQ(o->headline, chinese);

    // alibi keeps its subcommand and number as arguments. Per the refused table, "print" accepts
    // 33 to 8032 and "cal" accepts up to 32.
    o = parse({"alibi", "print", "8000", "--headline", "lot 7"});
    ASSERT_TRUE(o);
    EXPECT_EQ(o->arguments, (std::vector<std::string>{"print", "8000"}));
    EXPECT_EQ(o->headline, "lot 7");
    EXPECT_TRUE(parse({"alibi", "cal", "32"}));

    // The window's COM names and device paths.
    for (const char* port :
         {"COM1", "COM30", "/dev/ttyUSB0", "./pty", "rfc2217://127.0.0.1:4001", "socket://hall:1"})
        EXPECT_TRUE(parse({"--port", port, "identify"})) << port;

    // A terminal command may itself begin with a dash.
    o = parse({"measure", "--interval", "250", "--csv"});
    // With no "--count" given, count stays unset rather than taking a default number.
    ASSERT_TRUE(o);
    EXPECT_EQ(o->interval, 250);
    EXPECT_FALSE(o->count);
    EXPECT_EQ(o->format, OutputFormat::Csv);

    o = parse({"backup", "bk", "--json"});
    ASSERT_TRUE(o);
    EXPECT_EQ(o->arguments, std::vector<std::string>{"bk"});
    EXPECT_EQ(o->format, OutputFormat::Json);

    o = parse({"restore", "bk", "--legal-for-trade-ok"});
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->legalForTradeOk);

    // The dash text is kept word for word as the only argument instead of being read as an option.
    o = parse({"send", "-x"});
    ASSERT_TRUE(o);
    EXPECT_EQ(o->arguments, std::vector<std::string>{"-x"});
}

TEST(CliOptions, UsageErrors)
{
    // Each list must be refused. Some lack a command or name an unknown one. Some have a bad
    // address or baud rate (14400 and 115200 included), or a port name outside the accepted forms:
    // COM names must be COM1 to COM30 without leading zeros, network forms need a nonzero port,
    // and a bare name without a directory part is refused. Others put an option on a command that
    // does not take it, or leave out a required option or argument. The rest break a limit, such
    // as a record count above 30000, a headline with a newline or tab, or an alibi number out of
    // range.
    const std::vector<std::vector<std::string>> bad{
        {},
        {"frobnicate"},
        {"--address", "32", "identify"},
        {"--parity", "odd", "identify"},
        {"send"},
        {"read-params"},
        {"identify", "extra"},
        {"--baud", "fast", "identify"},
        {"--baud", "14400", "identify"},
        {"--baud", "0", "identify"},
        {"--baud", "-9600", "identify"},
        {"--baud", "115200", "identify"},
        {"--port"},
        {"--port", "COMX", "identify"},
        {"--port", "rfc2217://127.0.0.1", "identify"},
        {"--port", "socket://host:0", "identify"},
        {"--port", "COM99999999999", "identify"},
        {"--port", "COM0", "identify"},
        {"--port", "COM-3", "identify"},
        {"--port", "COM1abc", "identify"},
        {"--port", "COM31", "identify"},
        {"--port", "COM01", "identify"},
        {"--port", "ttyUSB0", "identify"},
        {"identify", "--count", "3"},
        {"measure", "--count", "0"},
        {"measure", "--interval", "0"},
        {"measure", "--csv", "--json"},
        {"scan", "--csv"},
        {"write-params", "a.par", "--json"},
        {"restore", "bk", "--json"},
        {"backup"},
        {"backup", "bk", "--legal-for-trade-ok"},
        {"record", "r.dat", "--count", "3"},
        {"record", "r.dat", "--interval", "100"},
        {"record", "r.dat", "--interval", "0", "--count", "3"},
        {"record", "r.dat", "--interval", "100", "--count", "30001"},
        {"read-params", "a.par", "--overwrite"},
        {"read-params", "a.par", "--headline", "one\ntwo"},
        {"print-params", "--headline", "one\ntwo"},
        {"print-params", "--pdf"},
        {"read-params", "a.par", "--pdf", "a.pdf"},
        {"read-params", "a.par", "--headline", "tab\there"},
        {"read-params", "a.par", "--headline", std::string(256, 'h')},
        {"alibi", "cal"},
        {"alibi", "cal", "33"},
        {"alibi", "cal", "-1"},
        {"alibi", "cal", "1", "--headline", "x"},
        {"alibi", "view", "1"},
        {"alibi", "print", "32"},
        {"alibi", "print", "8033"}};
    // Refusal alone is not enough: every case must also leave a message for the user.
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(parse(args, &error)) << ::testing::PrintToString(args);
        EXPECT_FALSE(error.empty());
    }
    // "--help" parses without any command; the dereference relies on that.
    EXPECT_TRUE(parse({"--help"})->help);
    // These six rates are the only ones accepted; each must come back as the same integer.
    for (const char* rate : {"1200", "2400", "4800", "9600", "19200", "38400"})
        EXPECT_EQ(parse({"--baud", rate, "identify"})->baud, std::stoi(rate));

    std::string error;
    EXPECT_FALSE(parse({"alibi", "print", "abc"}, &error));
    // The text is compared exactly, so any change to the parser's wording must be mirrored here.
    EXPECT_EQ(error, "The number is wrong,the right number is in 33...8032");
}

} // namespace
} // namespace zw::cli
