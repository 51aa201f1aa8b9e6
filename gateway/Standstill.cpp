/*
 * Keeps the last second of values and compares their spread with what the MDT setting allows.
 */
#include "gateway/Standstill.h"

#include <algorithm>
#include <array>

namespace zw::gateway {

namespace {
constexpr std::int64_t WindowMs = 1000;
// MDT 1 ... 4: 0.5, 1, 2 and 5 digits a second, in half digits.
constexpr std::array<int, 5> HalfDigitsPerSecond{0, 1, 2, 4, 10};
} // namespace

void Standstill::add(std::int64_t nowMs, int value)
{
    values_.push_back({nowMs, value});
    while (values_.front().atMs < nowMs - WindowMs) values_.pop_front();
}

bool Standstill::stable(int mdt) const
{
    // An MDT outside 1 to 4, or no samples at all, counts as standstill.
    if (mdt <= 0 || mdt >= static_cast<int>(HalfDigitsPerSecond.size()) || values_.empty()) return true;
    const auto [low, high] = std::minmax_element(
        values_.begin(), values_.end(), [](const Sample& a, const Sample& b) { return a.value < b.value; });
    // Example: MDT 3 allows 4 half digits, so values 100 to 102 are stable and 100 to 103 are not.
    return 2LL * (static_cast<long long>(high->value) - low->value) <= HalfDigitsPerSecond[mdt];
}

} // namespace zw::gateway
