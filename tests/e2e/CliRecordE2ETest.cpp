// zw3185-cli recording measured values into a data file, against zw3185-sim on a pseudo-terminal.

#include "e2e/support/CliFixture.h"
#include "e2e/support/ProgramPaths.h"

#include <chrono>
#include <csignal>
#include <memory>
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

    std::vector<std::string> record(const std::string& interval, const std::string& count,
                                    const std::string& file = "run.dat")
    {
        return onPort(sim, onFastDevice({"record", file, "--interval", interval, "--count", count,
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

// An earlier recording is kept: the name as typed, or with the ".dat" the recording would add.
TEST_F(CliRecord, AnExistingFileIsRefusedUnlessOverwriteIsGiven)
{
    writeFile("run.dat", "earlier run\r\n");
    for (const char* name : {"run.dat", "run"}) {
        const auto run = e2e::runProgram(e2e::cliPath(), record("100", "1", name), dir.string());
        EXPECT_EQ(run.exitCode, 4) << name << "\n" << run.err;
        EXPECT_NE(run.err.find((dir / "run.dat").string() + " exists; give --overwrite"), std::string::npos)
            << run.err;
        EXPECT_EQ(readFile("run.dat"), "earlier run\r\n");
    }
    EXPECT_TRUE(sim.received().empty()) << "the device was touched";

    auto args = record("100", "1", "run");
    args.push_back("--overwrite");
    const auto run = e2e::runProgram(e2e::cliPath(), args, dir.string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(crlfLines(readFile("run.dat")).size(), HeaderLines + 1);
}

// A device that sends garbage or nothing: the records say so with dashes instead of repeating the
// last value, and after as long a silence as measure allows the recording ends with the abort line.
TEST_F(CliRecord, AFailingDeviceGivesDashesThenEndsTheRecording)
{
    for (const char* fault : {"fault garbage", "fault silence"}) {
        sim.control("fault none");
        std::filesystem::remove(dir / "run.dat");
        e2e::StartedProgram recording(e2e::cliPath(), record("200", "1000"), dir.string());
        awaitRecords(2);
        sim.control(fault);
        const auto failed = std::chrono::steady_clock::now();
        const auto run = recording.wait();
        const auto took = std::chrono::steady_clock::now() - failed;
        EXPECT_EQ(run.exitCode, 3) << fault << "\n" << run.err;
        EXPECT_NE(run.err.find("the device sends no measured values"), std::string::npos) << run.err;
        EXPECT_LT(took, std::chrono::seconds(30)) << fault;

        const auto lines = crlfLines(readFile("run.dat"));
        ASSERT_GT(lines.size(), HeaderLines + 2) << fault;
        EXPECT_EQ(lines.back(), " ABORT record by button") << fault;
        // Values until the device failed (a silent one's last request has 1.5 s to be answered),
        // dashes from then on: never a value after the first dashes.
        std::size_t dashes = 0;
        for (std::size_t i = HeaderLines; i + 1 < lines.size(); ++i) {
            const bool dashed = lines[i].ends_with("-  -  -  -  -  -  -  -  -    kg  ");
            if (dashes > 0) EXPECT_TRUE(dashed) << fault << ": " << lines[i];
            EXPECT_TRUE(dashed || isRecordLine(lines[i])) << lines[i];
            if (dashed) ++dashes;
        }
        // 7.2 s of silence at a record each 200 ms, less the 1.5 s a silent device's request is given.
        EXPECT_GE(dashes, 20u) << fault;
        expectFormatGivenBack();
    }
}

// The link goes (the simulator ends): the file ends as the Stop button would end it, and the
// command says why it stopped.
TEST_F(Cli, RecordingWhoseLinkIsLostEndsWithTheAbortLine)
{
    auto sim = std::make_unique<e2e::SimProcess>(std::vector<std::string>{"--device", FastDevice});
    e2e::StartedProgram recording(
        e2e::cliPath(),
        onPort(*sim, onFastDevice({"record", "run.dat", "--interval", "200", "--count", "1000"})),
        dir.string());
    for (int i = 0; i < 400 && crlfLines(readFile("run.dat")).size() < HeaderLines + 2; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_GE(crlfLines(readFile("run.dat")).size(), HeaderLines + 2) << readFile("run.dat");
    sim.reset();
    const auto run = recording.wait();
    EXPECT_EQ(run.exitCode, 3) << run.err;
    EXPECT_NE(run.err.find("the link to the device was lost"), std::string::npos) << run.err;
    const auto lines = crlfLines(readFile("run.dat"));
    EXPECT_EQ(lines.back(), " ABORT record by button");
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
