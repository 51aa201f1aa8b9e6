#pragma once

#include <string>
#include <vector>

namespace zw::e2e {

// A running zw3185-sim on a pseudo-terminal or a TCP port: started with the given arguments plus a trace
// file, stopped (SIGTERM) when this object goes.
class SimProcess {
public:
    explicit SimProcess(const std::vector<std::string>& arguments);
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    // To stop and continue the simulator as a whole (SIGSTOP, SIGCONT).
    int pid() const { return pid_; }
    // A control line on the simulator's standard input ("load 150000", "fault garbage").
    void control(const std::string& line);
    // The pseudo-terminal the program opens.
    const std::string& ptyPath() const { return pty_; }
    // With --tcp: the port it listens on, and its address in a given scheme ("rfc2217", "socket").
    int tcpPort() const { return tcpPort_; }
    std::string url(const std::string& scheme) const
    {
        return scheme + "://127.0.0.1:" + std::to_string(tcpPort_);
    }
    // Lines of the simulator's trace so far ("<ms> RX S01;").
    std::vector<std::string> trace() const;
    // The received commands of the trace ("S01;"), in order.
    std::vector<std::string> received() const;
    // Waits (up to 20 s) until command has come in after the first `from` commands; false if not.
    bool receivedSince(std::size_t from, const std::string& command) const;

private:
    int pid_ = -1;
    std::string pty_;
    int tcpPort_ = 0;
    std::string traceFile_;
    int control_ = -1;
};

} // namespace zw::e2e
