/*
 * Makes a folder where a program's writes fail as on a full disk. The constructor tries to mount a
 * 64 KiB tmpfs there and records the result in mounted_, which every other method consults. With
 * the mount, fill writes a filler until the system refuses and reason gives ENOSPC. Without it,
 * runArguments runs the program under prlimit with a 512-byte file size limit and reason gives
 * EFBIG. names lists the folder without the filler.
 */
#include "e2e/support/FullFolder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace zw::e2e {

namespace {

constexpr const char* Filler = ".filler";
// Smaller than any file the tests make the programs write (a parameter file, a record file, a PDF).
constexpr const char* SizeLimit = "--fsize=512";

} // namespace

FullFolder::FullFolder(std::filesystem::path path) : path_(std::move(path))
{
    std::filesystem::create_directories(path_);
    // Mounting normally needs root; a failed mount leaves mounted_ false and switches to the size
    // limit.
    mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0755") == 0;
}

FullFolder::~FullFolder()
{
    // A detached unmount succeeds even while files inside are still open.
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
}

void FullFolder::fill()
{
    if (!mounted_) return;
    const int fd = ::open((path_ / Filler).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return;
    const std::string block(4096, 'x');
    // Whole 4 KiB blocks until one is refused, then single bytes to take the remainder.
    while (::write(fd, block.data(), block.size()) > 0) {}
    // The last partial page as well.
    while (::write(fd, "x", 1) > 0) {}
    ::close(fd);
}

std::vector<std::string> FullFolder::runArguments(const std::string& program,
                                                  const std::vector<std::string>& arguments) const
{
    std::vector<std::string> run{program};
    // Without the tmpfs, prlimit runs the program under the file size limit.
    if (!mounted_) run = {"/usr/bin/prlimit", SizeLimit, "--", program};
    run.insert(run.end(), arguments.begin(), arguments.end());
    return run;
}

std::string FullFolder::reason() const
{
    return std::strerror(mounted_ ? ENOSPC : EFBIG);
}

std::vector<std::string> FullFolder::names() const
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_))
        if (entry.path().filename() != Filler) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace zw::e2e
