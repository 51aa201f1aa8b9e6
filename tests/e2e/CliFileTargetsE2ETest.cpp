// zw3185-cli writing its files where they are odd: a FIFO, a device node or a folder in the file's
// place, a link to the file, a full disk. What the user had stays, and the tool says why.

#include "e2e/support/CliFixture.h"
#include "e2e/support/FullFolder.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace zw {
namespace {

using e2e::Cli;

std::size_t countOf(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

struct CliFileTargets : Cli {
    e2e::SimProcess sim{{"--device", FastDevice}};
};

// A target that is no regular file is refused before the port is opened, with one message, and
// stays what it was. The record command no longer hangs on a FIFO with the device held.
TEST_F(CliFileTargets, NodesThatAreNoFilesAreRefusedBeforeConnecting)
{
    namespace fs = std::filesystem;
    fs::create_directory(dir / "prt");
    struct Target {
        std::string kind;
        std::string reason;
    };
    std::vector<Target> targets{{"fifo", "not a regular file (a FIFO)"}, {"folder", "Is a directory"}};
    // A device node of its own (as /dev/null) can only be made as root.
    const bool root = ::geteuid() == 0;
    if (root) targets.push_back({"device", "not a regular file (a device)"});
    auto make = [&](const fs::path& path, const std::string& kind) {
        fs::remove_all(path);
        if (kind == "fifo") ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        if (kind == "folder") fs::create_directory(path);
        if (kind == "device") ASSERT_EQ(::mknod(path.c_str(), S_IFCHR | 0666, ::makedev(1, 3)), 0);
    };
    auto isKind = [](const fs::path& path, const std::string& kind) {
        return kind == "fifo"     ? fs::is_fifo(path)
               : kind == "folder" ? fs::is_directory(path)
                                  : fs::is_character_file(path);
    };
    struct Command {
        std::vector<std::string> args;
        std::string target;
    };
    const std::vector<Command> commands{
        {{"read-params", "set.par"}, "set.par"},
        {{"print-params", "--pdf", "sheet.pdf"}, "sheet.pdf"},
        {{"record", "run.dat", "--interval", "100", "--count", "1"}, "run.dat"},
        {{"alibi", "print", "8000"}, "prt/Print_record_0.txt"}, // named after 33 - 33
    };
    for (const Command& command : commands) {
        for (const Target& t : targets) {
            const auto path = dir / command.target;
            make(path, t.kind);
            const auto before = sim.received().size();
            const auto run = cli(sim, onFastDevice(command.args));
            EXPECT_EQ(run.exitCode, 4) << command.args[0] << " " << t.kind << ": " << run.err;
            const std::string shown = command.target.starts_with("prt/") ? path.string() : command.target;
            EXPECT_EQ(countOf(run.err, "cannot write"), 1u) << run.err;
            EXPECT_EQ(countOf(run.err, "zw3185-cli: cannot write " + shown + ": " + t.reason + "\n"), 1u)
                << command.args[0] << " " << t.kind << ": " << run.err;
            EXPECT_EQ(sim.received().size(), before) << command.args[0] << " " << t.kind << " connected";
            EXPECT_TRUE(isKind(path, t.kind)) << command.args[0] << " " << t.kind;
        }
    }
}

// As an editor does: a link's target gets the new content and the link stays a link.
TEST_F(CliFileTargets, LinksAreWrittenThrough)
{
    namespace fs = std::filesystem;
    fs::create_directory(dir / "sets");
    writeFile("sets/line1.par", "old");
    fs::create_symlink("sets/line1.par", dir / "current.par");
    fs::create_symlink("sets/sheet1.pdf", dir / "sheet.pdf"); // not there yet

    auto run = cli(sim, onFastDevice({"read-params", "current.par"}));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    run = cli(sim, onFastDevice({"print-params", "--pdf", "sheet.pdf"}));
    ASSERT_EQ(run.exitCode, 0) << run.err;

    EXPECT_TRUE(fs::is_symlink(dir / "current.par"));
    EXPECT_TRUE(readFile("sets/line1.par").starts_with("[01 Parameterfile ZW3185_PANEL :"))
        << readFile("sets/line1.par");
    EXPECT_TRUE(fs::is_symlink(dir / "sheet.pdf"));
    EXPECT_TRUE(readFile("sets/sheet1.pdf").starts_with("%PDF-"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "sets"), {}), 2) << "a temporary file was left";
}

// On a full disk every file the tool writes after its device work fails whole: the earlier file
// is left as it was, the tool says the system's reason and ends with status 4.
TEST_F(CliFileTargets, FullDiskKeepsTheEarlierFiles)
{
    e2e::FullFolder full(dir / "prt");
    writeFile("prt/set.par", "earlier set");
    writeFile("prt/sheet.pdf", "earlier sheet");
    writeFile("prt/Cal_data_0_FNB_12345.txt", "earlier calibration data");
    full.fill();
    struct Case {
        std::vector<std::string> args;
        std::string said;
    };
    const std::vector<Case> cases{
        {{"read-params", "prt/set.par"}, ": " + full.reason()},
        {{"print-params", "--pdf", "prt/sheet.pdf"}, "cannot write prt/sheet.pdf: " + full.reason()},
        {{"alibi", "cal", "0"},
         "Error opening File " + (dir / "prt/Cal_data_0_FNB_12345.txt").string() + "\n" + full.reason()},
    };
    for (const Case& k : cases) {
        const auto command = full.runArguments(e2e::cliPath(), onPort(sim, onFastDevice(k.args)));
        const auto run = e2e::runProgram(command[0], {command.begin() + 1, command.end()}, dir.string());
        EXPECT_EQ(run.exitCode, 4) << k.args[0] << ": " << run.err;
        EXPECT_EQ(countOf(run.err, k.said), 1u) << k.args[0] << ": " << run.err;
        EXPECT_EQ(countOf(run.err, "wrote "), 0u) << run.err;
    }
    EXPECT_EQ(readFile("prt/set.par"), "earlier set");
    EXPECT_EQ(readFile("prt/sheet.pdf"), "earlier sheet");
    EXPECT_EQ(readFile("prt/Cal_data_0_FNB_12345.txt"), "earlier calibration data");
    EXPECT_EQ(full.names(), (std::vector<std::string>{"Cal_data_0_FNB_12345.txt", "set.par", "sheet.pdf"}))
        << "a temporary file was left";
}

} // namespace
} // namespace zw
