#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace zw {

// One measured value as the trend keeps it.
struct TrendSample {
    std::int64_t ms = 0; // clock time of the value
    double value = 0;    // in display units
    bool net = false;
};

struct TrendRange {
    double min = 0;
    double max = 0;
};

// Adds a sample to a time-ordered sequence, keeping at most two samples in each bucket of
// bucketMs: the bucket's lowest and highest, in time order. Spikes stay visible however fast the
// values come, and the sequence grows with time, not with the poll rate.
template <class Sequence> void foldSample(Sequence& samples, const TrendSample& sample, std::int64_t bucketMs)
{
    const auto bucket = [bucketMs](const TrendSample& s) { return s.ms / bucketMs; };
    const std::size_t n = samples.size();
    if (n < 2 || bucket(samples[n - 2]) != bucket(sample) || bucket(samples[n - 1]) != bucket(sample)) {
        samples.push_back(sample);
        return;
    }
    TrendSample& first = samples[n - 2];
    TrendSample& second = samples[n - 1];
    const bool firstIsLow = first.value <= second.value;
    TrendSample& low = firstIsLow ? first : second;
    TrendSample& high = firstIsLow ? second : first;
    if (sample.value < low.value)
        low = sample;
    else if (sample.value > high.value)
        high = sample;
    else
        return;
    if (second.ms < first.ms) std::swap(first, second);
}

// The last values the Measure page showed, bounded: at most two per 100 ms and at most half an
// hour of them at that density, so an hour or a day at the full poll rate costs no more memory
// than half an hour.
class TrendRing {
public:
    static constexpr std::int64_t BucketMs = 100;
    static constexpr std::int64_t LongestSpanMs = 30 * 60 * 1000;
    static constexpr std::size_t Capacity = 2 * LongestSpanMs / BucketMs;

    void add(const TrendSample& sample);
    void clear() { samples_.clear(); }
    std::size_t size() const { return samples_.size(); }

    // The samples of the last spanMs before the newest one, oldest first.
    std::vector<TrendSample> within(std::int64_t spanMs) const;

private:
    std::deque<TrendSample> samples_;
};

// The samples thinned to at most two per bucketMs, for drawing: a line of more points than the
// chart has pixels only costs time.
std::vector<TrendSample> thinned(const std::vector<TrendSample>& samples, std::int64_t bucketMs);

// Lowest and highest value of the samples; none for no samples.
std::optional<TrendRange> valueRange(const std::vector<TrendSample>& samples);

} // namespace zw
