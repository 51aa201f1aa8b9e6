#pragma once

#include "sim/Bus.h"
#include "sim/Trace.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace zw::sim {

// Serves a bus in real time to a host on some line (a pseudo-terminal, a TCP connection): the
// host's bytes go onto the bus as they come in, and each answer goes back when its last byte
// would have arrived on a real line. The line itself is the subclass's.
class BusServer {
public:
    BusServer(Bus& bus, TraceFile* trace) : bus_(bus), trace_(trace) {}
    virtual ~BusServer() = default;
    BusServer(const BusServer&) = delete;
    BusServer& operator=(const BusServer&) = delete;

    // Lines read from fd (the simulator's standard input) go to onLine while serving; the end of
    // the input ends only the reading.
    void setControl(int fd, std::function<void(std::string_view line)> onLine);
    // Each answer also goes to this file, stamped with the wall clock in microseconds.
    void setAnswerTimes(TraceFile* file) { answerTimes_ = file; }
    // Serves until stopFd becomes readable. Sleeps in poll() until the host or the control input
    // has something or an answer is due.
    void run(int stopFd);

    // Tells the host of a line condition (RFC 2217 line-state bits: 0x10 break, 0x08 framing
    // error), as a device server does when its serial line has one. Returns what to tell the
    // operator: a pseudo-terminal has no way to carry it.
    virtual std::string signalLineState(std::uint8_t mask);

    // Microseconds since the server was made: the bus time, and the time of the trace.
    Micros elapsed() const;

protected:
    // The descriptor whose input is the host's.
    virtual int hostFd() const = 0;
    // Takes what the host sent when hostFd is readable: data bytes for the bus in bytes. False
    // when the line is hung up, so that the server pauses instead of polling it again at once.
    virtual bool receive(std::string& bytes) = 0;
    // How the host drives the line now.
    virtual LineSettings line() const = 0;
    // An answer to the host.
    virtual void send(std::string_view answer) = 0;

private:
    void putOnBus(std::string_view bytes);
    void sendDueAnswers();
    void readControl();

    Bus& bus_;
    TraceFile* trace_;
    TraceFile* answerTimes_ = nullptr;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::string commandSoFar_; // host bytes since the last ";", for the trace
    int controlFd_ = -1;
    std::function<void(std::string_view)> onControlLine_;
    std::string controlSoFar_; // control input since the last line end
};

} // namespace zw::sim
