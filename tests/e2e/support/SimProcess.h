#pragma once

#include <string>
#include <vector>

namespace zw::e2e {

// A running zw3185-sim: started with the given arguments plus a trace file, stopped (SIGTERM) when
// this object goes.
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
    // Lines of the simulator's trace so far ("<ms> RX S01;").
    std::vector<std::string> trace() const;
    // The received commands of the trace ("S01;"), in order.
    std::vector<std::string> received() const;

private:
    int pid_ = -1;
    std::string pty_;
    std::string traceFile_;
    int control_ = -1;
};

} // namespace zw::e2e
