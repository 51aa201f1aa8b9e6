#include "files/TextLines.h"

#include "files/Utf8Text.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zw {

std::vector<std::string> splitLines(std::string_view text, std::size_t maxLine)
{
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        const bool last = end == std::string_view::npos;
        if (last) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(leadingCharacters(line, maxLine));
        pos = last ? text.size() : end + 1;
    }
    return lines;
}

std::string joinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines) {
        for (const char c : line) {
            const auto byte = static_cast<unsigned char>(c);
            text += byte < 0x20 || byte == 0x7F ? ' ' : c;
        }
        text += "\r\n";
    }
    return text;
}

FileText readFileText(const std::string& path, std::size_t maxBytes)
{
    // Not blocking: opening a FIFO for reading would otherwise wait for a writer for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {std::nullopt, std::strerror(errno)};
    FileText result;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        result.error = std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        result.error = "not a regular file";
    } else {
        // One byte more than allowed tells a file that is too long from one that just fits. A small
        // file gets no larger buffer than its size: a file that grows meanwhile (a recording) is
        // read as far as it reached.
        const auto size = static_cast<std::size_t>(info.st_size);
        std::string text(std::min(size, maxBytes) + 1, '\0');
        std::size_t got = 0;
        while (got < text.size()) {
            const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                result.error = std::strerror(errno);
                break;
            }
            if (n == 0) break;
            got += static_cast<std::size_t>(n);
        }
        if (result.error.empty() && got > maxBytes)
            result.error = "file too long (more than " + std::to_string(maxBytes) + " bytes)";
        if (result.error.empty()) {
            text.resize(got);
            result.text = std::move(text);
        }
    }
    ::close(fd);
    return result;
}

bool fileExists(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

} // namespace zw
