/*
 * Tests how help files are chosen and shown. helpFileName builds programDir + "help/pa07_" + a
 * language letter + a page number. Languages 1 and 2 both give "e", and 3 gives "c". The menu
 * handlers read that file into DisplayMemo1 and switch the function list to the Display page. A
 * missing file is reported on the status line instead.
 */
#include "ui/HelpPages.h"
#include "files/TextLines.h"
#include "unit/ContextFixture.h"

namespace zw {
namespace {

struct HelpPages : test::ContextFixture {
    // Each test gets a fresh directory, so the help subfolder must exist before writeProgramFile
    // can put a page into it.
    HelpPages() { std::filesystem::create_directory(dir / "help"); }
    std::string programDir() const { return c.paths.ProgramDir; }
};

TEST_F(HelpPages, PageAndLanguagePickTheFile)
{
    const struct {
        int page;
        int language;
        const char* file;
    } cases[] = {
        {MeasurePage, 1, "help/pa07_e1.txt"},        {MeasurePage, 2, "help/pa07_e1.txt"},
        {MeasurePage, 3, "help/pa07_c1.txt"},        {DisplayPage, 1, "help/pa07_e0.txt"},
        {DisplayPage, 3, "help/pa07_c0.txt"},        {AlibiPage, 1, "help/pa07_e6.txt"},
        {IntroductionTopic, 2, "help/pa07_e32.txt"}, {IntroductionTopic, 3, "help/pa07_c32.txt"},
    };
    // The page number decides the file's suffix, for example MeasurePage gives 1, DisplayPage 0,
    // AlibiPage 6 and IntroductionTopic 32. German (2) shares the English files.
    for (const auto& [page, language, file] : cases)
        EXPECT_EQ(helpFileName(programDir(), page, language), programDir() + file) << page << " " << language;
}

TEST_F(HelpPages, EveryHelpTheMenuCanAskForIsDelivered)
{
    for (int language : {1, 3})
        for (int page :
             std::initializer_list<int>{SelectPage, MeasurePage, ParameterPage, DisplayPage, CommanderPage,
                                        ServicePage, AlibiPage, IntroductionTopic}) {
            // This reads the help files shipped in the distribution directory, not the test
            // directory, so every page the menu offers must exist for English and Chinese.
            const std::string file = helpFileName(ZW3185_DIST_DIR, page, language);
            const FileText read = readFileText(file);
            ASSERT_TRUE(read.text) << file << ": " << read.error;
            // A file with ten lines or fewer is taken for a stub, not a real help page.
            EXPECT_GT(splitLines(*read.text).size(), 10u) << file;
        }
}

TEST_F(HelpPages, HelpOfThePageShownGoesToTheViewer)
{
    // The file is written with CRLF line ends. The memo must get the two lines without "\r" and
    // without an empty trailing line.
    writeProgramFile("help/pa07_c1.txt", "测量\r\n第二行\r\n");
    c.access.LanguageSetting = 3;
    form.setItemIndex("functionp", MeasurePage);
    c.page.ActivePage = MeasurePage;
    HelpPanel1Click(c, "HelpPanel1");

    const std::string file = programDir() + "help/pa07_c1.txt";
    EXPECT_EQ(form.items("DisplayMemo1"), (std::vector<std::string>{"测量", "第二行"}));
    EXPECT_EQ(form.text("Status1"), "  File : " + file);
    EXPECT_EQ(c.paths.DisplayFileName, file);
    EXPECT_TRUE(c.page.HelpShown);
    // The function list moves to DisplayPage so the text is seen, yet ActivePage below stays on
    // Measure.
    EXPECT_EQ(form.itemIndex("functionp"), DisplayPage);
    // Switched to without leaving the Measure page's state behind.
    EXPECT_EQ(c.page.ActivePage, MeasurePage);
    // The display page's own file controls are hidden while help is shown.
    for (const char* control : {"DisplFileTyp1", "DisplayFile1", "Print_Display"})
        EXPECT_FALSE(form.visible(control)) << control;
}

TEST_F(HelpPages, MissingHelpFileSaysSoInTheLanguageChecked)
{
    // The memo starts filled so the test can show that a missing file clears it.
    form.setItems("DisplayMemo1", {"old"});
    for (bool german : {false, true}) {
        form.setChecked("German1", german);
        form.setItemIndex("functionp", SelectPage);
        // LanguageSetting is never set here, so the English file name e32 is expected in both
        // passes. Only the message text follows the German check mark.
        Einfhrung1Click(c, "Einfhrung1");
        const std::string file = programDir() + "help/pa07_e32.txt";
        EXPECT_EQ(form.text("Status1"), " file " + file + (german ? " existiert nicht" : " does not exist"));
        EXPECT_TRUE(form.items("DisplayMemo1").empty());
        EXPECT_FALSE(c.page.HelpShown);
        // On failure the function list is not switched away from the Select page.
        EXPECT_EQ(form.itemIndex("functionp"), SelectPage);
    }
}

TEST_F(HelpPages, VersionGoesToTheStatusLine)
{
    About1Click(c, "About1");
    EXPECT_EQ(form.text("Status1"), " KVR  :   ZW3185_Panel  V1.0.8");
}

} // namespace
} // namespace zw
