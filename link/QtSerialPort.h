#pragma once

#include "link/Port.h"

#include <QObject>
#include <QSerialPort>
#include <QTimer>

#include <array>

namespace zw {

// The serial port on QSerialPort, tolerant of pseudo-terminals (they refuse parity and DTR
// changes; neither is an open failure) and of vanishing devices (the first read, write or
// resource error closes the port and is reported once).
class QtSerialPort : public QObject, public Port {
    Q_OBJECT
public:
    explicit QtSerialPort(QObject* parent = nullptr);
    ~QtSerialPort() override;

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
    void onError(QSerialPort::SerialPortError error);
    // Qt no longer reports break, framing or parity conditions: read the kernel's counters.
    void pollLineCounters();
    bool readLineCounters(std::array<int, 4>& counters);
    // Pulls bytes the kernel holds into the port's buffer without waiting.
    void takeWaitingBytes();

    QSerialPort port_;
    QTimer counterTimer_;
    std::array<int, 4> counters_{}; // break, frame, parity, overrun
    std::string device_;            // as opened, for messages
    std::string openError_;
    bool lost_ = false;
};

} // namespace zw
