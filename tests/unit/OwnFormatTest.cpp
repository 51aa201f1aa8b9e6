#include "files/OwnFormatFile.h"
#include "files/TextLines.h"
#include "params/OwnSettings.h"
#include "unit/SimContextFixture.h"

namespace zw {
namespace {

struct OwnFormat : test::SimContextFixture {
    std::string memoryPath() const { return (dir / OwnFormatFileName).string(); }
};

TEST_F(OwnFormat, FileKeepsOneFormatPerSerialNumberAndPassesOverDamagedLines)
{
    writeFile(memoryPath(), "12345=4\r\nx=1\r\n777=\r\n=3\r\n42=0\n555=-1\n556=7\n");
    OwnFormatFile memory(memoryPath());
    EXPECT_EQ(memory.recall(12345), 4);
    EXPECT_EQ(memory.recall(42), 0);
    EXPECT_EQ(memory.recall(777), std::nullopt);
    // No device has these formats: they would be given back, refused, and stored as format 2.
    EXPECT_EQ(memory.recall(555), std::nullopt);
    EXPECT_EQ(memory.recall(556), std::nullopt);
    memory.remember(12345, 1);
    memory.remember(0, 3); // a device without serial number cannot be told apart
    memory.remember(42, -1);
    EXPECT_EQ(*readFileText(memoryPath()).text, "42=0\r\n12345=1\r\n");
}

// A program killed while connected leaves the device at format 2; the next run finds 2 and must
// still give the device, and store, the format it had before.
TEST_F(OwnFormat, SurvivesAProgramThatDiedWhileConnected)
{
    connect();
    ASSERT_EQ(c.link.SavedCOF, 4);
    ASSERT_EQ(device().parameters().get("COF"), 2);

    Context next(clock, port, dialogs, form, timer, header, dir.string());
    next.link.BaudRate = 9600;
    ASSERT_EQ(ConnectDevice(next.com, 1), ConnectResult::Connected);
    EXPECT_EQ(next.link.SavedCOF, 4);
    StoreWithOwnSettings(next, false);
    EXPECT_EQ(device().storedParameters().get("COF"), 4);
}

TEST_F(OwnFormat, AFormatChosenOnThePageIsTheOwnOneFromItsStoreOn)
{
    connect();
    c.link.SavedCOF = 2; // the operator wants the 4-byte binary format for a PLC
    StoreWithOwnSettings(c, false);
    c.link.SavedCOF = 0;
    connect();
    EXPECT_EQ(c.link.SavedCOF, 2);
}

} // namespace
} // namespace zw
