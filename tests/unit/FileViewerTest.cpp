/*
 * Tests the file viewer. Choosing a type in DisplFileTyp1, answering the file dialog and clicking
 * DisplayFile1 loads the file's lines into DisplayMemo1 and reports the file in Status1. The
 * fixture's pick helper drives that path. Other tests check the dialog request viewerDialog builds
 * from the program's paths, which current paths a viewed file updates, and how a missing,
 * unreadable or unanswered choice leaves the viewer.
 */
#include "files/FileViewer.h"
#include "files/ParameterFileMenu.h"
#include "unit/ContextFixture.h"

namespace zw {
namespace {

struct FileViewer : test::ContextFixture {
    // Selects the type index, queues path as the dialog's answer, clicks and returns Status1. Type
    // 0 is *.dat, 1 *.par, 2 *.ini and 3 *.txt, as the dialog test below shows.
    std::string pick(int type, const std::string& path)
    {
        form.setItemIndex("DisplFileTyp1", type);
        dialogs.files.push_back(path);
        DisplayFile1Click(c, "DisplayFile1");
        return form.text("Status1");
    }
};

TEST_F(FileViewer, DialogsStartAtTheInitialPaths)
{
    // The paths a program started in /w works with before the setup file names others.
    const Paths paths = Paths::startingIn("/w");
    // Data and parameter dialogs start in the dat and par subfolders of the start folder, while
    // ini and txt dialogs start in the start folder itself.
    const struct {
        int type;
        FileDialogRequest expected;
    } cases[] = {
        {0,
         {"Display file *.dat", " data File (*.dat) |*.dat| all files (*.*) |*.*", "/w/dat/*.dat", "*.dat"}},
        {1,
         {"Display file *.par", " Param.File (*.par) |*.par| all files (*.*) |*.*", "/w/par/*.par", "*.par"}},
        {2, {"Display file *.ini", " Init File (*.ini) |*.ini| all files (*.*) |*.*", "/w/*.ini", "*.ini"}},
        {3, {"Display file *.txt", " Init File (*.txt) |*.txt| all files (*.*) |*.*", "/w/*.txt", "*.txt"}},
    };
    for (const auto& [type, expected] : cases) {
        const FileDialogRequest r = viewerDialog(type, paths);
        EXPECT_EQ(r.title, expected.title) << type;
        EXPECT_EQ(r.filter, expected.filter) << type;
        EXPECT_EQ(r.initialPath, expected.initialPath) << type;
        EXPECT_EQ(r.defaultExt, expected.defaultExt) << type;
    }
}

TEST_F(FileViewer, ViewedParameterFileBecomesTheCurrentOne)
{
    const std::string file = (dir / "scale.par").string();
    // The file has CRLF endings, yet the memo holds the two lines without their carriage returns.
    writeProgramFile("scale.par", "first\r\nsecond\r\n");
    EXPECT_EQ(pick(1, file), "  File : " + file);
    EXPECT_EQ(form.items("DisplayMemo1"), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(c.paths.DisplayFileName, file);
    EXPECT_EQ(c.paths.ParFileName, file);

    // The next parameter file dialog starts at the file just viewed.
    Writeparfile1Click(c, "Writeparfile1");
    EXPECT_EQ(dialogs.fileRequests.back().initialPath, file);
}

TEST_F(FileViewer, OnlyDataAndParameterFilesChangeTheCurrentPaths)
{
    const Paths before = c.paths;
    // Types 2 and 3 each set DisplayFileName but leave the parameter and data file names as they
    // were; a data file afterwards sets DatFileName alone.
    for (int type : {2, 3}) {
        const std::string file = (dir / ("f" + std::to_string(type))).string();
        writeProgramFile("f" + std::to_string(type), "x\n");
        pick(type, file);
        EXPECT_EQ(c.paths.DisplayFileName, file);
    }
    EXPECT_EQ(c.paths.ParFileName, before.ParFileName);
    EXPECT_EQ(c.paths.DatFileName, before.DatFileName);

    const std::string data = (dir / "run.dat").string();
    writeProgramFile("run.dat", "1\n");
    pick(0, data);
    EXPECT_EQ(c.paths.DatFileName, data);
    EXPECT_EQ(c.paths.ParFileName, before.ParFileName);
}

TEST_F(FileViewer, MissingFileClearsTheViewer)
{
    writeProgramFile("a.txt", "shown\n");
    pick(3, (dir / "a.txt").string());
    // No dat folder was ever created, so the path cannot exist. Status1 says so, the memo is
    // emptied, and no message box appears.
    const std::string gone = (dir / "dat" / "gone.dat").string();
    EXPECT_EQ(pick(0, gone), " file " + gone + " does not exist");
    EXPECT_TRUE(form.items("DisplayMemo1").empty());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(FileViewer, CancelledDialogChangesNothing)
{
    writeProgramFile("a.txt", "shown\n");
    pick(3, (dir / "a.txt").string());
    const Paths before = c.paths;
    form.setItemIndex("DisplFileTyp1", 1);
    // No dialog answer is queued here, and the click must change neither the paths nor the memo
    // from the earlier pick.
    DisplayFile1Click(c, "DisplayFile1");
    EXPECT_EQ(c.paths.ParFileName, before.ParFileName);
    EXPECT_EQ(c.paths.DisplayFileName, before.DisplayFileName);
    EXPECT_EQ(form.items("DisplayMemo1"), std::vector<std::string>{"shown"});
}

TEST_F(FileViewer, UnreadableFileKeepsTheMemoAndSaysWhy)
{
    writeProgramFile("a.txt", "shown\n");
    pick(3, (dir / "a.txt").string());
    // A folder exists but is no file to show.
    std::filesystem::create_directory(dir / "par");
    // LoadDisplayFile is called directly on a folder path. It returns false, shows exactly one
    // message, and keeps the earlier memo lines.
    c.paths.DisplayFileName = (dir / "par").string();
    EXPECT_FALSE(LoadDisplayFile(c));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // rfind from position 0 can only match at the start, so this checks that the message begins
    // with the text and path.
    EXPECT_EQ(dialogs.messages[0].rfind("Error opening File " + c.paths.DisplayFileName, 0), 0u);
    EXPECT_EQ(form.items("DisplayMemo1"), std::vector<std::string>{"shown"});
}

TEST_F(FileViewer, ShowsLongFilesAndLongLinesWhole)
{
    // A data file far beyond the size of the program's settings files, with a line past 255 characters.
    std::string text;
    // 30000 short lines plus one of 400 characters; the memo must get all 30001 lines, with the
    // last one unshortened.
    for (int i = 0; i < 30000; ++i)
        text += "  " + std::to_string(i) + "   12.12.2026   10:00:00      123.45 kg\r\n";
    const std::string longLine(400, 'x');
    text += longLine + "\r\n";
    writeProgramFile("big.dat", text);
    pick(0, (dir / "big.dat").string());
    const auto lines = form.items("DisplayMemo1");
    ASSERT_EQ(lines.size(), 30001u);
    EXPECT_EQ(lines.back(), longLine);
}

} // namespace
} // namespace zw
