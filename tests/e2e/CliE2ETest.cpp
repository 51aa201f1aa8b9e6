// zw3185-cli as a script runs it, against zw3185-sim on a pseudo-terminal.

#include "e2e/support/CliFixture.h"
#include "e2e/support/ProgramPaths.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace zw {
namespace {

using e2e::Cli;

// Two simulated devices at addresses 3 and 17 answer the scan; the test checks that every address
// is listed, answering or not, and that 17, the higher of the two, is selected even though 3
// answers first.
TEST_F(Cli, ScanFindsTheDevicesAndSelectsTheHighest)
{
    // Only device 17 is given its own identification string, so the "selected:" line shows which
    // device was chosen.
    e2e::SimProcess sim({"--device", "3", "--device", "17,idn=ZW3185,0000017,P73"});
    const auto run = cli(sim, {"scan"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("  ADR  3    OK"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("  ADR 17    OK"), std::string::npos);
    // Address 16 lies between the two devices and has none, so it shows dashes instead of OK; this
    // proves the scan covers the addresses in between.
    EXPECT_NE(run.out.find("  ADR 16   ----"), std::string::npos);
    EXPECT_NE(run.out.find("selected: address 17, ZW3185,0000017,P73"), std::string::npos);
    // The selected device got its own output format back and stored it.
    const auto received = sim.received();
    // The scan must end with a COF command and then "TDD1;", in that order; rfind with start
    // position 0 only matches a prefix.
    ASSERT_GE(received.size(), 2u);
    EXPECT_EQ(received[received.size() - 1], "TDD1;");
    EXPECT_EQ(received[received.size() - 2].rfind("COF", 0), 0u);
}

// A set read from the device and written straight back must show no differences, so write-params
// prints nothing on standard output.
TEST_F(Cli, ParameterFileRoundTripShowsNoDifference)
{
    e2e::SimProcess sim({"--device", "1"});
    auto run = cli(sim, {"--address", "1", "read-params", "line.par", "--headline", "line 1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_TRUE(std::filesystem::exists(dir / "line.par"));
    run = cli(sim, {"--address", "1", "write-params", "line.par"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");

    // A value the device does not take (its limit is 99999): it does not hold the file.
    std::string set = readFile("line.par");
    // The parameter file uses CRLF lines: the "MFT]" header line is followed by its value line,
    // and here the value 0 is swapped for 123456.
    const std::string mft = "MFT]\r\n0\r\n";
    ASSERT_NE(set.find(mft), std::string::npos);
    writeFile("refused.par", set.replace(set.find(mft), mft.size(), "MFT]\r\n123456\r\n"));
    run = cli(sim, {"--address", "1", "write-params", "refused.par"});
    // Status 5 marks a file the device does not hold after the write; each differing parameter
    // gets a line such as "MFT: file 123456, device 0".
    EXPECT_EQ(run.exitCode, 5) << run.err;
    EXPECT_EQ(run.out, "MFT: file 123456, device 0\n");
    EXPECT_NE(run.err.find("the device does not hold refused.par, it reads back 1 difference"),
              std::string::npos)
        << run.err;
}

// The device stalls for a moment in the middle of the read: one answer comes after its time-out.
TEST_F(Cli, ReadParamsAfterAStallWritesNothing)
{
    // The --stall argument is what makes the simulator answer late in this run.
    e2e::SimProcess sim({"--device", "1", "--stall", "12:2600"});
    // The file's earlier content must survive byte for byte when the read stays incomplete.
    writeFile("line.par", "the set of yesterday\r\n");
    const auto run = cli(sim, {"--address", "1", "read-params", "line.par"});
    EXPECT_EQ(run.exitCode, 3) << run.err;
    EXPECT_NE(run.err.find("the read was incomplete"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("nothing written to line.par"), std::string::npos) << run.err;
    EXPECT_EQ(readFile("line.par"), "the set of yesterday\r\n");
}

// Without the device's own adjustment values the transfer would write older ones back.
TEST_F(Cli, WriteParamsAfterAStallWritesNothing)
{
    {
        // A simulator without a stall first produces a whole line.par; the block ends it before
        // the stalling simulator is started.
        e2e::SimProcess sim({"--device", "1"});
        ASSERT_EQ(cli(sim, {"--address", "1", "read-params", "line.par"}).exitCode, 0);
    }
    e2e::SimProcess sim({"--device", "1", "--stall", "12:2600"});
    const auto run = cli(sim, {"--address", "1", "write-params", "line.par"});
    EXPECT_EQ(run.exitCode, 3) << run.err;
    EXPECT_NE(run.err.find("nothing written to the device"), std::string::npos) << run.err;
    // The passwords of the connect only: the parameter write never began.
    const auto received = sim.received();
    // The password command is sent exactly once, during the connect, which shows the write
    // sequence never started.
    EXPECT_EQ(std::count(received.begin(), received.end(), "DPW47193;"), 1);
}

TEST_F(Cli, PrintParamsGivesTheSheetOnStandardOutputOrAsPdf)
{
    e2e::SimProcess sim({"--device", FastDevice});
    auto run = cli(sim, onFastDevice({"print-params", "--headline", "Line 3"}));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The lines of the sheet are indented by 15 spaces.
    const std::string m(15, ' ');
    for (const std::string& line : {m + "Fileheader: [Line 3]\n", m + "IDN-String: ZW3185,0012345,P73\n",
                                    m + "Baudrate .......................BDR:    38400\n",
                                    m + "ZW3185_Panel  Version number :   ZW3185_Panel  V1.0.8\n"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line << run.out;
    // The device got its own output format back, as after every command.
    EXPECT_EQ(sim.received().back(), "TDD1;");

    // With --pdf the sheet goes only to the file: standard output stays empty, the file starts
    // with the PDF signature, and no "sheet.pdf.part" is left beside it.
    run = cli(sim, onFastDevice({"print-params", "--pdf", "sheet.pdf"}));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(readFile("sheet.pdf").substr(0, 5), "%PDF-");
    EXPECT_FALSE(std::filesystem::exists(dir / "sheet.pdf.part"));
}

// cliOn is given a port path directly; here the path does not exist, so opening the port fails
// before anything is sent.
TEST_F(Cli, PortThatWillNotOpenIsNamed)
{
    const std::string missing = (dir / "no-such-port").string();
    const auto run = cliOn(missing, {"identify"});
    EXPECT_EQ(run.exitCode, 3);
    // The message contains the fixed "COM1" text and then the real path, followed by a colon and a
    // reason.
    EXPECT_NE(run.err.find("Error Opening COM-Port COM1\n" + missing + ": "), std::string::npos) << run.err;
}

// The simulator ends while the parameters are read: the read ends at once, naming the port.
TEST_F(Cli, VanishedPortEndsTheReadAtOnce)
{
    // The simulator is held in a unique_ptr so that reset can destroy it mid-run and close the
    // pseudo-terminal under the tool.
    auto sim = std::make_unique<e2e::SimProcess>(std::vector<std::string>{"--device", "1"});
    const std::string pty = sim->ptyPath();
    // The tool runs on its own thread so this thread can remove the simulator while the read is
    // running; the lambda captures pty and the fixture by reference.
    auto run = std::async(std::launch::async, [&] {
        return cliOn(pty, {"--address", "1", "read-params", "line.par"});
    });
    // "NOV?;" arriving at the simulator shows that the parameter read has started.
    ASSERT_TRUE(sim->receivedSince(0, "NOV?;")) << "the read never began";
    sim.reset();
    const auto gone = std::chrono::steady_clock::now();
    const auto result = run.get();
    const auto took = std::chrono::steady_clock::now() - gone;
    EXPECT_EQ(result.exitCode, 3) << result.err;
    EXPECT_NE(result.err.find("The serial port is gone: " + pty), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find("time out"), std::string::npos) << result.err;
    // If the tool waited out a time-out before noticing the closed port, it would take at least
    // 2.4 s; ending sooner shows it reacted to the port being gone.
    EXPECT_LT(took, std::chrono::milliseconds(2400)) << "sooner than a single answer could time out";
    EXPECT_FALSE(std::filesystem::exists(dir / "line.par"));
}

TEST_F(Cli, TerminalProtectionsHold)
{
    e2e::SimProcess sim({"--device", "1"});
    // The send command is given a lowercase "bdr9600"; the checks below require that the device
    // received the query "BDR?;" and never "bdr9600;", and that the tool printed "3,1".
    const auto run = cli(sim, {"--address", "1", "send", "bdr9600"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "3,1\n");
    const auto received = sim.received();
    EXPECT_NE(std::find(received.begin(), received.end(), "BDR?;"), received.end());
    EXPECT_EQ(std::find(received.begin(), received.end(), "bdr9600;"), received.end());
}

TEST_F(Cli, MissingDeviceEndsWithStatusThree)
{
    e2e::SimProcess sim({"--device", "1"});
    // Only address 1 has a device, so asking for address 9 gets no answer.
    const auto run = cli(sim, {"--address", "9", "identify"});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.err.find("no device answers at address 9"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

TEST_F(Cli, UsageErrorsEndWithStatusTwo)
{
    // runProgram starts the tool without a simulator or port arguments, with dir as its working
    // directory, because a usage error ends the tool before any port is opened.
    const auto run = e2e::runProgram(e2e::cliPath(), {"frobnicate"}, dir.string());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("unknown command frobnicate"), std::string::npos);
}

} // namespace
} // namespace zw
