#include "measure/RecordFile.h"

#include "files/SaveFile.h"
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
    // A FIFO would hold the open until a reader came, a device would take the records: only a
    // regular file is recorded into, a link's target as any file the program writes.
    if (const FileTarget target = fileTarget(path); !target.error.empty()) return target.error;
    // Not blocking, should a FIFO take the name between the check and the open.
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) return std::strerror(errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return "not a regular file";
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    fd_ = fd;
    path_ = path;
    return {};
}

std::string RecordFile::append(const std::vector<std::string>& lines)
{
    if (fd_ < 0) return "the file is not open";
    if (!writeAll(fd_, joinLines(lines))) return std::strerror(errno);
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
