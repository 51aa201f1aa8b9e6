/*
 * Checks the record decoding and text helpers on hand-built byte arrays, with no device or form
 * involved. The tests cover the byte-to-integer conversions, decoding and laying out print
 * records, weight texts, erased dates that mark an absent record, calibration set lines and the
 * accepted print start numbers. printRecord appends the xor checksum, so a record decodes as OK
 * unless a test spoils that byte.
 */
#include "files/AlibiRecords.h"

#include <gtest/gtest.h>

#include <vector>

namespace zw {
namespace {

std::vector<std::uint8_t> bytes(std::initializer_list<int> values)
{
    std::vector<std::uint8_t> b;
    for (int v : values) b.push_back(static_cast<std::uint8_t>(v));
    return b;
}

// A print record with its checksum byte (the xor of the 15 before it) and the unshown last byte.
std::vector<std::uint8_t> printRecord(std::initializer_list<int> first15)
{
    auto b = bytes(first15);
    std::uint8_t sum = 0;
    for (auto v : b) sum ^= v;
    b.push_back(sum);
    b.push_back(0);
    return b;
}

TEST(AlibiRecords, ByteConversionsAreLittleEndianAndSigned)
{
    // The first byte is the low one: 0x34, 0x12 gives 0x1234. Two bytes stay unsigned, so FF FF is
    // 65535.
    EXPECT_EQ(HEX2BCD2(0x34, 0x12), 0x1234);
    EXPECT_EQ(HEX2BCD2(0xFF, 0xFF), 65535);
    EXPECT_EQ(HEX2BCD3(0x70, 0x11, 0x01), 70000);
    // Three and four bytes are signed: 00 FE FF is 0xFFFE00, the 24-bit form of -512.
    EXPECT_EQ(HEX2BCD3(0x00, 0xFE, 0xFF), -512);
    EXPECT_EQ(HEX2BCD3(0xFF, 0xFF, 0x7F), 8388607);
    EXPECT_EQ(HEX2BCD4(0x00, 0xFF, 0xFF, 0xFF), -256);
    EXPECT_EQ(HEX2BCD4(0x00, 0x00, 0xFF, 0xFF), -65536);
    EXPECT_EQ(HEX2BCD4(0x40, 0x0D, 0x03, 0x00), 200000);
    EXPECT_EQ(HEX2BCD4(0x00, 0x00, 0x00, 0x80), -2147483647 - 1);
}

TEST(AlibiRecords, PrintRecordLines)
{
    struct Case {
        int n;
        std::vector<std::uint8_t> record;
        std::string line;
    } cases[] = {
        // Gross FF FE 00 is -512; the print number written in five digits, five blanks before each value.
        {40, printRecord({0, 0, 7, 24, 3, 7, 14, 5, 0xFF, 0xFE, 0x00, 0x00, 0x05, 0xDC, 0x20}),
         " 0040     00007     07.03.2024      14.05           -512 kg            1500 kg     OK 232"},
        // 0x23: kilograms with three places; a year below 10 keeps its zero.
        {41, printRecord({0x01, 0x11, 0x70, 9, 12, 1, 8, 0, 0x00, 0x30, 0x39, 0x00, 0x00, 0x64, 0x23}),
         " 0041     70000     01.12.2009      08.00         12.345 kg           0.100 kg     OK 34"},
        // A print number wider than five characters takes its room from the blanks before the values.
        {42, printRecord({0x7F, 0xFF, 0xFF, 24, 3, 7, 14, 5, 0xFF, 0xFE, 0x00, 0x00, 0x05, 0xDC, 0x20}),
         " 0042     8388607     07.03.2024      14.05         -512 kg            1500 kg     OK 144"},
        // A value wider than six characters takes its room from the blanks in front of it.
        {43, printRecord({0, 0, 12, 25, 1, 2, 16, 10, 0x0F, 0xBD, 0x2E, 0, 0, 5, 0x23}),
         " 0043     00012     02.01.2025      16.10       1031.470 kg           0.005 kg     OK 182"},
    };
    // Here bytes 0..2 are the print number with the high byte first (01 11 70 is 70000), followed
    // by the date and time bytes, two three-byte values and the unit byte. Unit byte 0x20 shows kg
    // with no places and 0x23 shows kg with three.
    for (const auto& k : cases) {
        auto record = decodePrintRecord(k.record.data());
        ASSERT_TRUE(record) << k.n;
        EXPECT_EQ(printRecordLine(k.n, *record), k.line);
        // The value columns stay under their heading whatever the widths of print number and values.
        EXPECT_EQ(k.line.find(" kg "), 56u) << k.n;
        EXPECT_EQ(k.line.rfind(" kg "), 75u) << k.n;
    }

    // Unit code 5 is none the list knows.
    auto damaged = printRecord({0, 0, 7, 24, 3, 7, 14, 5, 0, 0, 1, 0, 0, 0, 0x50});
    // Flipping a bit of the checksum byte gives Not OK, followed by the byte as stored.
    damaged[15] ^= 1;
    auto record = decodePrintRecord(damaged.data());
    ASSERT_TRUE(record);
    EXPECT_TRUE(
        printRecordLine(8032, *record).ends_with("     0 no     Not OK " + std::to_string(damaged[15])));
    EXPECT_EQ(noPrintDataLine(33), " 0033       no print data available");
}

TEST(AlibiRecords, WeightTexts)
{
    struct Case {
        int raw, decimals;
        const char* text;
    } cases[] = {
        {12345, 2, "123.45"},     {5, 0, "     5"},    {-5, 2, " -0.05"},       {-512, 0, "  -512"},
        {1234567, 6, "1.234567"}, {7, 7, "7.0000000"}, {1234567, 0, "1234567"},
    };
    // The point is placed from the decimals and the text is padded to at least six characters:
    // 12345 with 2 gives 123.45. 1234567 with 0 runs to seven characters and is not cut.
    for (const auto& k : cases)
        EXPECT_EQ(weightText(k.raw, k.decimals), k.text) << k.raw << "/" << k.decimals;
}

TEST(AlibiRecords, ErasedDatesMarkAbsentRecords)
{
    // A 255 in any one of bytes 3, 4 or 5 makes the print record read as absent; for a calibration
    // set, bytes 66 to 68 do the same.
    for (int i : {3, 4, 5}) {
        auto record = printRecord({0, 0, 7, 24, 3, 7, 14, 5, 0, 0, 1, 0, 0, 0, 0x20});
        record[i] = 255;
        EXPECT_FALSE(decodePrintRecord(record.data())) << i;
    }
    std::vector<std::uint8_t> set(CalibrationSetBytes, 0);
    EXPECT_TRUE(decodeCalibrationSet(set.data()));
    for (int i : {66, 67, 68}) {
        auto erased = set;
        erased[i] = 255;
        EXPECT_FALSE(decodeCalibrationSet(erased.data())) << i;
    }
}

TEST(AlibiRecords, CalibrationSetDecoding)
{
    std::vector<std::uint8_t> r(CalibrationSetBytes, 0);
    r[0] = 0x03;
    r[1] = 0x01; // counter 259
    // Bytes 2..5 read 00 FF FF FF, which is -256 as SZA, and bytes 10..13 read 00 00 FF FF, which
    // is -65536 as LDW. Byte 58 becomes LFT and byte 64 becomes RSN.
    for (int i : {3, 4, 5}) r[i] = 0xFF;
    for (int i : {12, 13}) r[i] = 0xFF;
    r[58] = 2;
    r[64] = 7;
    std::uint8_t sum = 0;
    // The checksum at 65 is the xor of bytes 0..64, and bytes 66..70 hold year, month, day, hour
    // and minute.
    for (int i = 0; i < 65; ++i) sum ^= r[i];
    r[65] = sum;
    for (int i = 66; i < 71; ++i) r[i] = bytes({19, 12, 24, 9, 5})[i - 66];

    auto set = decodeCalibrationSet(r.data());
    ASSERT_TRUE(set);
    const auto lines = calibrationLines(*set, 7, 12, "ZW3185,0012345,P73", "16:05,  13.12.2026");
    ASSERT_EQ(lines.size(), 30u);
    EXPECT_EQ(lines[0], "User calibration set 7 :");
    EXPECT_EQ(lines[1], "CAL_Set Index  (0...32) =  12");
    EXPECT_EQ(lines[3], " Time / Date :    09.05   /  24.12.2019");
    EXPECT_EQ(lines[4], " cal. counter :  259");
    EXPECT_EQ(lines[5], " SZA          :  -256");
    EXPECT_EQ(lines[7], " LDW          :  -65536");
    EXPECT_EQ(lines[19], " LFT          :  2");
    EXPECT_EQ(lines[25], " RSN          :  7");
    EXPECT_EQ(lines[26], " CheckSum  OK : " + std::to_string(sum));
    EXPECT_EQ(lines[28], " actual time :  16:05,  13.12.2026");

    // Changing the checksum byte turns OK into NOK with the byte's new value. Set number 0 gives
    // the KVR heading, and the index is right-aligned in three places.
    r[65] ^= 0x80;
    EXPECT_EQ(calibrationLines(*decodeCalibrationSet(r.data()), 0, 5, "", "")[26],
              " CheckSum NOK : " + std::to_string(r[65]));
    EXPECT_EQ(calibrationLines(*set, 0, 5, "", "")[0], "KVR calibration set :");
    EXPECT_EQ(calibrationLines(*set, 0, 5, "", "")[1], "CAL_Set Index  (0...32) =   5");
}

TEST(AlibiRecords, PrintStartNumbers)
{
    // Only whole numbers from 33 to 8032 are taken; empty, negative and non-numeric text is
    // refused.
    EXPECT_EQ(printStartNumber("33"), 33);
    EXPECT_EQ(printStartNumber("8032"), 8032);
    for (const char* wrong : {"32", "8033", "abc", "", "-40"}) EXPECT_FALSE(printStartNumber(wrong)) << wrong;
}

} // namespace
} // namespace zw
