// zw3185-cli backup and restore of a whole bus, where one device falls silent half-way.

#include "e2e/support/CliFixture.h"

#include <algorithm>

namespace zw {
namespace {

using e2e::Cli;

// Three devices with their own serial numbers; the second stops answering after its answers.
std::vector<std::string> threeDevices(int secondSilentAfter)
{
    return {
        "--device", "1,baud=38400,idn=ZW3185,0000101,P73",
        "--device", "2,baud=38400,silent=" + std::to_string(secondSilentAfter) + ",idn=ZW3185,0000102,P73",
        "--device", "3,baud=38400,idn=ZW3185,0000103,P73"};
}

std::vector<std::string> atFastRate(std::vector<std::string> args)
{
    args.insert(args.begin(), {"--baud", "38400"});
    return args;
}

std::size_t lineCount(const std::string& text)
{
    std::size_t n = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++n;
    return n;
}

std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const auto at = text.find(from);
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

bool hasRow(const std::string& out, const std::string& file, const std::string& result)
{
    std::size_t at = out.find(file);
    return at != std::string::npos && out.find(result, at) == out.find('\n', at) - result.size();
}

// The backup gets every device that answers through its read; the restore writes each file into
// the device with that address and serial number. A device that falls silent, and a file for
// another device, end only their own part, and the exit status tells that not all went well.
TEST_F(Cli, BusBackupAndRestoreGoOnPastAFailingDevice)
{
    {
        // The second device falls silent in the middle of its parameter read.
        e2e::SimProcess sim(threeDevices(40));
        const auto run = cli(sim, atFastRate({"backup", "bk", "--json"}));
        EXPECT_EQ(run.exitCode, 3) << run.err;
        EXPECT_NE(run.out.find(R"({"address":1,"serialNumber":101,"file":"bk/ADR01_101.par","done":true,)"),
                  std::string::npos)
            << run.out;
        EXPECT_NE(run.out.find(R"({"address":2,"serialNumber":102,"file":null,"done":false,)"),
                  std::string::npos)
            << run.out;
        EXPECT_NE(run.out.find(R"("complete":false})"), std::string::npos) << run.out;
        EXPECT_NE(run.err.find("the read was incomplete"), std::string::npos) << run.err;
    }
    const std::string first = readFile("bk/ADR01_101.par");
    EXPECT_EQ(lineCount(first), 173u);
    EXPECT_NE(first.find("\r\nZW3185,0000101,P73\r\n"), std::string::npos);
    EXPECT_EQ(lineCount(readFile("bk/ADR03_103.par")), 173u);
    EXPECT_FALSE(std::filesystem::exists(dir / "bk/ADR02_102.par"));

    // A changed value for the first device, a set for the second, one with a value the third does
    // not take (above its limit of 99999), and one for a device that is not at address 3.
    writeFile("bk/ADR01_101.par", replaced(first, "[29 NOV]\r\n3000\r\n", "[29 NOV]\r\n5000\r\n"));
    writeFile("bk/ADR02_102.par", replaced(first, "ZW3185,0000101,P73", "ZW3185,0000102,P73"));
    const std::string third = readFile("bk/ADR03_103.par");
    writeFile("bk/ADR03_103.par", replaced(third, "[165 MFT]\r\n0\r\n", "[165 MFT]\r\n123456\r\n"));
    writeFile("bk/ADR03_104.par", replaced(third, "ZW3185,0000103,P73", "ZW3185,0000104,P73"));

    // This time the second device falls silent while its set is being written.
    e2e::SimProcess sim(threeDevices(120));
    const auto run = cli(sim, atFastRate({"restore", "bk"}));
    EXPECT_EQ(run.exitCode, 3) << run.err;
    EXPECT_TRUE(hasRow(run.out, "ADR01_101.par", "restored")) << run.out;
    EXPECT_TRUE(hasRow(run.out, "ADR02_102.par", "link lost while writing")) << run.out;
    EXPECT_TRUE(hasRow(run.out, "ADR03_103.par", "failed, 1 difference")) << run.out;
    EXPECT_NE(run.out.find("ADR03: MFT: file 123456, device 0\n"), std::string::npos) << run.out;
    EXPECT_TRUE(hasRow(run.out, "ADR03_104.par", "device has serial number 103, nothing written")) << run.out;
    const auto received = sim.received();
    EXPECT_EQ(std::count(received.begin(), received.end(), "NOV5000;"), 1);
}

} // namespace
} // namespace zw
