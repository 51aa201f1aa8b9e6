#include "sim/BusServer.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace zw::sim {

namespace {
// How long to wait before looking again when the line reports a hang-up, instead of spinning on it.
constexpr int HangupPauseMs = 100;
} // namespace

Micros BusServer::elapsed() const
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start_)
        .count();
}

void BusServer::run(int stopFd)
{
    for (;;) {
        sendDueAnswers();
        // Sleep to the microsecond the next answer is due, not to the next whole millisecond: a
        // rounded wait would make every answer up to 1 ms late, a fifth of an exchange at 38400 Bd.
        timespec timeout{};
        const timespec* wait = nullptr; // nothing due: sleep until a command comes in
        if (auto due = bus_.nextAnswerEnd()) {
            const Micros left = std::max<Micros>(0, *due - elapsed());
            timeout = {.tv_sec = left / 1'000'000, .tv_nsec = left % 1'000'000 * 1000};
            wait = &timeout;
        }
        // A negative descriptor is left out by poll(): the control input once it has ended.
        pollfd fds[3] = {{hostFd(), POLLIN, 0}, {stopFd, POLLIN, 0}, {controlFd_, POLLIN, 0}};
        if (::ppoll(fds, 3, wait, nullptr) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (fds[1].revents != 0) return;
        if (fds[2].revents != 0) readControl();
        if (fds[0].revents == 0) continue;
        std::string bytes;
        if (!receive(bytes)) ::poll(&fds[1], 1, HangupPauseMs);
        if (!bytes.empty()) putOnBus(bytes);
    }
}

void BusServer::setControl(int fd, std::function<void(std::string_view line)> onLine)
{
    controlFd_ = fd;
    onControlLine_ = std::move(onLine);
}

void BusServer::readControl()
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

void BusServer::putOnBus(std::string_view bytes)
{
    const Micros now = elapsed();
    bus_.write(now, bytes, line());
    for (char c : bytes) {
        commandSoFar_ += c;
        if (c != ';') continue;
        if (trace_) trace_->line(now / 1000, "RX", commandSoFar_);
        commandSoFar_.clear();
    }
}

void BusServer::sendDueAnswers()
{
    for (auto end = bus_.nextAnswerEnd(); end && *end <= elapsed(); end = bus_.nextAnswerEnd()) {
        const std::string answer = bus_.read(*end);
        send(answer);
        if (trace_) trace_->line(elapsed() / 1000, "TX", answer);
        if (answerTimes_) {
            const auto now = std::chrono::system_clock::now().time_since_epoch();
            answerTimes_->line(std::chrono::duration_cast<std::chrono::microseconds>(now).count(), "TX",
                               answer);
        }
    }
}

std::string BusServer::signalLineState(std::uint8_t)
{
    return "a pseudo-terminal carries no line condition; serve with --tcp PORT --rfc2217 for that";
}

} // namespace zw::sim
