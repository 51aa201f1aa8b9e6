#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace zw::gateway {

// A device that misses this many answers in a row is offline.
inline constexpr int MissesUntilOffline = 3;
// An offline device is asked again this often.
inline constexpr std::int64_t OfflineRetryMs = 5000;

// Which device the bus poller asks next: round robin over the devices, each at most once per
// interval (0: as fast as the line goes), an offline one every OfflineRetryMs. A device is online
// with its first answer and offline after MissesUntilOffline missed ones in a row.
class PollSchedule {
public:
    PollSchedule(std::vector<int> addresses, std::int64_t intervalMs);

    struct Next {
        std::optional<int> index; // the device to ask now
        std::int64_t waitMs = 0;  // else: when the next one is due
    };
    Next next(std::int64_t nowMs) const;

    void asked(int index, std::int64_t nowMs);
    // True when the device came online with this answer.
    bool answered(int index);
    // True when the device went offline with this miss.
    bool missed(int index);
    // Every device offline, asked again at once (the port came back).
    void allOffline();

    int size() const { return static_cast<int>(slots_.size()); }
    int address(int index) const { return slots_[index].address; }
    bool online(int index) const { return slots_[index].online; }
    // The index of a bus address; nothing when it is not polled.
    std::optional<int> indexOf(int address) const;

private:
    struct Slot {
        int address;
        bool online = false;
        int misses = 0;
        std::optional<std::int64_t> lastAskMs;
    };
    std::int64_t dueAt(const Slot& slot) const;

    std::vector<Slot> slots_;
    std::int64_t intervalMs_;
    int last_ = -1;
};

} // namespace zw::gateway
