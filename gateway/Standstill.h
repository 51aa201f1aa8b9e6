#pragma once

#include <cstdint>
#include <deque>

namespace zw::gateway {

// The measured value carries no standstill flag, so the gateway judges it as the device's motion
// detection (MDT) would: the scale stands still while the value moved no more than the set rate
// within the last second. MDT 0 (off) never reports motion.
class Standstill {
public:
    void add(std::int64_t nowMs, int value);
    bool stable(int mdt) const;
    void clear() { values_.clear(); }

private:
    struct Sample {
        std::int64_t atMs;
        int value;
    };
    std::deque<Sample> values_;
};

} // namespace zw::gateway
