#pragma once

#include "files/Utf8Text.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zw {

// Lines of a text file as the program reads them: CR LF or LF line ends, each line at most maxLine
// characters (the rest of a longer line is skipped), no line after a final line end.
std::vector<std::string> splitLines(std::string_view text, std::size_t maxLine = TextLimit);

// The lines as the program writes them, each closed by CR LF. Control characters inside a line
// become blanks: a line break in a text (a headline, a path, a printer text) would otherwise add a
// line and shift every line after it.
std::string joinLines(const std::vector<std::string>& lines);

// The most a file the program reads may hold. The largest valid file, a parameter file of 173
// lines with a path of 4096 characters in its first line and 255 in each other, fits with room
// to spare.
inline constexpr std::size_t MaxTextFileBytes = 64 * 1024;

// A file read whole, or why it was not.
struct FileText {
    std::optional<std::string> text;
    std::string error; // when there is no text: the system's reason, or what is wrong with the file
};

// Reads a regular file of at most maxBytes in one go. Anything else (a FIFO, a device, a
// directory, a longer file) is refused without waiting on it or reading it to its end.
FileText readFileText(const std::string& path, std::size_t maxBytes = MaxTextFileBytes);

// Something of that name is there, of whatever kind.
bool fileExists(const std::string& path);

} // namespace zw
