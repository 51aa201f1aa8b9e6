#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace zw {

// ISO 8601 local time with milliseconds and the offset from UTC: "2026-03-01T14:05:09.042+01:00".
std::string isoTimeStamp(const std::tm& local, int millis);
// The time stamp of a moment given in milliseconds since 1970 (UTC).
std::string isoTimeStamp(std::int64_t unixMs);
// The time stamp of now.
std::string isoTimeStampNow();
// Now, in milliseconds since 1970 (UTC).
std::int64_t unixMsNow();

} // namespace zw
