/*
 * Keeps the device's date and minute as an anchor pair, a calendar time in base_ and the bus
 * millisecond baseMs_ at which it was set. now adds the bus time elapsed since the anchor, and set
 * replaces both only after the date and time check out.
 */
#include "sim/DeviceClock.h"

namespace zw::sim {

using namespace std::chrono;

sys_seconds DeviceClock::toSeconds(const DateTime& when)
{
    year_month_day date{year{when.year}, month{static_cast<unsigned>(when.month)},
                        day{static_cast<unsigned>(when.day)}};
    return sys_days{date} + hours{when.hour} + minutes{when.minute};
}

DateTime DeviceClock::now(std::int64_t atMs) const
{
    // Elapsed bus time is cut to whole seconds; e.g. set to 08:00 at 1000 ms, now(61000) reads
    // 08:01.
    sys_seconds t = base_ + duration_cast<seconds>(milliseconds{atMs - baseMs_});
    sys_days date = floor<days>(t);
    year_month_day ymd{date};
    hh_mm_ss clock{t - date};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day())), static_cast<int>(clock.hours().count()),
            static_cast<int>(clock.minutes().count())};
}

bool DeviceClock::set(const DateTime& when, std::int64_t atMs)
{
    year_month_day date{year{when.year}, month{static_cast<unsigned>(when.month)},
                        day{static_cast<unsigned>(when.day)}};
    // The check runs before base_ is touched, so a refused date such as 31 February leaves the
    // clock running as before.
    if (!date.ok() || when.hour < 0 || when.hour > 23 || when.minute < 0 || when.minute > 59) return false;
    base_ = toSeconds(when);
    baseMs_ = atMs;
    return true;
}

} // namespace zw::sim
