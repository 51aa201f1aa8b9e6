// Ctrl+C and SIGTERM at random moments in the zw3185-cli commands that connect, against zw3185-sim:
// each ends after the exchange that runs, gives the device its own output format back and leaves
// no file half-written.

#include "e2e/support/CliFixture.h"
#include "e2e/support/ProgramPaths.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <functional>
#include <map>
#include <random>
#include <thread>

namespace zw {
namespace {

namespace fs = std::filesystem;
using e2e::Cli;

// Two devices, as a backup and a restore want them; the others talk to the first.
const std::vector<std::string> TwoDevices{"--device", "1,baud=38400,idn=ZW3185,0000101,P73", "--device",
                                          "2,baud=38400,idn=ZW3185,0000102,P73"};
constexpr int ParameterFileLines = 173;
constexpr int Interrupted = 130;

std::size_t crlfLineCount(const std::string& text)
{
    std::size_t n = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++n;
    return n;
}

bool wholeParameterFile(const std::string& text)
{
    return crlfLineCount(text) == ParameterFileLines && text.find("[173 END File") != std::string::npos &&
           text.ends_with("\r\n");
}

// What each device was told about its output format last: its own (4 in the simulator), unless the
// program never switched it. A device left at 2 would send binary frames to everything else on the
// bus.
void expectOwnFormatsGivenBack(const std::vector<std::string>& received)
{
    std::map<std::string, std::string> lastFormat;
    std::string selected;
    for (const std::string& command : received) {
        if (command.size() == 4 && command[0] == 'S' && command.back() == ';') selected = command;
        if (command.rfind("COF", 0) == 0 && command != "COF?;") lastFormat[selected] = command;
    }
    for (const auto& [device, format] : lastFormat) EXPECT_EQ(format, "COF4;") << "device " << device;
}

// Files being written go to a temporary name beside their target first; none may be left behind.
void expectNoTemporaryFiles(const fs::path& dir)
{
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
}

// How one interrupted run went: its exit status, its standard output and what the devices received.
struct Outcome {
    int exitCode;
    std::string out;
    std::vector<std::string> received;
};

enum class Kind {
    Work,   // a read or a write: 0 when it got done, 130 when it was cut short (then nothing written)
    Stream, // values until the count: a stop is a normal end, 0
};

struct InterruptCase {
    std::string name;
    std::vector<std::string> args;
    int windowMs; // the signal comes at a random moment within this time from the start
    Kind kind;
    // What an uninterrupted run leaves behind, checked after each run: whole or absent.
    std::function<void(Cli&, const Outcome&)> check;
    // The command's input, made by an uninterrupted run: a parameter file or a backup directory.
    std::string input = {};
};

void PrintTo(const InterruptCase& c, std::ostream* os)
{
    *os << c.name;
}

void parameterFileWholeOrAbsent(Cli& t, const Outcome& run)
{
    const bool there = fs::exists(t.dir / "line.par");
    EXPECT_EQ(there, run.exitCode == 0);
    if (there) {
        EXPECT_TRUE(wholeParameterFile(t.readFile("line.par")));
    }
}

void backupFilesWhole(Cli& t, const Outcome& run)
{
    int files = 0;
    for (const auto& entry : fs::directory_iterator(t.dir / "bk")) {
        ++files;
        EXPECT_TRUE(wholeParameterFile(e2e::fileContent(entry.path().string()))) << entry.path();
    }
    if (run.exitCode == 0) {
        EXPECT_EQ(files, 2);
    }
}

void printRecordsWholeOrAbsent(Cli& t, const Outcome& run)
{
    const bool there = fs::exists(t.dir / "prt/Print_record_33.txt");
    EXPECT_EQ(there, run.exitCode == 0);
    // 200 records from 33, the last number 232, and the device's 40 records among them: none of them
    // may be listed as absent because the read was cut short.
    if (there) {
        const std::string text = t.readFile("prt/Print_record_33.txt");
        EXPECT_NE(text.find(" 0232 "), std::string::npos);
        std::size_t records = 0;
        for (std::size_t from = 0, end; (end = text.find("\r\n", from)) != std::string::npos; from = end + 2)
            records += text.substr(from, end - from).find(" kg ") != std::string::npos;
        EXPECT_EQ(records, 40u);
        // Every record the file lists, absent ones too, was asked for.
        const auto asked =
            std::count_if(run.received.begin(), run.received.end(), [](const std::string& command) {
                return command.starts_with("URD") && command != "URD32767?;";
            });
        EXPECT_GE(asked, 200);
    }
}

void wholeLines(Cli&, const Outcome& run)
{
    EXPECT_TRUE(run.out.empty() || run.out.ends_with("\n")) << run.out;
}

void dataFileClosedOrAbsent(Cli& t, const Outcome& run)
{
    if (!fs::exists(t.dir / "r.dat")) return;
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(t.readFile("r.dat").ends_with("\r\n"));
}

void nothingToCheck(Cli&, const Outcome&) {}

std::vector<std::string> onFirstDevice(std::vector<std::string> args)
{
    args.insert(args.begin(), {"--baud", "38400", "--address", "1"});
    return args;
}

const std::vector<InterruptCase>& cases()
{
    static const std::vector<InterruptCase> all{
        {"ReadParams", onFirstDevice({"read-params", "line.par"}), 7000, Kind::Work,
         parameterFileWholeOrAbsent},
        {"WriteParams", onFirstDevice({"write-params", "given.par"}), 15000, Kind::Work, nothingToCheck,
         "given.par"},
        {"Backup", onFirstDevice({"backup", "bk"}), 15000, Kind::Work, backupFilesWhole},
        {"Restore", onFirstDevice({"restore", "given"}), 20000, Kind::Work, nothingToCheck, "given"},
        {"Adjust", onFirstDevice({"adjust", "--ldw", "0.1", "--lwt", "2.1"}), 12000, Kind::Work,
         nothingToCheck},
        {"AlibiPrint", onFirstDevice({"alibi", "print", "33"}), 15000, Kind::Work, printRecordsWholeOrAbsent},
        {"Scan", onFirstDevice({"scan"}), 8000, Kind::Work, nothingToCheck},
        {"MeasureCount", onFirstDevice({"measure", "--count", "30"}), 4000, Kind::Stream, wholeLines},
        {"Record", onFirstDevice({"record", "r.dat", "--interval", "100", "--count", "20"}), 8000, Kind::Work,
         dataFileClosedOrAbsent},
    };
    return all;
}

struct CliInterrupt : Cli, ::testing::WithParamInterface<InterruptCase> {
    void prepareInput(const std::string& input)
    {
        fs::create_directories(dir / "prt");
        if (input.empty()) return;
        e2e::SimProcess sim(TwoDevices);
        const auto made =
            cli(sim, onFirstDevice({input.ends_with(".par") ? "read-params" : "backup", input}));
        ASSERT_EQ(made.exitCode, 0) << made.err;
    }
    // The files the commands take, with their content.
    std::map<std::string, std::string> inputs() const
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            if (entry.is_regular_file() && fs::relative(entry.path(), dir).string().rfind("given", 0) == 0)
                files[entry.path().string()] = e2e::fileContent(entry.path().string());
        return files;
    }
    // The signals are caught from the program's first line on: the first message comes after that.
    void awaitStart() const
    {
        for (int i = 0; i < 2000 && e2e::fileContent((dir / ".run-err").string()).empty(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    void removeOutputs()
    {
        for (const char* name : {"line.par", "bk", "r.dat", "prt/Print_record_33.txt", ".run-err"})
            fs::remove_all(dir / name);
    }
};

TEST_P(CliInterrupt, EndsAfterTheExchangeWithTheOwnFormatGivenBackAndNoFileHalfWritten)
{
    const InterruptCase& c = GetParam();
    prepareInput(c.input);
    const auto given = inputs();

    std::random_device seedSource;
    const unsigned seed = seedSource();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> moment(0, c.windowMs);
    constexpr int Runs = 3;
    for (int attempt = 0; attempt < Runs; ++attempt) {
        removeOutputs();
        const int delayMs = moment(random);
        const int signal = attempt % 2 == 0 ? SIGINT : SIGTERM;
        SCOPED_TRACE(c.name + ": seed " + std::to_string(seed) + ", " +
                     (signal == SIGINT ? "SIGINT" : "SIGTERM") + " after " + std::to_string(delayMs) + " ms");
        e2e::SimProcess sim(TwoDevices);
        e2e::StartedProgram program(e2e::cliPath(), onPort(sim, c.args), dir.string());
        awaitStart();
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        program.signal(signal);
        const e2e::ProgramRun result = program.wait();

        const bool allowed = result.exitCode == 0 || (c.kind == Kind::Work && result.exitCode == Interrupted);
        EXPECT_TRUE(allowed) << result.exitCode << "\n" << result.err;
        EXPECT_TRUE(result.exitCode != Interrupted || result.err.find("interrupted") != std::string::npos)
            << result.err;
        const Outcome run{result.exitCode, result.out, sim.received()};
        c.check(*this, run);
        EXPECT_EQ(inputs(), given);
        expectNoTemporaryFiles(dir);
        expectOwnFormatsGivenBack(run.received);
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, CliInterrupt, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<InterruptCase>& info) { return info.param.name; });

} // namespace
} // namespace zw
