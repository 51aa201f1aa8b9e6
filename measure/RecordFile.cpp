#include "measure/RecordFile.h"

#include "files/TextLines.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zw {

std::string RecordFile::create(const std::string& path)
{
    close();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return std::strerror(errno);
    fd_ = fd;
    path_ = path;
    return {};
}

std::string RecordFile::append(const std::vector<std::string>& lines)
{
    if (fd_ < 0) return "the file is not open";
    const std::string joined = joinLines(lines);
    std::string_view text = joined;
    while (!text.empty()) {
        const ssize_t n = ::write(fd_, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::strerror(errno);
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    // Writing on into a file whose name or folder was removed succeeds, and every record after it
    // would be lost unseen.
    struct stat open {
    }, named{};
    if (::fstat(fd_, &open) != 0 || ::stat(path_.c_str(), &named) != 0 || open.st_ino != named.st_ino ||
        open.st_dev != named.st_dev)
        return "the file or its folder is no longer there";
    return {};
}

void RecordFile::close()
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

} // namespace zw
