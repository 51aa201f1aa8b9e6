#pragma once

#include "gateway/BusPoller.h"
#include "gateway/GatewayJson.h"
#include "gateway/MqttClient.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <map>
#include <optional>

namespace zw::gateway {

// The broker side: each device's state, availability and command results, the gateway's own
// availability and status, Home Assistant discovery, commands taken from the command topics.
// A device has at most one state message on its way: a newer value replaces one not sent yet, so
// nothing piles up while the broker is slow or away, and the latest value goes out when it is back.
class MqttPublisher : public QObject {
    Q_OBJECT
public:
    MqttPublisher(const GatewayOptions& options, Topics topics, BusPoller& poller, MqttClient& client);

    void valueTaken(const GatewayDevice& device);
    void availabilityChanged(const GatewayDevice& device);
    void deviceConnected(const GatewayDevice& device);
    // Every device and the gateway offline, then the connection ends.
    void finish();

private:
    struct Slot {
        std::optional<int> inFlight; // the message id of the state on its way
        bool newer = false;          // a value not sent yet
    };

    void onConnected();
    void onDisconnected();
    void onPublished(int mid);
    void onMessage(const std::string& topic, const std::string& payload);
    void sendState(const GatewayDevice& device);
    void sendAvailability(const GatewayDevice& device);
    void sendDiscovery(const GatewayDevice& device);
    void sendStatus();

    GatewayOptions options_;
    Topics topics_;
    BusPoller& poller_;
    MqttClient& client_;
    std::map<int, Slot> slots_; // by bus address
    QTimer statusTimer_;
    QElapsedTimer sinceStatus_;
    std::uint64_t valuesAtStatus_ = 0;
};

} // namespace zw::gateway
