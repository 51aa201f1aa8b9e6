#include "trend/TrendCsv.h"
#include "trend/TrendRing.h"

#include <gtest/gtest.h>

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
