// zw3185-cli reading the alibi memory, against zw3185-sim on a pseudo-terminal.

#include "e2e/support/CliFixture.h"

#include "e2e/support/ProgramPaths.h"

#include <algorithm>
#include <optional>

namespace zw {
namespace {

using e2e::Cli;

// Splits at each LF. Text after the last LF is dropped, and a CR stays part of its line.
std::vector<std::string> outputLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t end; (end = text.find('\n', from)) != std::string::npos; from = end + 1)
        lines.push_back(text.substr(from, end - from));
    return lines;
}

// Rebuilds a stored file's body from the printed lines, each ended with CRLF as the file holds
// them.
std::string crlf(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

// Each test of this fixture starts its own simulator with the fast device.
struct CliAlibi : Cli {
    e2e::SimProcess sim{{"--device", FastDevice}};
};

TEST_F(CliAlibi, ListsAndStoresWhatTheReadAlibiPageReads)
{
    // Without the prt folder the list still comes, the file cannot.
    auto run = cli(sim, onFastDevice({"alibi", "cal", "0"}));
    // Exit status 4 when the file cannot be written, although the set itself was read.
    EXPECT_EQ(run.exitCode, 4) << run.err;
    EXPECT_NE(run.err.find("Error opening File " + (dir / "prt/Cal_data_0_FNB_12345.txt").string()),
              std::string::npos)
        << run.err;

    std::filesystem::create_directory(dir / "prt");
    run = cli(sim, onFastDevice({"alibi", "cal", "0"}));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto set = outputLines(run.out);
    ASSERT_EQ(set.size(), 30u) << run.out;
    EXPECT_EQ(set[0], "KVR calibration set :");
    EXPECT_EQ(set[2], "Identification String :  ZW3185,0012345,P73");
    EXPECT_EQ(set[3], " Time / Date :    10.15   /  20.11.2023");
    EXPECT_TRUE(set[26].starts_with(" CheckSum  OK : ")) << set[26];
    // The stored file wraps the printed lines in a title line and blank lines, each with CRLF.
    EXPECT_EQ(readFile("prt/Cal_data_0_FNB_12345.txt"),
              "\r\n [Calibration data record file   ZW3185_Panel  V1.0.8]\r\n\r\n" + crlf(set) + "\r\n");

    run = cli(sim, onFastDevice({"alibi", "print", "33", "--headline", "lot 7"}));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto records = outputLines(run.out);
    // 11 header lines and 200 record lines, numbered 33 through 232.
    ASSERT_EQ(records.size(), 11u + 200u) << run.out;
    EXPECT_EQ(records[5], " Printer_Data_Number  (33...8032)  =  72");
    EXPECT_TRUE(records[11].starts_with(" 0033     00001     02.12.2024      08.00")) << records[11];
    // The simulated memory ends at record 72, the 40th from 33, so record 73 and every later one
    // has no data.
    EXPECT_TRUE(records[11 + 39].starts_with(" 0072     00040")) << records[11 + 39];
    EXPECT_EQ(records[11 + 40], " 0073       no print data available");
    EXPECT_EQ(records.back(), " 0232       no print data available");
    EXPECT_EQ(readFile("prt/Print_record_33.txt"),
              "\r\n [Print record data file   ZW3185_Panel  V1.0.8]\r\n [lot 7]\r\n\r\n" + crlf(records) +
                  "\r\n");
    const auto received = sim.received();
    EXPECT_EQ(std::count_if(received.begin(), received.end(),
                            [](const std::string& r) { return r.starts_with("URD"); }),
              2 + 2 + 201); // two calibration readings, then the print reading
}

// The simulator ends in the middle of a print reading: the reading ends with status 3 and the file of
// the earlier reading stays as it was.
TEST_F(Cli, PortClosedUnderAPrintReadingKeepsTheEarlierFile)
{
    std::filesystem::create_directory(dir / "prt");
    // Held in an optional so that reset can end the simulator while the second run still depends
    // on it.
    std::optional<e2e::SimProcess> sim(std::in_place, std::vector<std::string>{"--device", FastDevice});
    const std::vector<std::string> reading = onFastDevice({"alibi", "print", "33"});
    ASSERT_EQ(cli(*sim, reading).exitCode, 0);
    const std::string earlier = readFile("prt/Print_record_33.txt");

    // Only what arrives after this count belongs to the second run.
    const auto before = sim->received().size();
    e2e::StartedProgram again(e2e::cliPath(), onPort(*sim, reading), dir.string());
    // URD40?; shows that the print reading is under way before the simulator is ended.
    ASSERT_TRUE(sim->receivedSince(before, "URD40?;")) << "the reading never began";
    sim.reset();
    const auto run = again.wait();
    // Exit status 3 with "no communication" on stdout: the reading ended without storing anything.
    EXPECT_EQ(run.exitCode, 3) << run.err;
    EXPECT_NE(run.out.find("  no communication"), std::string::npos) << run.out;
    // The file is byte for byte the one the first reading stored.
    EXPECT_EQ(readFile("prt/Print_record_33.txt"), earlier);
}

} // namespace
} // namespace zw
