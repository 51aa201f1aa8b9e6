#pragma once

#include "gateway/BusPoller.h"
#include "gateway/GatewayOptions.h"

#include <QObject>
#include <QTcpServer>

namespace zw::gateway {

// Modbus TCP on Qt's sockets with the gateway's own request parser: unit identifier = bus address.
// Each client has its own buffer; a client that breaks the framing is disconnected, one that says
// nothing for a minute too, and at most MaxClients are served at once (the oldest idle one makes
// room), so no client can keep the others out. A coil write is answered once its command ran.
class ModbusServer : public QObject {
    Q_OBJECT
public:
    ModbusServer(const GatewayOptions& options, BusPoller& poller);
    // False (with a message) when the address cannot be listened on.
    bool listen();
    quint16 port() const { return server_.serverPort(); }

private:
    void accept();

    GatewayOptions options_;
    BusPoller& poller_;
    QTcpServer server_;
};

} // namespace zw::gateway
