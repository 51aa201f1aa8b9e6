#include "files/TextLines.h"

#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace zw {

std::vector<std::string> splitLines(std::string_view text)
{
    constexpr std::size_t MaxLine = 255;
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        const bool last = end == std::string_view::npos;
        if (last) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line.substr(0, MaxLine));
        pos = last ? text.size() : end + 1;
    }
    return lines;
}

std::optional<std::string> readFileText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

bool fileExists(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace zw
