// zw3185-cli given bad input: a damaged or odd parameter file, a file that would change the
// legal-for-trade mode, a bad port name. Nothing reaches the device by accident.

#include "e2e/support/CliFixture.h"
#include "e2e/support/ProgramPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sys/stat.h>

namespace zw {
namespace {

using e2e::Cli;

// Where the line of that number ends, after its line feed.
std::size_t nthLineEnd(const std::string& text, int lineNumber)
{
    std::size_t end = 0;
    for (int line = 0; line < lineNumber; ++line) end = text.find('\n', end) + 1;
    return end;
}

// The parameter file's lines with one value line replaced (1-based line number).
std::string withLine(const std::string& text, int lineNumber, const std::string& value)
{
    const std::size_t begin = nthLineEnd(text, lineNumber - 1);
    return text.substr(0, begin) + value + text.substr(text.find('\r', begin));
}

std::size_t countOf(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Legal-for-trade mode is a legal state of the scale: a file moves the device neither into it nor
// out of it unless the operator says so.
TEST_F(Cli, WriteParamsChangesLegalForTradeModeOnlyWhenAsked)
{
    e2e::SimProcess sim({"--device", Cli::FastDevice});
    ASSERT_EQ(cli(sim, Cli::onFastDevice({"read-params", "set.par"})).exitCode, 0);
    const std::string industrial = e2e::fileContent((dir / "set.par").string());
    // Text after the end line is said, and the set is written all the same.
    writeFile("oiml.par", withLine(industrial, 14, "1") + "more\r\n");
    writeFile("industrial.par", industrial);
    auto writeParams = [&](const std::string& file, bool ok) {
        std::vector<std::string> args{"write-params", file};
        if (ok) args.push_back("--legal-for-trade-ok");
        return cli(sim, Cli::onFastDevice(args));
    };
    const auto written = writeParams("oiml.par", true);
    ASSERT_EQ(written.exitCode, 0) << written.err;
    EXPECT_NE(written.err.find("oiml.par: file goes on after line 173, the rest was not read"),
              std::string::npos)
        << written.err;

    // The device in OIML mode: a file back to industrial use, or one in the same mode, is refused
    // and the device is neither written nor stored.
    for (const char* file : {"industrial.par", "oiml.par"}) {
        const auto before = sim.received().size();
        const auto run = writeParams(file, false);
        EXPECT_EQ(run.exitCode, 5) << file << ": " << run.err;
        const auto received = sim.received();
        const std::vector<std::string> sent(received.begin() + static_cast<long>(before), received.end());
        EXPECT_EQ(std::find(sent.begin(), sent.end(), "LFT0;"), sent.end()) << file;
        EXPECT_EQ(std::find(sent.begin(), sent.end(), "TDD1;"), sent.end()) << file;
    }
}

// A file that cannot be written as a whole is refused before the tool opens the port, with one
// message per bad key; a file that holds no set at all (empty, binary) is one message.
TEST_F(Cli, DamagedFileIsRefusedBeforeConnecting)
{
    e2e::SimProcess sim({"--device", Cli::FastDevice});
    ASSERT_EQ(cli(sim, Cli::onFastDevice({"read-params", "set.par"})).exitCode, 0);
    const std::string good = e2e::fileContent((dir / "set.par").string());
    writeFile("damaged.par", withLine(withLine(good, 30, "lots"), 172, "$"));
    writeFile("cut.par", good.substr(0, nthLineEnd(good, 90)));
    writeFile("empty.par", "");
    writeFile("binary.par", std::string("\x7f"
                                        "ELF\x02\x01\x01\0\0\0",
                                        10) +
                                good);
    ::mkfifo((dir / "fifo.par").c_str(), 0600);
    struct Case {
        const char* file;
        std::size_t messages;
        const char* said;
    };
    for (const Case& k :
         {Case{"damaged.par", 2, "damaged.par has bad values, nothing written"},
          Case{"cut.par", 41, "cut.par has bad values, nothing written"},
          Case{"empty.par", 0, "zw3185-cli: empty.par: the file is empty, nothing written"},
          Case{"binary.par", 0, "binary.par: the file holds binary data, not text, nothing written"},
          Case{"fifo.par", 0, "cannot read fifo.par: not a regular file"}}) {
        const auto before = sim.received().size();
        const auto run = cli(sim, Cli::onFastDevice({"write-params", k.file}));
        EXPECT_EQ(run.exitCode, 4) << k.file << ": " << run.err;
        EXPECT_EQ(sim.received().size(), before) << k.file << " connected";
        EXPECT_EQ(countOf(run.err, "Error reading File *.par ("), k.messages) << k.file << ": " << run.err;
        EXPECT_NE(run.err.find(k.said), std::string::npos) << run.err;
    }
}

TEST_F(Cli, BadPortNamesAreUsageErrors)
{
    for (const char* port : {"COMX", "COM99999999999", "COM0", "COM-3", "COM1abc", "COM31"}) {
        const auto run = e2e::runProgram(e2e::cliPath(), {"--port", port, "identify"}, dir.string());
        EXPECT_EQ(run.exitCode, 2) << port << ": " << run.err;
        EXPECT_NE(run.err.find("--port is COM1 ... COM30 or a device path"), std::string::npos) << run.err;
    }
}

} // namespace
} // namespace zw
