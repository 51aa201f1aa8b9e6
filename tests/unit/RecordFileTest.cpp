#include "measure/RecordFile.h"
#include "files/TextLines.h"
#include "unit/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace zw {
namespace {

// A data file named by a link records into the link's target; a FIFO is refused at once instead
// of holding the open (and with it the recording) until a reader comes.
TEST(RecordFile, RecordsThroughALinkAndRefusesAFifoAtOnce)
{
    namespace fs = std::filesystem;
    const auto dir = test::freshTestDir("zw3185-recordfile-");
    fs::create_symlink("run1.dat", dir / "latest.dat");
    ASSERT_EQ(::mkfifo((dir / "fifo.dat").c_str(), 0600), 0);

    RecordFile file;
    EXPECT_EQ(file.create((dir / "latest.dat").string()), "");
    EXPECT_EQ(file.append({"record 1"}), "");
    file.close();
    EXPECT_TRUE(fs::is_symlink(dir / "latest.dat"));
    EXPECT_EQ(readFileText((dir / "run1.dat").string()).text, "record 1\r\n");

    EXPECT_EQ(file.create((dir / "fifo.dat").string()), "not a regular file (a FIFO)");
    EXPECT_EQ(file.append({"record 2"}), "the file is not open");
    EXPECT_EQ(file.create(dir.string()), "Is a directory");
    fs::remove_all(dir);
}

} // namespace
} // namespace zw
