/*
 * Checks the simulated alibi memory: the byte layout of a calibration set and of a print record,
 * how a Device answers URD queries for both, and how AlibiMemory's two rings wrap. Records are
 * built by the encode functions or by the device itself, then checked byte by byte against the XOR
 * of their leading bytes.
 */
#include "files/AlibiRecords.h"
#include "sim/AlibiMemory.h"
#include "sim/Device.h"

#include <gtest/gtest.h>

#include <set>

namespace zw::sim {
namespace {

// Turns small integers into a byte string, so expected bytes can be written as numbers.
std::string bytes(std::initializer_list<int> values)
{
    std::string s;
    for (int v : values) s += static_cast<char>(v);
    return s;
}

int byteAt(const std::string& record, std::size_t i)
{
    // Reads through unsigned char, so bytes from 0x80 up compare as 128 to 255 rather than as
    // negatives.
    return static_cast<unsigned char>(record.at(i));
}

// XOR of the first count bytes; each record stores it at the index just after them, 65 for a
// calibration set and 15 for a print record.
int xorOf(const std::string& record, std::size_t count)
{
    int sum = 0;
    for (std::size_t i = 0; i < count; ++i) sum ^= byteAt(record, i);
    return sum;
}

TEST(SimAlibi, CalibrationSetLayout)
{
    ParameterSet p = factoryParameters();
    p.set("SZA", -256);
    p.set("LDW", -65536);
    p.set("LFT", 2);
    p.set("RSN", 5);
    std::string record = encodeCalibrationSet(p, 0x1234, {2019, 12, 24, 9, 5});

    ASSERT_EQ(record.size(), CalibrationRecordSize);
    // Numbers in a set are stored low byte first: 0x1234 gives 0x34 0x12, and SZA -256 gives 00 FF
    // FF FF.
    EXPECT_EQ(record.substr(0, 2), bytes({0x34, 0x12}));
    EXPECT_EQ(record.substr(2, 4), bytes({0x00, 0xFF, 0xFF, 0xFF}));  // SZA
    EXPECT_EQ(record.substr(6, 4), bytes({0x40, 0x0D, 0x03, 0x00}));  // SFA 200000
    EXPECT_EQ(record.substr(10, 4), bytes({0x00, 0x00, 0xFF, 0xFF})); // LDW
    EXPECT_EQ(record.substr(18, 4), bytes({0xB8, 0x0B, 0x00, 0x00})); // NOV 3000
    EXPECT_EQ(record.substr(54, 4), bytes({0x34, 0x7F, 0x01, 0x00})); // ACU 98100
    EXPECT_EQ(byteAt(record, 58), 2);                                 // LFT
    EXPECT_EQ(byteAt(record, 63), 2);                                 // ENU
    EXPECT_EQ(byteAt(record, 64), 5);                                 // RSN
    EXPECT_EQ(byteAt(record, 65), xorOf(record, 65));
    // The date keeps only the last two digits of the year, so 2019 is stored as 19.
    EXPECT_EQ(record.substr(66, 5), bytes({19, 12, 24, 9, 5}));
}

TEST(SimAlibi, PrintRecordLayout)
{
    PrintEntry entry{70000, {2024, 3, 7, 14, 5}, -512, 1500, 2, 3};
    std::string record = encodePrintRecord(entry);

    ASSERT_EQ(record.size(), PrintRecordSize);
    // Here the print number is three bytes, high byte first: 70000 gives 0x01 0x11 0x70, and the
    // date follows from byte 3.
    EXPECT_EQ(record.substr(0, 8), bytes({0x01, 0x11, 0x70, 24, 3, 7, 14, 5}));
    // Two three-byte signed values follow, -512 as FF FE 00 and 1500 as 00 05 DC; byte 14 packs
    // the entry's last two fields one per half, so 2 and 3 give 0x23.
    EXPECT_EQ(record.substr(8, 3), bytes({0xFF, 0xFE, 0x00}));
    EXPECT_EQ(record.substr(11, 3), bytes({0x00, 0x05, 0xDC}));
    EXPECT_EQ(byteAt(record, 14), 0x23);
    EXPECT_EQ(byteAt(record, 15), xorOf(record, 15));
}

TEST(SimAlibi, UrdAnswersRecordsAndIndices)
{
    Device device;
    // Feeds the text one char at a time and keeps the answers of completed exchanges only, so
    // unanswered commands add nothing.
    auto ask = [&](std::string_view text) {
        std::string answers;
        for (char c : text)
            if (auto exchange = device.receive(c, false, 0)) answers += exchange->answer;
        return answers;
    };
    ask("S01;");

    std::string set0 = ask("URD0?;");
    // Each URD answer is the raw record followed by CR LF.
    ASSERT_EQ(set0.size(), CalibrationRecordSize + 2);
    EXPECT_EQ(set0.substr(CalibrationRecordSize), "\r\n");
    EXPECT_EQ(byteAt(set0, 65), xorOf(set0, 65));
    EXPECT_EQ(ask("URD20?;").substr(66, 3), bytes({255, 255, 255})); // never written

    std::string print = ask("URD33?;");
    ASSERT_EQ(print.size(), PrintRecordSize + 2);
    EXPECT_EQ(byteAt(print, 15), xorOf(print, 15));
    EXPECT_EQ(ask("URD5000?;").substr(3, 3), bytes({255, 255, 255}));

    // URD32767 names the newest print record, as the print below moves it from 72 to 73; URD8033
    // lies past every record and is refused.
    EXPECT_EQ(ask("URD32766?;URD32767?;URD8033?;"), "3\r\n72\r\n?\r\n");

    // A print takes the next record with the next print number.
    device.setLoad(LoadSignal::steady(110000));
    EXPECT_EQ(ask("SHC;URD32767?;"), "0\r\n73\r\n");
    EXPECT_EQ(ask("URD73?;").substr(0, 14),
              bytes({0, 0, 41, 25, 1, 6, 8, 0, 0, 0x05, 0xDC, 0, 0, 0})); // 1500 gross, no tare
    // After CSN the next print starts over at print number 1 in its first three bytes.
    ask("CSN;SHC;");
    EXPECT_EQ(ask("URD74?;").substr(0, 3), bytes({0, 0, 1}));
}

TEST(SimAlibi, RingsStartOverWhenFull)
{
    AlibiMemory memory;
    for (int i = 0; i < AlibiMemory::LastUserSet; ++i)
        memory.addUserSet(std::string(CalibrationRecordSize, 'x'));
    // Once LastUserSet sets have been added, the next one is placed at index 1.
    EXPECT_EQ(memory.addUserSet(std::string(CalibrationRecordSize, 'y')), 1);

    int last = 0;
    // Inclusive bounds: one record for every index from FirstPrintRecord to LastPrintRecord, so
    // the add after the loop must wrap.
    for (int i = 0; i <= AlibiMemory::LastPrintRecord - AlibiMemory::FirstPrintRecord; ++i)
        last = memory.addPrintRecord(PrintEntry{});
    EXPECT_EQ(last, AlibiMemory::LastPrintRecord);
    EXPECT_EQ(memory.addPrintRecord(PrintEntry{}), AlibiMemory::FirstPrintRecord);
}

TEST(SimAlibi, FilledPrintMemoryDecodesWithVariedUnitsAndDecimals)
{
    Device device;
    device.fillPrintRecords(120);
    // 120 records fill indices 33 to 152, and record n carries print number n - 32.
    EXPECT_EQ(device.alibi().lastPrintRecord(), 152);
    EXPECT_EQ(device.parameters().get("PID"), 120);
    std::set<int> units, decimals;
    for (int n = 33; n <= 152; ++n) {
        const std::string record = device.alibi().record(n);
        const auto decoded = decodePrintRecord(reinterpret_cast<const std::uint8_t*>(record.data()));
        ASSERT_TRUE(decoded) << n;
        EXPECT_TRUE(decoded->checksumOk) << n;
        EXPECT_EQ(decoded->printNumber, n - 32);
        units.insert(decoded->unit);
        decimals.insert(decoded->decimals);
    }
    EXPECT_EQ(units, (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(decimals, (std::set<int>{0, 1, 2, 3}));
    // The first record past the filled ones is still erased, all 0xFF.
    EXPECT_EQ(device.alibi().record(153), std::string(PrintRecordSize, '\xFF'));
}

} // namespace
} // namespace zw::sim
