#include "files/SaveFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zw {

namespace {

std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The permissions a newly created file gets; a file that is replaced keeps its own.
mode_t modeFor(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) return info.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

bool writeAll(int fd, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::string saveFile(const std::string& path, std::string_view text)
{
    std::string temporary = path + ".tmp-XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return std::strerror(errno);
    // The first step that fails gives the reason; the steps after it are skipped.
    int failure = 0;
    auto step = [&](bool done) {
        if (!done && failure == 0) failure = errno;
    };
    step(::fchmod(fd, modeFor(path)) == 0);
    if (failure == 0) step(writeAll(fd, text));
    if (failure == 0) step(::fsync(fd) == 0);
    step(::close(fd) == 0);
    if (failure == 0) step(::rename(temporary.c_str(), path.c_str()) == 0);
    if (failure != 0) {
        ::unlink(temporary.c_str());
        return std::strerror(failure);
    }
    // The new name itself reaches the disk with the folder.
    if (const int folder = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return {};
}

} // namespace zw
