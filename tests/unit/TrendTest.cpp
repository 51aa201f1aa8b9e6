#include "trend/BesidePlacement.h"
#include "trend/TrendCsv.h"
#include "trend/TrendRing.h"
#include "trend/ValueAxis.h"

#include <gtest/gtest.h>

#include <ostream>

#include <tuple>
#include <vector>

using namespace zw;

namespace {

std::vector<std::tuple<std::int64_t, double>> timesAndValues(const std::vector<TrendSample>& samples)
{
    std::vector<std::tuple<std::int64_t, double>> out;
    for (const TrendSample& s : samples) out.emplace_back(s.ms, s.value);
    return out;
}

} // namespace

// Within one 100 ms bucket only the lowest and the highest value stay, in time order; a new bucket
// starts afresh.
TEST(TrendRing, KeepsTheLowestAndHighestOfEachBucketInTimeOrder)
{
    TrendRing ring;
    for (const auto& [ms, value] : std::vector<std::tuple<std::int64_t, double>>{{1000, 5},
                                                                                 {1010, 7},
                                                                                 {1020, 6},
                                                                                 {1030, 2},
                                                                                 {1040, 9},
                                                                                 {1050, 4}, // bucket 10
                                                                                 {1100, 3}, // bucket 11
                                                                                 {1200, 1},
                                                                                 {1210, 1}}) // bucket 12
        ring.add({ms, value, true});
    const std::vector<std::tuple<std::int64_t, double>> kept{
        {1030, 2}, {1040, 9}, {1100, 3}, {1200, 1}, {1210, 1}};
    EXPECT_EQ(timesAndValues(ring.within(TrendRing::LongestSpanMs)), kept);
    EXPECT_EQ(timesAndValues(ring.within(110)),
              (std::vector<std::tuple<std::int64_t, double>>{{1100, 3}, {1200, 1}, {1210, 1}}));
    const auto range = valueRange(ring.within(TrendRing::LongestSpanMs));
    ASSERT_TRUE(range);
    EXPECT_EQ(range->min, 1);
    EXPECT_EQ(range->max, 9);
    EXPECT_FALSE(valueRange({}));
}

// An hour at a rate far above any poll rate keeps the ring at its bound, holding the last half hour.
TEST(TrendRing, StaysWithinItsBoundAndKeepsTheNewest)
{
    TrendRing ring;
    const std::int64_t hourMs = 60 * 60 * 1000;
    for (std::int64_t ms = 0; ms < hourMs; ms += 5) ring.add({ms, double(ms % 1000), false});
    EXPECT_EQ(ring.size(), TrendRing::Capacity);
    const auto all = ring.within(hourMs);
    EXPECT_EQ(all.back().ms / TrendRing::BucketMs, (hourMs - 5) / TrendRing::BucketMs);
    EXPECT_GE(all.front().ms, hourMs - TrendRing::LongestSpanMs - TrendRing::BucketMs);
    EXPECT_EQ(thinned(all, 1000).size(), 2 * std::size_t(TrendRing::LongestSpanMs / 1000));
}

TEST(TrendCsv, SecondsFromTheFirstSampleValueUnitAndMode)
{
    const std::vector<TrendSample> samples{
        {5000, 12.5, true}, {5250, -0.03, false}, {65000, 1234567.25, true}};
    EXPECT_EQ(trendCsv(samples, "kg"), "seconds,value,unit,mode\r\n"
                                       "0.000,12.5,kg,NET\r\n"
                                       "0.250,-0.03,kg,GROSS\r\n"
                                       "60.000,1234567.25,kg,NET\r\n");
    EXPECT_EQ(trendCsv({}, "kg"), "seconds,value,unit,mode\r\n");
}

// Ends on round steps and labels with the decimals of the step; a steady value is centred in a few
// steps of its last shown digit instead of a span of a millionth of it.
TEST(ValueAxis, RoundStepsAndReadableLabelsAlsoForASteadyValue)
{
    struct Case {
        double low, high;
        ValueAxis axis;
    };
    const std::vector<Case> cases{
        {78, 78, {76, 80, 5, 0}},               // steady, shown without decimals
        {12.34, 12.34, {12.32, 12.36, 5, 2}},   // steady, two decimals
        {0, 0, {-2, 2, 5, 0}},                  // an empty scale
        {-0.5, -0.5, {-0.7, -0.3, 5, 1}},       // steady below zero
        {77.9, 78.1, {77.8, 78.2, 5, 1}},       // one digit of noise
        {0, 150000, {-50000, 200000, 6, 0}},    // a load put on
        {150000, 0, {-50000, 200000, 6, 0}},    // the ends either way round
        {0.012, 0.0135, {0.0115, 0.014, 6, 4}}, // a small value moving
    };
    for (const auto& [low, high, expected] : cases) {
        const ValueAxis axis = valueAxis(low, high);
        EXPECT_NEAR(axis.min, expected.min, 1e-9) << low << " ... " << high;
        EXPECT_NEAR(axis.max, expected.max, 1e-9) << low << " ... " << high;
        EXPECT_EQ(axis.ticks, expected.ticks) << low << " ... " << high;
        EXPECT_EQ(axis.decimals, expected.decimals) << low << " ... " << high;
        EXPECT_LE(axis.min, std::min(low, high));
        EXPECT_GE(axis.max, std::max(low, high));
    }
}

namespace zw {
void PrintTo(const ScreenRect& r, std::ostream* out)
{
    *out << r.x << "," << r.y << " " << r.width << "x" << r.height;
}
} // namespace zw

// The trend window goes beside the panel, never over it while the screen has room for both.
TEST(BesidePlacement, TheSideWithMostRoomElseThePanelMakesRoomElseTheScreenEdge)
{
    constexpr int W = 760, H = 480, MinW = 480, MinH = 320, Gap = 8;
    struct Case {
        const char* what;
        ScreenRect screen;
        ScreenRect panel;
        Placement expected;
    };
    const std::vector<Case> cases{
        {"centred on a wide screen: right, as wide as the room",
         {0, 0, 1920, 1080},
         {590, 290, 740, 500},
         {{1338, 290, 582, 480}, 590}},
        {"at the left edge: right, full size",
         {0, 0, 1920, 1080},
         {0, 100, 740, 500},
         {{748, 100, 760, 480}, 0}},
        {"at the right edge: left", {0, 0, 1920, 1080}, {1180, 100, 740, 500}, {{412, 100, 760, 480}, 1180}},
        {"low on the screen: beside, kept on it",
         {0, 0, 1920, 1080},
         {0, 700, 740, 300},
         {{748, 600, 760, 480}, 0}},
        {"a screen on its side: below",
         {0, 0, 1080, 1920},
         {170, 200, 740, 500},
         {{170, 708, 760, 480}, 170}},
        {"a second screen: its own coordinates",
         {1920, 0, 1920, 1080},
         {1920, 0, 740, 500},
         {{2668, 0, 760, 480}, 1920}},
        {"a laptop: the panel moves left",
         {0, 0, 1366, 768},
         {313, 134, 740, 500},
         {{748, 134, 618, 480}, 0}},
        {"too narrow for both: the screen's right edge",
         {0, 0, 1024, 768},
         {142, 134, 740, 500},
         {{264, 134, 760, 480}, 142}},
    };
    for (const auto& [what, screen, panel, expected] : cases) {
        const Placement placed = placeBeside(panel, W, H, MinW, MinH, screen, Gap);
        EXPECT_EQ(placed.window, expected.window) << what;
        EXPECT_EQ(placed.panelX, expected.panelX) << what;
    }
}
