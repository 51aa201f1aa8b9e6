#include "app/Shutdown.h"
#include "app/SetupFile.h"
#include "files/TextLines.h"
#include "params/FormBinding.h"
#include "unit/ContextFixture.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>

namespace zw {
namespace {

struct Shutdown : test::ContextFixture {
    Shutdown()
    {
        port.Open({});
        c.link.CommActive = true;
        c.link.SavedCOF = 4;
        c.idn.FirmwareVersion = 73;
        // A set read whole from the device.
        c.par.GroupRead.fill(true);
        c.par.parLWT = 200000;
    }
    std::string setupPath() const { return (dir / SetupFileName).string(); }
};

TEST_F(Shutdown, MenuExitStoresTheDeviceFormatAndSavesSettings)
{
    bool ended = false;
    c.endProgram = [&] { ended = true; };
    EXIT1Click(c, "EXIT1");
    EXPECT_EQ(sentTexts(), (std::vector<std::string>{"COF4;", "TDD1;"}));
    EXPECT_FALSE(port.Active());
    EXPECT_FALSE(c.link.CommActive);
    EXPECT_TRUE(ended);
    const auto text = readFileText(setupPath()).text;
    ASSERT_TRUE(text);
    EXPECT_EQ(parseSetupFile(*text).IdnVersion, 73);
    // The parameter set is saved beside it; the setup file keeps the operator's parameter file.
    EXPECT_TRUE(fileExists((dir / "ZW3185_Panel.par").string()));
    EXPECT_EQ(parseSetupFile(*text).ParFileName, (dir / "par/*.par").string());
}

// The start values, or a set with gaps, are no device's set: Exit must not save them over the set
// an earlier run read, nor judge their adjustment.
TEST_F(Shutdown, MenuExitWithoutAWholeReadKeepsTheEarlierParameterSet)
{
    const std::string parPath = (dir / "ZW3185_Panel.par").string();
    for (const char* run : {"never connected", "read with a gap"}) {
        test::writeTextFile(parPath, "earlier set\r\n");
        c.par = ParamMirror{};
        if (std::string(run) == "read with a gap") {
            c.par.GroupRead.fill(true);
            c.par.MissedQuery[4] = "LWT?";
        }
        ShowMirror(c);
        exitprogram1(c);
        EXPECT_EQ(readFileText(parPath).text, "earlier set\r\n") << run;
        EXPECT_TRUE(dialogs.messages.empty()) << run << ": " << dialogs.messages.front();
        EXPECT_TRUE(fileExists(setupPath())) << run;
    }
}

TEST_F(Shutdown, MenuExitWithoutLinkSendsNothing)
{
    c.link.CommActive = false;
    exitprogram1(c);
    EXPECT_TRUE(port.sent().empty());
    EXPECT_TRUE(fileExists(setupPath()));
}

TEST_F(Shutdown, ClosingTheWindowSavesNothingButGivesTheDeviceItsFormatBack)
{
    form.setChecked("German1", true);
    exitprogram2(c);
    EXPECT_EQ(sentTexts(), std::vector<std::string>{"COF4;"});
    EXPECT_FALSE(c.link.CommActive);
    EXPECT_FALSE(port.Active());
    EXPECT_FALSE(fileExists(setupPath()));
    EXPECT_FALSE(fileExists((dir / "ZW3185_Panel.par").string()));
    EXPECT_EQ(form.text("Status1"), " Bitte warten ");
}

// An output format the connect could not learn is not given back, and nothing is stored for it: the
// device keeps the format it has stored of its own.
TEST_F(Shutdown, UnknownOutputFormatIsNeitherGivenBackNorStored)
{
    c.link.SavedCOF.reset();
    exitprogram1(c);
    EXPECT_TRUE(port.sent().empty());
    EXPECT_FALSE(c.link.CommActive);
}

TEST_F(Shutdown, ExitFromTheAdjustSubPageStoresTheDevicesOwnAcu)
{
    c.page.LastParamPage = AdjustSubPage;
    c.page.SavedACU = 69735;
    c.par.parACA = 69812;
    c.par.parACU = 69812;
    ShowMirror(c);
    exitprogram1(c);
    EXPECT_EQ(sentTexts(), (std::vector<std::string>{"ACU69735;", "COF4;", "TDD1;"}));
    const auto lines = splitLines(*readFileText((dir / "ZW3185_Panel.par").string()).text);
    const auto acu = std::find(lines.begin(), lines.end(), "[17 ACU]");
    ASSERT_NE(acu, lines.end());
    EXPECT_EQ(*(acu + 1), "69735");
}

TEST_F(Shutdown, UnwritableSetupFileIsReported)
{
    c.paths.ProgramDir = (dir / "missing/").string();
    WriteSetupFile(c);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0],
              "Error opening File " + c.paths.ProgramDir + "ZW3185_panel.ini\nNo such file or directory");
}

// What a file size limit (or a full disk) does to a write half-way: it must not cost the files
// that were there. The write runs in a child process, which alone gets the limit.
TEST_F(Shutdown, WritesCutShortKeepTheOldFiles)
{
    c.link.CommActive = false;
    exitprogram1(c);
    const std::string parPath = (dir / "ZW3185_Panel.par").string();
    const auto setupBefore = readFileText(setupPath()).text, parBefore = readFileText(parPath).text;
    ASSERT_TRUE(setupBefore && parBefore);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{100, 100};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        exitprogram1(c);
        const std::vector<std::string> expected{"Error opening File " + setupPath() + "\nFile too large",
                                                "Error writing File *.par\n" + parPath + ": File too large"};
        for (const auto& m : dialogs.messages) std::fprintf(stderr, "message: %s\n", m.c_str());
        ::_exit(dialogs.messages == expected ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the messages did not name path and reason";
    EXPECT_EQ(readFileText(setupPath()).text, setupBefore);
    EXPECT_EQ(readFileText(parPath).text, parBefore);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 2) << "a temporary file was left";
}

} // namespace
} // namespace zw
