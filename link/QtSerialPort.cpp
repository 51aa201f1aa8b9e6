#include "link/QtSerialPort.h"

#include "link/OpenFailure.h"
#include "link/QtLoopWait.h"

#include <QFileInfo>

#include <cerrno>

#include <linux/serial.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace zw {

namespace {

// Qt reports missing rights and a device another program holds alike; the device's own rights tell
// them apart.
OpenFailure openFailureOf(const QSerialPort& port, const std::string& device)
{
    switch (port.error()) {
    case QSerialPort::PermissionError:
        return ::access(device.c_str(), R_OK | W_OK) != 0 && errno == EACCES ? OpenFailure::NoRights
                                                                             : OpenFailure::InUse;
    case QSerialPort::DeviceNotFoundError: return OpenFailure::NoDevice;
    default: return OpenFailure::Other;
    }
}

// The device a path leads to: a symbolic link (/dev/serial/by-id/..., a link of one's own) and the
// device it names are one line, and Qt's lock file is named after the path it is given.
QString devicePathOf(const std::string& path)
{
    const QString given = QString::fromStdString(path);
    const QString canonical = QFileInfo(given).canonicalFilePath();
    return canonical.isEmpty() ? given : canonical;
}

} // namespace

QtSerialPort::QtSerialPort(QObject* parent) : QObject(parent)
{
    connect(&port_, &QSerialPort::errorOccurred, this, &QtSerialPort::onError);
    connect(&port_, &QSerialPort::readyRead, this, [this] { dataArrived(); });
    counterTimer_.setInterval(100);
    connect(&counterTimer_, &QTimer::timeout, this, &QtSerialPort::pollLineCounters);
}

QtSerialPort::~QtSerialPort()
{
    Close();
}

void QtSerialPort::Open(const PortConfig& config)
{
    Close();
    openError_.clear();
    lost_ = false;
    device_ = config.device;
    port_.setPortName(devicePathOf(config.device));
    if (!port_.open(QIODevice::ReadWrite)) {
        openError_ = openFailureText(openFailureOf(port_, device_), port_.errorString().toStdString());
        port_.clearError();
        return;
    }
    // The exclusive mode Qt sets on the line (TIOCEXCL) does not keep out root, and its lock file
    // only programs that look in the same lock directory. A lock on the device itself keeps out
    // every program that asks for one, whoever runs it and by whatever path it came: two programs
    // on one line would take each other's answers. It goes with the descriptor when the port closes.
    // A system without such locks is no reason to leave the line unused.
    if (::flock(static_cast<int>(port_.handle()), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        openError_ = openFailureText(OpenFailure::InUse, {});
        port_.close();
        return;
    }
    port_.setBaudRate(config.baud);
    port_.setDataBits(QSerialPort::Data8);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    // A pseudo-terminal keeps 8N1 whatever is asked: that is no reason to fail.
    if (!port_.setParity(config.parity == Parity::Even ? QSerialPort::EvenParity : QSerialPort::NoParity))
        port_.clearError();
    if (readLineCounters(counters_)) counterTimer_.start();
}

void QtSerialPort::Close()
{
    counterTimer_.stop();
    if (port_.isOpen()) port_.close();
}

bool QtSerialPort::Active() const
{
    return port_.isOpen();
}

bool QtSerialPort::WriteText(std::string_view text)
{
    if (!port_.isOpen()) return false;
    // Straight to the driver when nothing is queued before it: Qt's buffered write arms a write
    // notifier and wakes the event loop twice for every request, which the poll of the measured value
    // pays dozens of times a second. What the driver does not take at once, and any error, goes
    // Qt's way, which queues the rest and reports a lost device.
    std::size_t taken = 0;
    if (port_.bytesToWrite() == 0) {
        const ssize_t n = ::write(static_cast<int>(port_.handle()), text.data(), text.size());
        if (n > 0) taken = static_cast<std::size_t>(n);
    }
    if (taken == text.size()) return true;
    const auto rest = static_cast<qint64>(text.size() - taken);
    const qint64 written = port_.write(text.data() + taken, rest);
    // Hand the bytes to the driver now: the transport's waits count from this moment.
    port_.flush();
    return written == rest;
}

void QtSerialPort::takeWaitingBytes()
{
    if (port_.isOpen() && port_.bytesAvailable() == 0) port_.waitForReadyRead(0);
}

bool QtSerialPort::ReadChar(char& c)
{
    takeWaitingBytes();
    return port_.isOpen() && port_.getChar(&c);
}

std::string QtSerialPort::ReadText()
{
    takeWaitingBytes();
    if (!port_.isOpen()) return {};
    return port_.readAll().toStdString();
}

int QtSerialPort::ReadBufUsed()
{
    takeWaitingBytes();
    return port_.isOpen() ? static_cast<int>(port_.bytesAvailable()) : 0;
}

void QtSerialPort::Purge()
{
    if (!port_.isOpen()) return;
    // Only what came in is stale. A command still on its way out is one this program sent and
    // waited for; flushing the output would cut it off on the line, or, on a pseudo-terminal, take it
    // back from the other side before it was read there (a busy machine answers late enough for that).
    port_.clear(QSerialPort::Input);
    port_.readAll();
}

// Pseudo-terminals have no modem lines: a refused change is no fault.
void QtSerialPort::SetDTR(bool on)
{
    if (port_.isOpen() && !port_.setDataTerminalReady(on)) port_.clearError();
}

void QtSerialPort::SetRTS(bool on)
{
    if (port_.isOpen() && !port_.setRequestToSend(on)) port_.clearError();
}

void QtSerialPort::waitForData(std::int64_t ms, bool letWindowRun)
{
    if (ms <= 0) return;
    if (!letWindowRun && port_.isOpen()) {
        port_.waitForReadyRead(static_cast<int>(ms));
        return;
    }
    waitForSignal(static_cast<int>(ms), &port_, &QSerialPort::readyRead, &QSerialPort::aboutToClose);
}

std::string QtSerialPort::openErrorText() const
{
    return openError_;
}

void QtSerialPort::onError(QSerialPort::SerialPortError error)
{
    if (error != QSerialPort::ReadError && error != QSerialPort::WriteError &&
        error != QSerialPort::ResourceError)
        return;
    // Qt repeats these in a tight loop while the port stays open: close at the first one and
    // report the loss once.
    // A read error is how a hang-up shows (the read finds no more data); Qt then reports whatever
    // errno an earlier call left behind, which would only mislead.
    const std::string reason =
        device_ + " (" +
        (error == QSerialPort::ReadError ? "no more data: unplugged, or its other end closed"
                                         : port_.errorString().toStdString()) +
        ")";
    port_.clearError();
    Close();
    if (lost_) return;
    lost_ = true;
    if (events_) events_->onLost(reason);
}

bool QtSerialPort::readLineCounters(std::array<int, 4>& counters)
{
    serial_icounter_struct icount{};
    if (!port_.isOpen() || ::ioctl(static_cast<int>(port_.handle()), TIOCGICOUNT, &icount) != 0) return false;
    counters = {icount.brk, icount.frame, icount.parity, icount.overrun};
    return true;
}

void QtSerialPort::pollLineCounters()
{
    std::array<int, 4> now{};
    if (!readLineCounters(now)) {
        counterTimer_.stop();
        return;
    }
    const bool brk = now[0] != counters_[0];
    const bool lineError = now[1] != counters_[1] || now[2] != counters_[2] || now[3] != counters_[3];
    counters_ = now;
    if (!events_) return;
    if (brk) events_->onBreak();
    if (lineError) events_->onLineError();
}

} // namespace zw
