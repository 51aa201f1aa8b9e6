/*
 * Tests the text helpers of the measurement display. displayValue scales the raw count by the
 * decimal-point setting and right-aligns it in eight characters. unitText, activitySign,
 * statusText and minMaxText give the unit, a turning sign, the status line and the min/max fields.
 * Each is driven by the status bits and parameters passed in, never by state of its own.
 */
#include "measure/MeasDisplay.h"

#include <gtest/gtest.h>

namespace zw {
namespace {

struct ValueCase {
    int raw;
    int status;
    int nov;
    int dpt;
    const char* text;
    double value;
};

class DisplayValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(DisplayValueTest, ScalesByDecimalPointOnlyOnAScaleWithNominalValue)
{
    const ValueCase& t = GetParam();
    const DisplayValue shown = displayValue(t.raw, t.status, t.nov, t.dpt);
    EXPECT_EQ(shown.text, t.text);
    EXPECT_DOUBLE_EQ(shown.value, t.value);
}

// The value is scaled only with status bit 0x08 set, bit 0x01 clear and a nonzero nominal value.
// Decimals from 0 to 6 apply, while 7 leaves the raw count. -8388608 with one decimal needs nine
// characters and is not cut.
INSTANTIATE_TEST_SUITE_P(
    Values, DisplayValueTest,
    ::testing::Values(ValueCase{12345, 0x08, 3000, 2, "  123.45", 123.45},
                      ValueCase{-12345, 0x08, 3000, 3, " -12.345", -12.345},
                      ValueCase{5, 0x00, 3000, 6, "0.000005", 0.000005},
                      ValueCase{-1, 0x08, 3000, 0, "      -1", -1},
                      ValueCase{12345, 0x09, 3000, 2, "   12345", 12345}, // counting scale
                      ValueCase{12345, 0x08, 0, 2, "   12345", 12345},    // no nominal value
                      ValueCase{12345, 0x08, 3000, 7, "   12345", 12345},
                      ValueCase{-8388608, 0x08, 3000, 0, "-8388608", -8388608},
                      ValueCase{-8388608, 0x08, 3000, 1, "-838860.8", -838860.8}));

TEST(UnitText, FollowsTheUnitParameterWhileTheStatusSaysTheUnitIsValid)
{
    const struct {
        int status;
        int enu;
        const char* unit;
    } cases[] = {
        {0x08, 0, "*   "}, {0x08, 1, "g   "}, {0x08, 2, "kg  "}, {0x08, 3, "t "},   {0x08, 4, "lbs "},
        {0x08, 5, "    "}, {0x00, 2, "    "}, {0x09, 2, "pcs "}, {0x01, 2, "    "}, {0xFF, 2, "pcs "},
    };
    // Without bit 0x08 the unit is blank unless bit 0x01 is set, which gives "pcs " whatever the
    // unit parameter. Unit 5 gives blanks, and "t " is two characters.
    for (const auto& t : cases) EXPECT_EQ(unitText(t.status, t.enu), t.unit) << t.status << " " << t.enu;
}

TEST(ActivitySign, TurnsEveryValueAndStartsOverAboveSeven)
{
    std::string signs;
    // Cycles 0–7 give "-\|/" twice, and 8 and 9 both give '-'.
    for (int cycle = 0; cycle <= 9; ++cycle) signs += activitySign(cycle);
    EXPECT_EQ(signs, "-\\|/-\\|/--");
}

TEST(StatusText, LaterConditionsReplaceEarlierOnes)
{
    const struct {
        int status;
        int mra;
        int mrb;
        const char* text;
    } cases[] = {
        {0x00, 0, 0, "Status: "},
        {0x00, 500, 0, "Status: range 1"},
        {0x10, 500, 0, "Status: range 2 "},
        {0x10, 500, 900, "Status: range 2 / 3"},
        {0x10, 0, 0, "Status: range 2 / 3"},
        {0x11, 500, 0, "Status: counting scale"},
        {0x30, 500, 0, "Status: Out1 active"},
        {0x61, 500, 0, "Status: Out2 active"},
    };
    // Bit 0x10 with a range 3 value appends " / 3", and with both values zero it still reads range
    // 2 / 3. A counting-scale bit or an output bit replaces the range text.
    for (const auto& t : cases) EXPECT_EQ(statusText(t.status, t.mra, t.mrb), t.text) << t.status;
}

TEST(MinMaxText, IsFiveWideWithTheDecimalsOfTheDecimalPointParameter)
{
    EXPECT_EQ(minMaxText(0, 2), " 0.00");
    EXPECT_EQ(minMaxText(123.45, 2), "123.45");
    EXPECT_EQ(minMaxText(-7, 0), "   -7");
    // 12345 with two decimals gives eight characters, so five is the least width and longer values
    // are not cut.
    EXPECT_EQ(minMaxText(12345, 2), "12345.00"); // a counting scale keeps the display's decimals
}

} // namespace
} // namespace zw
