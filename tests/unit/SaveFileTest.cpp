#include "files/SaveFile.h"
#include "files/TextLines.h"
#include "unit/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace zw {
namespace {

// The text goes into a new file before it takes the old one's name: the old file's permissions
// must come along, or a replaced file would end up readable by its owner only.
TEST(SaveFile, ReplacedFileKeepsItsPermissions)
{
    const auto dir = test::freshTestDir("zw3185-save-");
    const std::string path = (dir / "set.par").string();
    test::writeTextFile(path, "old");
    ::chmod(path.c_str(), 0640);
    EXPECT_EQ(saveFile(path, "new\r\n"), "");
    EXPECT_EQ(readFileText(path).text, "new\r\n");
    struct stat info {};
    ::stat(path.c_str(), &info);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(saveFile((dir / "missing/set.par").string(), "x"), "No such file or directory");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
    std::filesystem::remove_all(dir);
}

// A link is written through and stays a link, as editors do it; a name that is no regular file is
// refused and stays what it was. checkSaveTarget, asked before a long operation, gives the same
// answer and leaves nothing behind.
TEST(SaveFile, LinksAreWrittenThroughAndOtherNodesRefused)
{
    namespace fs = std::filesystem;
    const auto dir = test::freshTestDir("zw3185-targets-");
    fs::create_directory(dir / "sets");
    test::writeTextFile(dir / "sets/real.par", "old");
    fs::create_symlink("sets/real.par", dir / "link.par"); // relative, from the link's folder
    fs::create_symlink(dir / "link.par", dir / "chain.par");
    fs::create_symlink("sets/new.par", dir / "dangling.par");
    ASSERT_EQ(::mkfifo((dir / "fifo.par").c_str(), 0600), 0);
    fs::create_symlink("/dev/null", dir / "null.par");
    fs::create_directory(dir / "folder.par");
    fs::create_symlink("loop.par", dir / "loop.par");

    struct Case {
        const char* name;
        const char* reason; // empty: written
        const char* written;
    };
    for (const Case& k :
         {Case{"link.par", "", "sets/real.par"}, Case{"chain.par", "", "sets/real.par"},
          Case{"dangling.par", "", "sets/new.par"}, Case{"fifo.par", "not a regular file (a FIFO)", ""},
          Case{"null.par", "not a regular file (a device)", ""}, Case{"folder.par", "Is a directory", ""},
          Case{"loop.par", "Too many levels of symbolic links", ""}}) {
        const std::string path = (dir / k.name).string();
        EXPECT_EQ(checkSaveTarget(path), k.reason) << k.name;
        EXPECT_EQ(saveFile(path, std::string("new ") + k.name), k.reason) << k.name;
        if (*k.written)
            EXPECT_EQ(readFileText((dir / k.written).string()).text, std::string("new ") + k.name);
    }
    for (const char* link : {"link.par", "chain.par", "dangling.par", "null.par", "loop.par"})
        EXPECT_TRUE(fs::is_symlink(dir / link)) << link;
    EXPECT_TRUE(fs::is_fifo(dir / "fifo.par"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_TRUE(fs::is_empty(dir / "folder.par"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "sets"), {}), 2) << "a temporary file was left";
    fs::remove_all(dir);
}

} // namespace
} // namespace zw
