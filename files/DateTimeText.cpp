/*
 * Builds the texts of DateTimeText::local. Each call reads the clock afresh and formats it with
 * strftime under the environment's LC_TIME locale. timeDateNow passes the fields to timeDateText,
 * with a separator taken from the locale's own time format.
 */
#include "files/DateTimeText.h"

#include "files/AlibiRecords.h"

#include <clocale>
#include <ctime>

namespace zw {

namespace {

std::tm localNow()
{
    std::setlocale(LC_TIME, "");
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    return local;
}

std::string nowAs(const char* format)
{
    const std::tm local = localNow();
    char text[64];
    // strftime returns 0 when the text does not fit in 64 bytes, and the result is then empty.
    return std::string(text, std::strftime(text, sizeof text, format, &local));
}

// The locale's time separator: what follows the hours in its time format.
std::string timeSeparator()
{
    const std::string time = nowAs("%X");
    const auto at = time.find_first_not_of("0123456789 ");
    // The first character that is neither a digit nor a blank is the separator: "14.05.09" gives
    // "."; a time of only digits and blanks falls back to ":".
    return at == std::string::npos ? std::string(":") : time.substr(at, 1);
}

std::string timeDateNow()
{
    const std::tm t = localNow();
    return timeDateText(t.tm_hour, t.tm_min, t.tm_mday, t.tm_mon + 1, t.tm_year + 1900, timeSeparator());
}

} // namespace

DateTimeText DateTimeText::local()
{
    return {[] { return nowAs("%x"); }, [] { return nowAs("%X"); }, timeDateNow};
}

} // namespace zw
