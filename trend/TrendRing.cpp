/*
 * Keeps the recent samples bounded and works on sample vectors. add folds each sample into its 100
 * ms bucket and then drops the oldest beyond Capacity. within cuts a time window, and thinned
 * buckets samples again for drawing.
 */
#include "trend/TrendRing.h"

#include <algorithm>

namespace zw {

void TrendRing::add(const TrendSample& sample)
{
    foldSample(samples_, sample, BucketMs);
    while (samples_.size() > Capacity) samples_.pop_front();
}

std::vector<TrendSample> TrendRing::within(std::int64_t spanMs) const
{
    if (samples_.empty()) return {};
    const std::int64_t from = samples_.back().ms - spanMs;
    // Samples are in time order, so a binary search finds the first at or after from: a span of
    // 60000 with the newest at 90000 starts at 30000.
    const auto first = std::lower_bound(samples_.begin(), samples_.end(), from,
                                        [](const TrendSample& s, std::int64_t ms) { return s.ms < ms; });
    return {first, samples_.end()};
}

std::vector<TrendSample> thinned(const std::vector<TrendSample>& samples, std::int64_t bucketMs)
{
    if (bucketMs <= 1) return samples;
    std::vector<TrendSample> out;
    for (const TrendSample& s : samples) foldSample(out, s, bucketMs);
    return out;
}

std::optional<TrendRange> valueRange(const std::vector<TrendSample>& samples)
{
    if (samples.empty()) return std::nullopt;
    const auto [low, high] = std::minmax_element(
        samples.begin(), samples.end(), [](const auto& a, const auto& b) { return a.value < b.value; });
    return TrendRange{low->value, high->value};
}

} // namespace zw
