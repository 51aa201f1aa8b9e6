#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace zw {

enum class Parity { None, Even };

struct PortConfig {
    // Path of the serial device ("/dev/ttyS0") or network address of a device server
    // ("rfc2217://host:port"); the simulated bus ignores it.
    std::string device;
    int baud = 9600;
    Parity parity = Parity::Even;
};

// What the port reports by itself, outside any request.
class PortEvents {
public:
    virtual ~PortEvents() = default;
    virtual void onBreak() = 0;     // line break received
    virtual void onLineError() = 0; // framing, parity or overrun error
    // The device vanished (adapter unplugged, other end closed). The port has closed itself; this
    // is reported once per loss.
    virtual void onLost(const std::string& reason) = 0;
    // Something the operator should know about the line that is no fault: a status-line note.
    virtual void onNote(const std::string& text) = 0;
};

// The serial port as the transport uses it. All calls run on the window thread and never block
// longer than waitForData allows.
class Port {
public:
    virtual ~Port() = default;

    // Opens with 8 data bits, 1 stop bit, no flow control. Success shows in Active().
    virtual void Open(const PortConfig& config) = 0;
    // Closes when open. The 300 ms pause after closing is the transport's (ClosePort).
    virtual void Close() = 0;
    virtual bool Active() const = 0;
    // Queues all bytes; true when every byte was accepted. Does not wait for the line.
    virtual bool WriteText(std::string_view text) = 0;
    // Takes one received byte if one is waiting; never blocks.
    virtual bool ReadChar(char& c) = 0;
    // Takes all bytes now waiting.
    virtual std::string ReadText() = 0;
    virtual int ReadBufUsed() = 0;
    // Discards every received byte not yet taken: answers to earlier requests.
    virtual void Purge() = 0;
    virtual void SetDTR(bool on) = 0;
    virtual void SetRTS(bool on) = 0;
    // Sleeps until new bytes arrive or ms have passed; bytes already waiting do not end the wait.
    // Received bytes reach the port's buffer only while it has control, so read loops call this
    // instead of spinning. With letWindowRun false no window messages are processed meanwhile (the
    // bus probe, which waits for more than the first bytes of an answer).
    virtual void waitForData(std::int64_t ms, bool letWindowRun = true) = 0;
    // The system's reason for the last failed Open, in plain words, without the device; empty when
    // none.
    virtual std::string openErrorText() const = 0;

    void setEvents(PortEvents* events) { events_ = events; }
    // Called on the window thread whenever received bytes reach the port's buffer, so that a reader
    // waiting for an answer can sleep until it comes.
    void setDataArrived(std::function<void()> onData) { dataArrived_ = std::move(onData); }

protected:
    void dataArrived()
    {
        if (dataArrived_) dataArrived_();
    }

    PortEvents* events_ = nullptr;

private:
    std::function<void()> dataArrived_;
};

} // namespace zw
