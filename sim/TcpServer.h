#pragma once

#include "link/Rfc2217.h"
#include "sim/BusServer.h"

#include <optional>
#include <string>

namespace zw::sim {

// Serves a bus on a TCP port, as a serial device server would: one client at a time, the next
// one let in when it leaves. Raw, the line runs at the first device's rate with its parity
// unknown. With RFC 2217 the client sets rate and parity through the com port option (so the bus
// can tell a wrong parity, unlike on a pty), and 0xFF in data is escaped both ways.
class TcpServer : public BusServer {
public:
    TcpServer(Bus& bus, TraceFile* trace, bool rfc2217, std::optional<int> dropAfter);
    ~TcpServer() override;

    // Listens on port (0: one the system picks) of the given IPv4 or IPv6 address; "::" takes
    // IPv4 clients as well.
    bool listen(const std::string& address, int port, std::string& error);
    int port() const { return port_; }
    std::string signalLineState(std::uint8_t mask) override;

private:
    int hostFd() const override { return client_ >= 0 ? client_ : listener_; }
    bool receive(std::string& bytes) override;
    LineSettings line() const override { return line_; }
    void send(std::string_view answer) override;

    void accept();
    void dropClient();
    void write(std::string_view bytes);
    // Applies the client's com port commands and confirms them.
    void apply(const telnet::Subnegotiation& sub);

    bool rfc2217_;
    std::optional<int> dropAfter_; // answers after which the connection is closed, once
    int answersSent_ = 0;
    int defaultBaud_;
    int listener_ = -1;
    int client_ = -1;
    int port_ = 0;
    LineSettings line_;
    telnet::TelnetCodec codec_{telnet::serverPolicy()};
};

} // namespace zw::sim
