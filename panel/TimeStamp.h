#pragma once

#include <ctime>
#include <string>

namespace zw {

// ISO 8601 local time with milliseconds and the offset from UTC: "2026-03-01T14:05:09.042+01:00".
std::string isoTimeStamp(const std::tm& local, int millis);
// The time stamp of now.
std::string isoTimeStampNow();

} // namespace zw
