#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zw {

// Lines of a text file as the program reads them: CR LF or LF line ends, each line at most 255
// characters (the rest of a longer line is skipped), no line after a final line end.
std::vector<std::string> splitLines(std::string_view text);

// The whole file, or nothing when it cannot be opened.
std::optional<std::string> readFileText(const std::string& path);

bool fileExists(const std::string& path);

} // namespace zw
