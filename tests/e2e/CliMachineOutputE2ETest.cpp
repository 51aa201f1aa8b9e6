// zw3185-cli's JSON and CSV output, and the measured-value stream that Ctrl+C ends.

#include "e2e/support/CliFixture.h"
#include "e2e/support/ProgramPaths.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <regex>
#include <sstream>
#include <thread>

namespace zw {
namespace {

using e2e::Cli;

// getline splits on '\n' and a trailing newline adds no empty line, so "a\nb\n" gives two lines.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Matches a local time with a four-digit year, milliseconds and a signed hh:mm offset.
const std::string TimeStamp = R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}[+-]\d\d:\d\d)";

TEST_F(Cli, ScanIdentifyAndReadParamsAsJson)
{
    e2e::SimProcess sim({"--device", "1,baud=38400,idn=ZW3185,0000042,P73"});
    auto run = cli(sim, onFastDevice({"scan", "--json"}));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The scan lists every address in order, "none" for address 0 and "ok" for address 1.
    EXPECT_NE(run.out.find(R"({"address":0,"answer":"none"},{"address":1,"answer":"ok"},)"),
              std::string::npos)
        << run.out;
    // The serial number is the middle field of the identification as a number: "0000042" becomes
    // 42.
    EXPECT_NE(
        run.out.find(R"("selected":{"address":1,"identification":"ZW3185,0000042,P73","serialNumber":42}})"),
        std::string::npos)
        << run.out;
    // The whole scan result is one JSON object on one line.
    EXPECT_EQ(linesOf(run.out).size(), 1u);

    run = cli(sim, onFastDevice({"identify", "--json"}));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // regex_match must cover the whole output, trailing newline included; the version may be any
    // number of digits.
    EXPECT_TRUE(std::regex_match(
        run.out,
        std::regex(
            R"(\{"address":1,"identification":"ZW3185,0000042,P73","serialNumber":42,"version":\d+\}\n)")))
        << run.out;

    run = cli(sim, onFastDevice({"read-params", "set.par", "--json"}));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The file is named by its full path, and the parameters appear in the device's order,
    // starting with COF and ADR.
    EXPECT_NE(
        run.out.find(R"("file":")" + (dir / "set.par").string() + R"(","parameters":{"COF":4,"ADR":1,)"),
        std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find(R"("NOV":3000,)"), std::string::npos) << run.out;
}

TEST_F(Cli, MeasureGivesOneJsonObjectPerValue)
{
    e2e::SimProcess sim({"--device", FastDevice, "--load", "110000"});
    const auto run = cli(sim, onFastDevice({"measure", "--count", "2", "--json"}));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto lines = linesOf(run.out);
    ASSERT_EQ(lines.size(), 2u) << run.out;
    // Each line must be a complete object; the value may have a sign and a fractional part.
    for (const auto& line : lines)
        EXPECT_TRUE(std::regex_match(
            line, std::regex(R"(\{"time":")" + TimeStamp +
                             R"(","value":-?\d+(\.\d+)?,"unit":"[^"]*","status":"[^"]*"\})")))
            << line;
}

// Ctrl+C ends the stream after a whole line, with exit status 0 and the device's format given back;
// between values the line stays quiet.
TEST_F(Cli, MeasureStreamEndsCleanlyOnCtrlC)
{
    e2e::SimProcess sim({"--device", FastDevice});
    e2e::StartedProgram stream(
        e2e::cliPath(), onPort(sim, onFastDevice({"measure", "--interval", "300", "--csv"})), dir.string());
    using namespace std::chrono_literals;
    // Counts the "MSV?;" requests so far, one for each value asked for.
    auto polls = [&] {
        const auto received = sim.received();
        return std::count(received.begin(), received.end(), "MSV?;");
    };
    // Waits up to 20 s for at least four polls, so the stream has produced values before it is
    // stopped.
    for (auto deadline = std::chrono::steady_clock::now() + 20s;
         polls() < 4 && std::chrono::steady_clock::now() < deadline;)
        std::this_thread::sleep_for(20ms);
    std::this_thread::sleep_for(100ms); // into the pause between two values
    stream.signal(SIGINT);
    const auto run = stream.wait();
    // A stopped stream is a normal end, so the status is 0 and not the status for an interrupted
    // command.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    ASSERT_TRUE(run.out.ends_with("\n")) << run.out;
    const auto lines = linesOf(run.out);
    ASSERT_GE(lines.size(), 4u) << run.out;
    EXPECT_EQ(lines[0], "time,value,unit,status");
    // After the CSV header, each row holds a time stamp, a number, a unit without commas and a
    // status.
    for (std::size_t i = 1; i < lines.size(); ++i)
        EXPECT_TRUE(std::regex_match(lines[i], std::regex(TimeStamp + ",-?[0-9.]+,[^,]*,.*"))) << lines[i];
    // One request per value shown, and one at most still on its way.
    EXPECT_LE(static_cast<std::size_t>(polls()), lines.size());
    const auto received = sim.received();
    ASSERT_GE(received.size(), 2u);
    // The last command the device received is "TDD1;", even after the stop.
    EXPECT_EQ(received.back(), "TDD1;");
}

} // namespace
} // namespace zw
