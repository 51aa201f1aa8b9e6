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

} // namespace
} // namespace zw
