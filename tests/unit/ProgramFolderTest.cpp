/*
 * Tests for programFolder, which chooses the folder the program keeps its data in from the folder
 * of the executable, the folder it was started in and the user's data home. A folder counts as an
 * installation when share/zw3185-panel sits beside its bin folder; the data is then copied into a
 * per-user folder, and otherwise the start folder is used. Each test gets a fresh temporary root,
 * and the destructor removes it.
 */
#include "app/ProgramFolder.h"
#include "unit/TestFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace zw {
namespace {

namespace fs = std::filesystem;

// Reads the whole file into one string for comparing contents.
std::string content(const fs::path& path)
{
    std::ostringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

struct Folders : ::testing::Test {
    fs::path root = test::freshTestDir("zw3185-folder-");
    // prefix/bin with prefix/share/zw3185-panel beside it forms an installation; a bin folder
    // without that share folder does not.
    fs::path prefix = root / "usr";
    fs::path home = root / "home/.local/share";
    fs::path started = root / "work";
    ~Folders() override { fs::remove_all(root); }
};

// Installed: the per-user folder is filled from the installation on the first start, and what the
// user has changed there since stays.
TEST_F(Folders, InstalledProgramUsesThePerUserFolderFilledFromTheInstallation)
{
    test::writeTextFile(prefix / "share/zw3185-panel/help/pa07_e32.txt", "help");
    test::writeTextFile(prefix / "share/zw3185-panel/par/example.par", "installed");
    fs::create_directories(prefix / "bin");

    ProgramFolder folder = programFolder(prefix / "bin", started, home);
    EXPECT_EQ(folder.dir, home / "zw3185-panel");
    EXPECT_TRUE(folder.perUser);
    EXPECT_EQ(folder.error, "");
    EXPECT_EQ(content(folder.dir / "help/pa07_e32.txt"), "help");

    // The user's copy is changed and the folder chosen again: the installed file must not
    // overwrite it.
    test::writeTextFile(folder.dir / "par/example.par", "mine");
    folder = programFolder(prefix / "bin", started, home);
    EXPECT_EQ(content(folder.dir / "par/example.par"), "mine");
}

TEST_F(Folders, BuildOrOwnFolderUsesTheDirectoryItIsStartedIn)
{
    fs::create_directories(root / "build/app");
    // No installation beside this folder, so the start folder is used.
    EXPECT_EQ(programFolder(root / "build/app", started, home).dir, started);
    // A bin folder without an installation beside it is a folder of its own.
    fs::create_directories(root / "opt/bin");
    const ProgramFolder folder = programFolder(root / "opt/bin", started, home);
    EXPECT_EQ(folder.dir, started);
    EXPECT_FALSE(folder.perUser);
}

TEST_F(Folders, AFolderThatCannotBeMadeIsNamed)
{
    test::writeTextFile(prefix / "share/zw3185-panel/help/a.txt", "help");
    fs::create_directories(prefix / "bin");
    // A file in place of the per-user folder makes creating the folder fail, and the error must
    // name that path.
    test::writeTextFile(home / "zw3185-panel", "a file where the folder should be");
    const ProgramFolder folder = programFolder(prefix / "bin", started, home);
    EXPECT_NE(folder.error.find((home / "zw3185-panel").string()), std::string::npos) << folder.error;
    // With no data-home variable the home folder's .local/share is used, a set one is taken as it
    // is, and with an empty value and no home the path is empty.
    EXPECT_EQ(userDataHome(nullptr, "/home/op"), fs::path("/home/op/.local/share"));
    EXPECT_EQ(userDataHome("/data", "/home/op"), fs::path("/data"));
    EXPECT_EQ(userDataHome("", nullptr), fs::path());
}

} // namespace
} // namespace zw
