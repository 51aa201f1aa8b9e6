// zw3185-cli recording measured values into a data file, against zw3185-sim on a pseudo-terminal.

#include "e2e/support/CliFixture.h"
#include "e2e/support/ProgramPaths.h"

#include <chrono>
#include <csignal>
#include <thread>

namespace zw {
namespace {

using e2e::Cli;

constexpr std::size_t HeaderLines = 22;

std::vector<std::string> crlfLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t end; (end = text.find("\r\n", from)) != std::string::npos; from = end + 2)
        lines.push_back(text.substr(from, end - from));
    return lines;
}

// A record: clock time, seconds since the start, the value with its unit.
bool isRecordLine(const std::string& line)
{
    return line.rfind("  ", 0) == 0 && line.find("       ") != std::string::npos && line.ends_with("kg  ");
}

struct CliRecord : Cli {
    e2e::SimProcess sim{{"--device", FastDevice, "--load", "110000"}};

    std::vector<std::string> record(const std::string& interval, const std::string& count)
    {
        return onPort(sim, onFastDevice({"record", "run.dat", "--interval", interval, "--count", count,
                                         "--headline", "night shift"}));
    }
    // Waits, sleeping, until the data file holds n records.
    void awaitRecords(std::size_t n)
    {
        for (int i = 0; i < 400; ++i) {
            if (crlfLines(readFile("run.dat")).size() >= HeaderLines + n) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        FAIL() << "no " << n << " records in\n" << readFile("run.dat");
    }
    void expectFormatGivenBack()
    {
        const auto received = sim.received();
        ASSERT_GE(received.size(), 2u);
        EXPECT_EQ(received.back(), "TDD1;");
        EXPECT_EQ(received[received.size() - 2].rfind("COF", 0), 0u);
    }
};

TEST_F(CliRecord, WritesTheHeaderAndTheRecordsAsTheWindowDoes)
{
    const auto run = e2e::runProgram(e2e::cliPath(), record("300", "3"), dir.string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("record 3 of 3"), std::string::npos) << run.err;
    const auto lines = crlfLines(readFile("run.dat"));
    ASSERT_EQ(lines.size(), HeaderLines + 3) << readFile("run.dat");
    EXPECT_EQ(lines[1], " ZW3185_Panel    Data file  : " + (dir / "run.dat").string());
    EXPECT_EQ(lines[3], " night shift");
    EXPECT_EQ(lines[14], " diff.-time       0 sec.");
    EXPECT_EQ(lines[15], " record number      3");
    for (std::size_t i = HeaderLines; i < lines.size(); ++i) EXPECT_TRUE(isRecordLine(lines[i])) << lines[i];
    expectFormatGivenBack();
}

TEST_F(CliRecord, SigtermStopsAsTheStopButtonDoes)
{
    e2e::StartedProgram recording(e2e::cliPath(), record("200", "1000"), dir.string());
    awaitRecords(1);
    recording.signal(SIGTERM);
    const auto run = recording.wait();
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const auto lines = crlfLines(readFile("run.dat"));
    ASSERT_GT(lines.size(), HeaderLines + 1);
    EXPECT_EQ(lines.back(), " ABORT record by button");
    expectFormatGivenBack();
}

// Each record reaches the system as it is taken: a killed recorder loses nothing written before.
TEST_F(CliRecord, KilledAfterTwoRecordsLeavesTwoCompleteLines)
{
    e2e::StartedProgram recording(e2e::cliPath(), record("1000", "1000"), dir.string());
    awaitRecords(2);
    recording.signal(SIGKILL);
    recording.wait();
    const std::string text = readFile("run.dat");
    EXPECT_TRUE(text.ends_with("\r\n"));
    const auto lines = crlfLines(text);
    ASSERT_EQ(lines.size(), HeaderLines + 2) << text;
    for (std::size_t i = HeaderLines; i < lines.size(); ++i) EXPECT_TRUE(isRecordLine(lines[i])) << lines[i];
}

} // namespace
} // namespace zw
