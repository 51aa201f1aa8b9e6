#include "files/SaveFile.h"

#include <cerrno>
#include <climits>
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

std::string notRegular(mode_t mode)
{
    if (S_ISDIR(mode)) return std::strerror(EISDIR);
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "not a regular file (a device)";
    if (S_ISFIFO(mode)) return "not a regular file (a FIFO)";
    if (S_ISSOCK(mode)) return "not a regular file (a socket)";
    return "not a regular file";
}

// A temporary file beside the path: the new content, or a try whether the folder takes one.
int createTemporary(const std::string& path, std::string& temporary)
{
    temporary = path + ".tmp-XXXXXX";
    return ::mkostemp(temporary.data(), O_CLOEXEC);
}

} // namespace

FileTarget fileTarget(const std::string& path)
{
    std::string current = path;
    // As the system counts them: a longer chain of links is taken for a loop.
    constexpr int MaxLinks = 40;
    for (int link = 0; link <= MaxLinks; ++link) {
        struct stat info {};
        // Not there yet: the write creates it. Another failure (no rights on the folder) is the
        // reason the write would fail with.
        if (::lstat(current.c_str(), &info) != 0)
            return {current, errno == ENOENT ? "" : std::strerror(errno)};
        if (S_ISREG(info.st_mode)) return {current, ""};
        if (!S_ISLNK(info.st_mode)) return {current, notRegular(info.st_mode)};
        char target[PATH_MAX];
        const ssize_t n = ::readlink(current.c_str(), target, sizeof target - 1);
        if (n < 0) return {current, std::strerror(errno)};
        const std::string next(target, static_cast<std::size_t>(n));
        // A relative link leads on from the folder the link is in.
        current = next.starts_with('/') ? next : folderOf(current) + "/" + next;
    }
    return {current, std::strerror(ELOOP)};
}

std::string checkSaveTarget(const std::string& path)
{
    const FileTarget target = fileTarget(path);
    if (!target.error.empty()) return target.error;
    std::string temporary;
    const int fd = createTemporary(target.path, temporary);
    if (fd < 0) return std::strerror(errno);
    ::close(fd);
    ::unlink(temporary.c_str());
    return {};
}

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

std::string saveFile(const std::string& name, std::string_view text)
{
    const FileTarget target = fileTarget(name);
    if (!target.error.empty()) return target.error;
    const std::string& path = target.path;
    std::string temporary;
    const int fd = createTemporary(path, temporary);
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
