#pragma once

#include "sim/BusServer.h"

#include <string>

namespace zw::sim {

// Serves a bus on a pseudo-terminal in real time. The program opens the slave side as its serial
// port; the baud rate it sets there is visible on the master and decides which devices hear it.
// Parity is not visible (the kernel runs a pty at 8N1), so the bus treats it as unknown.
class PtyServer : public BusServer {
public:
    PtyServer(Bus& bus, TraceFile* trace) : BusServer(bus, trace) {}
    ~PtyServer() override;

    // Creates the pseudo-terminal with its slave in raw mode at 9600 baud.
    bool open(std::string& error);
    // Makes path a symbolic link to the slave, replacing an existing link; removed again at the end.
    bool linkTo(const std::string& path, std::string& error);
    const std::string& slavePath() const { return slavePath_; }

private:
    int hostFd() const override { return master_; }
    bool receive(std::string& bytes) override;
    LineSettings line() const override;
    void send(std::string_view answer) override;

    int master_ = -1;
    // Held open so that the master never reads EIO or sees a hang-up while the program has the
    // port closed.
    int slave_ = -1;
    std::string slavePath_;
    std::string linkPath_;
};

} // namespace zw::sim
