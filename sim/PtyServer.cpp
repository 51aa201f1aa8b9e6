#include "sim/PtyServer.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace zw::sim {

namespace {

std::string systemError(const char* what)
{
    return std::string(what) + ": " + std::strerror(errno);
}

int baudOf(speed_t speed)
{
    switch (speed) {
    case B1200: return 1200;
    case B2400: return 2400;
    case B4800: return 4800;
    case B9600: return 9600;
    case B19200: return 19200;
    case B38400: return 38400;
    default: return 0; // no device runs at any other rate
    }
}

} // namespace

PtyServer::~PtyServer()
{
    if (!linkPath_.empty()) ::unlink(linkPath_.c_str());
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
}

bool PtyServer::open(std::string& error)
{
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0) {
        error = systemError("posix_openpt");
        return false;
    }
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
        error = systemError("grantpt/unlockpt");
        return false;
    }
    const char* name = ::ptsname(master_);
    if (!name) {
        error = systemError("ptsname");
        return false;
    }
    slavePath_ = name;
    slave_ = ::open(name, O_RDWR | O_NOCTTY);
    if (slave_ < 0) {
        error = systemError(name);
        return false;
    }
    termios settings{};
    ::tcgetattr(slave_, &settings);
    ::cfmakeraw(&settings);
    ::cfsetispeed(&settings, B9600);
    ::cfsetospeed(&settings, B9600);
    ::tcsetattr(slave_, TCSANOW, &settings);
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    return true;
}

bool PtyServer::linkTo(const std::string& path, std::string& error)
{
    struct stat existing {};
    if (::lstat(path.c_str(), &existing) == 0) {
        if (!S_ISLNK(existing.st_mode)) {
            error = path + " exists and is no symbolic link";
            return false;
        }
        ::unlink(path.c_str());
    }
    if (::symlink(slavePath_.c_str(), path.c_str()) != 0) {
        error = systemError(path.c_str());
        return false;
    }
    linkPath_ = path;
    return true;
}

// The master reports the slave's settings; the program may change them at any time.
// Parity is not visible (the kernel runs a pty at 8N1), so it stays unknown.
LineSettings PtyServer::line() const
{
    termios settings{};
    if (::tcgetattr(master_, &settings) != 0) return {0, std::nullopt};
    return {baudOf(::cfgetospeed(&settings)), std::nullopt};
}

bool PtyServer::receive(std::string& bytes)
{
    char buffer[512];
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    // EIO or a hang-up only means that nobody has the port open: not a reason to stop serving.
    if (n < 0) return errno == EAGAIN || errno == EINTR;
    if (n == 0) return false;
    bytes.assign(buffer, static_cast<std::size_t>(n));
    return true;
}

// A full input queue on the slave (nobody reading) drops the answer, as a line would.
void PtyServer::send(std::string_view answer)
{
    [[maybe_unused]] ssize_t written = ::write(master_, answer.data(), answer.size());
}

} // namespace zw::sim
