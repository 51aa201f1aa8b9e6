/*
 * Serves Modbus TCP over Qt sockets. accept moves each socket under the server and attaches a
 * ModbusConnection as the socket's child, so each connection is deleted with its socket. A
 * connection buffers the bytes it receives and answers each complete frame through answerRequest.
 * Command requests go to the poller and are answered from its callback. Each socket's
 * last-activity property lets accept evict the longest-idle client when the limit is reached.
 */
#include "gateway/ModbusServer.h"

#include "gateway/GatewayServices.h"
#include "gateway/ModbusRequest.h"

#include <algorithm>

#include <QDateTime>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace zw::gateway {

namespace {

constexpr int IdleLimitMs = 60000;
constexpr int MaxClients = 256;
// A client that keeps more than this unanswered is not reading its answers.
constexpr qint64 MaxPendingOutput = 64 * 1024;
// This is the dynamic property on each socket holding the time of its last received data, in
// milliseconds since the epoch.
constexpr const char* LastActivity = "lastActivity";

// One client: its received bytes, its idle timer, the requests waiting for a command.
class ModbusConnection : public QObject {
public:
    ModbusConnection(QTcpSocket* socket, const GatewayOptions& options, BusPoller& poller)
        : QObject(socket), socket_(socket), options_(options), poller_(poller)
    {
        idle_.setSingleShot(true);
        touch();
        // A minute without data aborts the socket; every read restarts the timer through touch.
        connect(&idle_, &QTimer::timeout, socket_, &QTcpSocket::abort);
        connect(socket_, &QTcpSocket::readyRead, this, &ModbusConnection::take);
        // The socket deletes itself after disconnecting and takes this connection, its child, with
        // it.
        connect(socket_, &QTcpSocket::disconnected, socket_, &QObject::deleteLater);
    }

private:
    // The server finds the client idle longest by this mark.
    void touch()
    {
        idle_.start(IdleLimitMs);
        socket_->setProperty(LastActivity, QDateTime::currentMSecsSinceEpoch());
    }

    void take()
    {
        touch();
        received_ += socket_->readAll().toStdString();
        ModbusFrame frame;
        for (;;) {
            switch (takeFrame(received_, frame)) {
            case FrameStatus::Incomplete: return;
            case FrameStatus::Broken: return socket_->abort();
            case FrameStatus::Complete: answer(frame); break;
            }
            // This is checked after each answer, so a client that sends requests without reading
            // is dropped before its output grows without bound.
            if (socket_->bytesToWrite() > MaxPendingOutput) return socket_->abort();
        }
    }

    void answer(const ModbusFrame& frame)
    {
        const ModbusAnswer a = answerRequest(
            frame, [this](int unit) { return poller_.device(unit); }, poller_.nowMs(),
            options_.allowCommands);
        if (!a.command) return send(a.response);
        // The command can finish after the client has gone; the guarded pointer is then null and
        // the reply is dropped.
        QPointer<QTcpSocket> socket = socket_;
        poller_.command(frame.unit, *a.command, [socket, frame](const std::string& error) {
            if (socket) {
                const std::string reply = commandDone(frame, error.empty());
                socket->write(reply.data(), static_cast<qint64>(reply.size()));
            }
        });
    }

    void send(const std::string& bytes) { socket_->write(bytes.data(), static_cast<qint64>(bytes.size())); }

    QTcpSocket* socket_;
    // This refers to the server's own copy of the options, which outlives the connections hanging
    // off the server's sockets.
    const GatewayOptions& options_;
    BusPoller& poller_;
    std::string received_;
    QTimer idle_;
};

} // namespace

ModbusServer::ModbusServer(const GatewayOptions& options, BusPoller& poller)
    : options_(options), poller_(poller)
{
    connect(&server_, &QTcpServer::newConnection, this, &ModbusServer::accept);
}

bool ModbusServer::listen()
{
    const QHostAddress address(QString::fromStdString(options_.modbus->host));
    if (address.isNull() || !server_.listen(address, static_cast<quint16>(options_.modbus->port))) {
        logLine("Modbus TCP: cannot listen on " + options_.modbus->host + ":" +
                std::to_string(options_.modbus->port) + ": " +
                (address.isNull() ? std::string("not an address") : server_.errorString().toStdString()));
        return false;
    }
    // The port actually bound is logged, so a configured port 0 shows the port the system chose.
    logLine("Modbus TCP on " + options_.modbus->host + ":" + std::to_string(server_.serverPort()));
    return true;
}

void ModbusServer::accept()
{
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        // Only sockets already moved under this object are counted as clients.
        const QList<QTcpSocket*> clients = findChildren<QTcpSocket*>(Qt::FindDirectChildrenOnly);
        if (clients.size() >= MaxClients) {
            // The one idle longest makes room: a crowd of silent clients cannot lock the others out.
            QTcpSocket* oldest = *std::min_element(clients.begin(), clients.end(), [](auto* a, auto* b) {
                return a->property(LastActivity).toLongLong() < b->property(LastActivity).toLongLong();
            });
            oldest->abort();
        }
        socket->setParent(this);
        new ModbusConnection(socket, options_, poller_);
    }
}

} // namespace zw::gateway
