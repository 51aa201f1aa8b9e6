#pragma once

#include <functional>
#include <string>

namespace zw {

// The current date and time as the user's locale writes them, for the headers of the program's
// files. The window and the command-line tool take them from Qt's system locale; tests fix them.
struct DateTimeText {
    std::function<std::string()> shortDate;
    std::function<std::string()> longTime; // with seconds
    // "hh:mm,  dd.mm.yyyy", the locale giving only the time separator: the alibi lists' stamp.
    std::function<std::string()> timeDate;

    // From the C library's locale of the environment.
    static DateTimeText local();
};

} // namespace zw
