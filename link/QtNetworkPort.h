#pragma once

#include "link/NetworkAddress.h"
#include "link/Port.h"
#include "link/Rfc2217.h"

#include <QObject>
#include <QTcpSocket>
#include <QTimer>

#include <optional>

namespace zw {

// A serial line behind a device server, on QTcpSocket. With RFC 2217 the line is set up on the
// server as on a local port; with a raw socket the server keeps its own settings. Reads take from
// the data bytes already decoded; a lost connection closes the port and is reported once.
class QtNetworkPort : public QObject, public Port {
    Q_OBJECT
public:
    explicit QtNetworkPort(QObject* parent = nullptr);
    ~QtNetworkPort() override;

    // How long a connect may take before the open fails.
    static constexpr int ConnectTimeoutMs = 3000;

    // config.device is a network address (parseNetworkAddress).
    void Open(const PortConfig& config) override;
    void Close() override;
    bool Active() const override;
    bool WriteText(std::string_view text) override;
    bool ReadChar(char& c) override;
    std::string ReadText() override;
    int ReadBufUsed() override;
    void Purge() override;
    void SetDTR(bool on) override;
    void SetRTS(bool on) override;
    void waitForData(std::int64_t ms, bool letWindowRun) override;
    std::string openErrorText() const override;

private:
    bool connectWithin(int ms);
    void setUpLine(const PortConfig& config);
    bool rfc2217() const { return address_.kind == NetworkAddress::Kind::Rfc2217; }
    // Decodes what the socket has received into the data buffer, answering the server's
    // negotiation and reporting its line state.
    void takeReceived();
    // Pulls bytes the system holds without waiting.
    void takeWaitingBytes();
    void send(const std::string& bytes);
    void onSocketError();
    // Tells the note once the window is idle again: the operation that reopened the port writes
    // its own status line, which would hide a note given at once.
    void tellNote();

    QTcpSocket socket_;
    NetworkAddress address_;
    telnet::TelnetCodec codec_{telnet::clientPolicy()};
    std::string received_;               // data bytes not taken yet
    std::optional<PortConfig> lastLine_; // the line asked for at the last open, for the raw note
    std::string openError_;
    std::string note_;
    QTimer noteTimer_;
    bool open_ = false;
    bool lost_ = false;
};

} // namespace zw
