#include "files/DateTimeText.h"

#include <clocale>
#include <ctime>

namespace zw {

namespace {

std::string nowAs(const char* format)
{
    std::setlocale(LC_TIME, "");
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[64];
    return std::string(text, std::strftime(text, sizeof text, format, &local));
}

} // namespace

DateTimeText DateTimeText::local()
{
    return {[] { return nowAs("%x"); }, [] { return nowAs("%X"); }};
}

} // namespace zw
