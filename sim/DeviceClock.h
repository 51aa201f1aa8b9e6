#pragma once

#include <chrono>
#include <cstdint>

namespace zw::sim {

struct DateTime {
    int year = 2025; // full year
    int month = 1;
    int day = 6;
    int hour = 8;
    int minute = 0;
};

// The device's real-time clock. It runs on the time of whoever drives the device (the bus time),
// so that tests on a virtual clock see it advance with their clock.
class DeviceClock {
public:
    DateTime now(std::int64_t atMs) const;
    // False (and unchanged) for a date that does not exist.
    bool set(const DateTime& when, std::int64_t atMs);

private:
    std::chrono::sys_seconds base_ = toSeconds(DateTime{});
    std::int64_t baseMs_ = 0;

    static std::chrono::sys_seconds toSeconds(const DateTime& when);
};

} // namespace zw::sim
