/*
 * Formats local time as ISO 8601 text with milliseconds and UTC offset, starting from a
 * broken-down time, a Unix millisecond count, or the system clock.
 */
#include "panel/TimeStamp.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace zw {

std::string isoTimeStamp(const std::tm& local, int millis)
{
    // tm_gmtoff holds seconds east of UTC; the sign comes from it and the magnitude is split into
    // hours and minutes, so -5400 gives "-01:30".
    const long offset = local.tm_gmtoff;
    const long minutes = std::labs(offset) / 60;
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d%c%02ld:%02ld", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, millis,
                  offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
    return text;
}

std::string isoTimeStamp(std::int64_t unixMs)
{
    const std::time_t seconds = static_cast<std::time_t>(unixMs / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    return isoTimeStamp(local, static_cast<int>(unixMs % 1000));
}

std::string isoTimeStampNow()
{
    return isoTimeStamp(unixMsNow());
}

std::int64_t unixMsNow()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace zw
