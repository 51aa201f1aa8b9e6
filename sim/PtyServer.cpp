#include "sim/PtyServer.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace zw::sim {

namespace {

// How long to wait before looking again when the master reports a hang-up, instead of spinning on it.
constexpr int HangupPauseMs = 100;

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

PtyServer::PtyServer(Bus& bus, TraceFile* trace) : bus_(bus), trace_(trace) {}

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

Micros PtyServer::elapsed() const
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start_)
        .count();
}

// The master reports the slave's settings; the program may change them at any time.
int PtyServer::lineBaud() const
{
    termios settings{};
    if (::tcgetattr(master_, &settings) != 0) return 0;
    return baudOf(::cfgetospeed(&settings));
}

void PtyServer::run(int stopFd)
{
    for (;;) {
        sendDueAnswers();
        int timeoutMs = -1; // nothing due: sleep until a command comes in
        if (auto due = bus_.nextAnswerEnd())
            timeoutMs = static_cast<int>(std::max<Micros>(0, (*due - elapsed() + 999) / 1000));
        // A negative descriptor is left out by poll(): the control input once it has ended.
        pollfd fds[3] = {{master_, POLLIN, 0}, {stopFd, POLLIN, 0}, {controlFd_, POLLIN, 0}};
        if (::poll(fds, 3, timeoutMs) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (fds[1].revents != 0) return;
        if (fds[2].revents != 0) readControl();
        if (fds[0].revents != 0 && !receive()) ::poll(&fds[1], 1, HangupPauseMs);
    }
}

void PtyServer::setControl(int fd, std::function<void(std::string_view line)> onLine)
{
    controlFd_ = fd;
    onControlLine_ = std::move(onLine);
}

void PtyServer::readControl()
{
    char buffer[256];
    const ssize_t n = ::read(controlFd_, buffer, sizeof buffer);
    if (n <= 0) {
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
        controlFd_ = -1;
        return;
    }
    controlSoFar_.append(buffer, static_cast<std::size_t>(n));
    for (auto end = controlSoFar_.find('\n'); end != std::string::npos; end = controlSoFar_.find('\n')) {
        std::string line = controlSoFar_.substr(0, end);
        controlSoFar_.erase(0, end + 1);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        onControlLine_(line);
    }
}

bool PtyServer::receive()
{
    char buffer[512];
    ssize_t n = ::read(master_, buffer, sizeof buffer);
    // EIO or a hang-up only means that nobody has the port open: not a reason to stop serving.
    if (n < 0) return errno == EAGAIN || errno == EINTR;
    if (n == 0) return false;
    Micros now = elapsed();
    std::string_view bytes(buffer, static_cast<std::size_t>(n));
    bus_.write(now, bytes, {lineBaud(), std::nullopt});
    for (char c : bytes) {
        commandSoFar_ += c;
        if (c != ';') continue;
        if (trace_) trace_->line(now / 1000, "RX", commandSoFar_);
        commandSoFar_.clear();
    }
    return true;
}

// Each answer goes to the master when its last byte would have arrived on a real line.
void PtyServer::sendDueAnswers()
{
    for (auto end = bus_.nextAnswerEnd(); end && *end <= elapsed(); end = bus_.nextAnswerEnd()) {
        std::string answer = bus_.read(*end);
        // A full input queue on the slave (nobody reading) drops the answer, as a line would.
        [[maybe_unused]] ssize_t written = ::write(master_, answer.data(), answer.size());
        if (trace_) trace_->line(elapsed() / 1000, "TX", answer);
    }
}

} // namespace zw::sim
