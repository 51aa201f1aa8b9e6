#include "link/QtNetworkPort.h"

#include "link/QtLoopWait.h"

#include <QThread>

namespace zw {

QtNetworkPort::QtNetworkPort(QObject* parent) : QObject(parent)
{
    connect(&socket_, &QTcpSocket::readyRead, this, &QtNetworkPort::takeReceived);
    connect(&socket_, &QTcpSocket::errorOccurred, this, &QtNetworkPort::onSocketError);
    connect(&socket_, &QTcpSocket::disconnected, this, &QtNetworkPort::onSocketError);
    noteTimer_.setSingleShot(true);
    noteTimer_.setInterval(100);
    connect(&noteTimer_, &QTimer::timeout, this, &QtNetworkPort::tellNote);
}

QtNetworkPort::~QtNetworkPort()
{
    Close();
}

bool QtNetworkPort::connectWithin(int ms)
{
    socket_.connectToHost(QString::fromStdString(address_.host), static_cast<quint16>(address_.port));
    // The window stays alive while a server that does not answer is waited for.
    if (socket_.state() != QAbstractSocket::ConnectedState &&
        socket_.state() != QAbstractSocket::UnconnectedState)
        waitForSignal(ms, &socket_, &QTcpSocket::connected, &QTcpSocket::errorOccurred);
    if (socket_.state() == QAbstractSocket::ConnectedState) return true;
    openError_ = socket_.state() == QAbstractSocket::UnconnectedState
                     ? socket_.errorString().toStdString()
                     : "no connection within " + std::to_string(ms / 1000) + " s";
    socket_.abort();
    return false;
}

void QtNetworkPort::Open(const PortConfig& config)
{
    Close();
    openError_.clear();
    lost_ = false;
    received_.clear();
    const auto address = parseNetworkAddress(config.device);
    if (!address) {
        openError_ = "no network address";
        return;
    }
    address_ = *address;
    if (!connectWithin(ConnectTimeoutMs)) return;
    // Commands are short and answered at once: never hold one back to fill a packet.
    socket_.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    open_ = true;
    setUpLine(config);
}

void QtNetworkPort::setUpLine(const PortConfig& config)
{
    const bool changed = lastLine_ && (lastLine_->baud != config.baud || lastLine_->parity != config.parity);
    lastLine_ = config;
    if (!rfc2217()) {
        if (changed) {
            note_ = "COM-Port " + config.device + ": the device server keeps its own baud rate and parity";
            noteTimer_.start();
        }
        return;
    }
    codec_ = telnet::TelnetCodec(telnet::clientPolicy());
    // The server takes these in order before any data: a bus scan's next rate is in place before
    // its first command.
    send(codec_.openingRequests() + telnet::setBaudRate(config.baud) + telnet::setDataSize8() +
         telnet::setParity(config.parity) + telnet::setStopSize1() +
         telnet::setControl(telnet::NoFlowControl));
}

void QtNetworkPort::Close()
{
    open_ = false;
    if (socket_.state() != QAbstractSocket::UnconnectedState) socket_.abort();
}

bool QtNetworkPort::Active() const
{
    return open_;
}

void QtNetworkPort::send(const std::string& bytes)
{
    socket_.write(bytes.data(), static_cast<qint64>(bytes.size()));
    // Hand the bytes to the system now: the transport's waits count from this moment.
    socket_.flush();
}

bool QtNetworkPort::WriteText(std::string_view text)
{
    if (!open_) return false;
    const std::string bytes = rfc2217() ? telnet::escapeData(text) : std::string(text);
    const qint64 written = socket_.write(bytes.data(), static_cast<qint64>(bytes.size()));
    socket_.flush();
    return written == static_cast<qint64>(bytes.size());
}

void QtNetworkPort::takeReceived()
{
    if (!open_) return;
    const QByteArray bytes = socket_.readAll();
    if (bytes.isEmpty()) return;
    if (!rfc2217()) {
        received_.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        dataArrived();
        return;
    }
    auto out = codec_.feed(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    received_ += out.data;
    if (!out.data.empty()) dataArrived();
    if (!out.reply.empty()) send(out.reply);
    for (const auto& sub : out.subnegotiations) {
        if (sub.option != telnet::ComPortOption || sub.data.size() < 2 ||
            static_cast<std::uint8_t>(sub.data[0]) != telnet::ServerOffset + telnet::NotifyLineState)
            continue;
        const auto state = telnet::lineStateOf(static_cast<std::uint8_t>(sub.data[1]));
        // Reported from the event loop, as a local port's line events are, not from inside a read.
        if (state.lineBreak)
            QTimer::singleShot(0, this, [this] {
                if (events_) events_->onBreak();
            });
        if (state.lineError)
            QTimer::singleShot(0, this, [this] {
                if (events_) events_->onLineError();
            });
    }
}

void QtNetworkPort::takeWaitingBytes()
{
    if (open_ && socket_.bytesAvailable() == 0) socket_.waitForReadyRead(0);
    takeReceived();
}

bool QtNetworkPort::ReadChar(char& c)
{
    takeWaitingBytes();
    if (!open_ || received_.empty()) return false;
    c = received_.front();
    received_.erase(0, 1);
    return true;
}

std::string QtNetworkPort::ReadText()
{
    takeWaitingBytes();
    if (!open_) return {};
    return std::exchange(received_, {});
}

int QtNetworkPort::ReadBufUsed()
{
    takeWaitingBytes();
    return open_ ? static_cast<int>(received_.size()) : 0;
}

void QtNetworkPort::Purge()
{
    // What the server sent so far still passes the decoder: a negotiation in it must be answered.
    takeWaitingBytes();
    received_.clear();
}

void QtNetworkPort::SetDTR(bool on)
{
    if (open_ && rfc2217()) send(telnet::setControl(on ? telnet::DtrOn : telnet::DtrOff));
}

void QtNetworkPort::SetRTS(bool on)
{
    if (open_ && rfc2217()) send(telnet::setControl(on ? telnet::RtsOn : telnet::RtsOff));
}

void QtNetworkPort::waitForData(std::int64_t ms, bool letWindowRun)
{
    if (ms <= 0) return;
    if (!letWindowRun && open_) {
        socket_.waitForReadyRead(static_cast<int>(ms));
        takeReceived();
        return;
    }
    waitForSignal(static_cast<int>(ms), &socket_, &QTcpSocket::readyRead, &QTcpSocket::disconnected);
}

std::string QtNetworkPort::openErrorText() const
{
    return openError_;
}

void QtNetworkPort::tellNote()
{
    // Inside a wait of some operation: look again later (the main loop is level 1).
    if (QThread::currentThread()->loopLevel() > 1) {
        noteTimer_.start();
        return;
    }
    if (events_) events_->onNote(std::exchange(note_, {}));
}

void QtNetworkPort::onSocketError()
{
    // Errors while connecting belong to Open; after a loss Qt may report the same end twice. A
    // connection still up has lost nothing: a wait for data that timed out is reported as an
    // error too.
    if (!open_ || socket_.state() == QAbstractSocket::ConnectedState) return;
    const std::string reason = address_.hostPort() + " (" + socket_.errorString().toStdString() + ")";
    Close();
    if (lost_) return;
    lost_ = true;
    if (events_) events_->onLost(reason);
}

} // namespace zw
