#pragma once

#include "sim/Bus.h"
#include "sim/Trace.h"

#include <chrono>
#include <functional>
#include <string>

namespace zw::sim {

// Serves a bus on a pseudo-terminal in real time. The program opens the slave side as its serial
// port; the baud rate it sets there is visible on the master and decides which devices hear it.
// Parity is not visible (the kernel runs a pty at 8N1), so the bus treats it as unknown.
class PtyServer {
public:
    PtyServer(Bus& bus, TraceFile* trace);
    ~PtyServer();
    PtyServer(const PtyServer&) = delete;
    PtyServer& operator=(const PtyServer&) = delete;

    // Creates the pseudo-terminal with its slave in raw mode at 9600 baud.
    bool open(std::string& error);
    // Makes path a symbolic link to the slave, replacing an existing link; removed again at the end.
    bool linkTo(const std::string& path, std::string& error);
    const std::string& slavePath() const { return slavePath_; }
    // Lines read from fd (the simulator's standard input) go to onLine while serving; the end of
    // the input ends only the reading.
    void setControl(int fd, std::function<void(std::string_view line)> onLine);
    // Serves until stopFd becomes readable. Sleeps in poll() until a command comes in or an
    // answer is due.
    void run(int stopFd);

    // Microseconds since the server was made: the bus time, and the time of the trace.
    Micros elapsed() const;

private:
    int lineBaud() const;
    // False when the master hung up or failed.
    bool receive();
    void sendDueAnswers();
    void readControl();

    Bus& bus_;
    TraceFile* trace_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    int master_ = -1;
    // Held open so that the master never reads EIO or sees a hang-up while the program has the
    // port closed.
    int slave_ = -1;
    std::string slavePath_;
    std::string linkPath_;
    std::string commandSoFar_; // host bytes since the last ";", for the trace
    int controlFd_ = -1;
    std::function<void(std::string_view)> onControlLine_;
    std::string controlSoFar_; // control input since the last line end
};

} // namespace zw::sim
