/*
 * Picks the next due device and tracks each one's online state and run of misses. The poller calls
 * next, then asked with the chosen index, and reports the outcome with answered or missed.
 */
#include "gateway/PollSchedule.h"

#include <algorithm>
#include <limits>

namespace zw::gateway {

PollSchedule::PollSchedule(std::vector<int> addresses, std::int64_t intervalMs) : intervalMs_(intervalMs)
{
    for (int address : addresses) slots_.push_back(Slot{address, false, 0, std::nullopt});
}

std::int64_t PollSchedule::dueAt(const Slot& slot) const
{
    // A device never asked is due at once.
    if (!slot.lastAskMs) return std::numeric_limits<std::int64_t>::min();
    // Example: with an interval of 200 ms and an ask at 1000, the device is due at 1200 when
    // online and at 6000 when offline.
    return *slot.lastAskMs + (slot.online ? intervalMs_ : OfflineRetryMs);
}

PollSchedule::Next PollSchedule::next(std::int64_t nowMs) const
{
    Next next{std::nullopt, std::numeric_limits<std::int64_t>::max()};
    const int n = size();
    for (int k = 1; k <= n; ++k) {
        // The search starts after the last asked index, at 0 the first time, which makes the order
        // round robin.
        const int i = (last_ + k) % n;
        const std::int64_t due = dueAt(slots_[i]);
        if (due <= nowMs) return {i, 0};
        next.waitMs = std::min(next.waitMs, due - nowMs);
    }
    return next;
}

void PollSchedule::asked(int index, std::int64_t nowMs)
{
    slots_[index].lastAskMs = nowMs;
    last_ = index;
}

bool PollSchedule::answered(int index)
{
    Slot& s = slots_[index];
    s.misses = 0;
    const bool cameOnline = !s.online;
    s.online = true;
    return cameOnline;
}

bool PollSchedule::missed(int index)
{
    Slot& s = slots_[index];
    ++s.misses;
    // Misses of an offline device are counted but never report it again.
    if (!s.online || s.misses < MissesUntilOffline) return false;
    s.online = false;
    return true;
}

void PollSchedule::allOffline()
{
    for (Slot& s : slots_) {
        s.online = false;
        s.misses = 0;
        s.lastAskMs.reset();
    }
}

std::optional<int> PollSchedule::indexOf(int address) const
{
    for (int i = 0; i < size(); ++i)
        if (slots_[i].address == address) return i;
    return std::nullopt;
}

} // namespace zw::gateway
