#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

struct mosquitto;
struct mosquitto_message;

namespace zw::gateway {

struct MqttSettings {
    std::string host;
    int port = 1883;
    std::string clientId;
    std::string user;
    std::string password;
    std::string caFile; // TLS with this CA when not empty
    std::string willTopic;
    std::string willPayload;
};

// libmosquitto on the Qt event loop: its socket is watched by socket notifiers and read and written
// with mosquitto_loop_read and mosquitto_loop_write, its keep-alive run by a timer, so the client
// needs no thread of its own and its callbacks run on the event loop's thread like everything else.
// A lost or refused connection is tried again after 1 s, then after twice the last wait, at most 30 s.
class MqttClient : public QObject {
    Q_OBJECT
public:
    explicit MqttClient(MqttSettings settings);
    ~MqttClient() override;

    // False (with a message) when the library refuses the settings (a CA file it cannot read).
    bool start();
    bool isConnected() const { return connected_; }
    // The message id, or nothing when not connected or refused by the library.
    std::optional<int> publish(const std::string& topic, const std::string& payload, int qos, bool retain);
    void subscribe(const std::string& filter, int qos);
    // Sends what is queued and disconnects, waiting at most waitMs for the broker's acknowledgements
    // of the messages published with QoS 1.
    void finish(int waitMs);
    std::uint64_t reconnects() const { return reconnects_; }

    std::function<void()> connected;
    std::function<void()> disconnected;
    std::function<void(int mid)> published;
    std::function<void(const std::string& topic, const std::string& payload)> message;

private:
    static void onConnect(mosquitto*, void* self, int rc);
    static void onDisconnect(mosquitto*, void* self, int rc);
    static void onPublish(mosquitto*, void* self, int mid);
    static void onMessage(mosquitto*, void* self, const mosquitto_message* message);

    void connectNow();
    void watchSocket();
    void updateWriteWatch();
    // A loop call failed or the broker went: drop the socket and try again later.
    void lost(const std::string& why);
    void readReady();
    void writeReady();
    // Reports the QoS 0 messages that have left once nothing is queued in the library any more.
    void settle();

    MqttSettings settings_;
    mosquitto* mosq_ = nullptr;
    std::unique_ptr<QSocketNotifier> readNotifier_;
    std::unique_ptr<QSocketNotifier> writeNotifier_;
    QTimer misc_;
    QTimer retry_;
    int backoffMs_ = 1000;
    bool connected_ = false;
    bool tried_ = false;
    bool connectedOnce_ = false;
    bool finishing_ = false;
    std::uint64_t reconnects_ = 0;
    std::set<int> awaitingAck_; // QoS 1 messages the broker has not acknowledged yet
    std::set<int> unsent_;      // QoS 0 messages maybe still queued in the library
    bool settleQueued_ = false;
};

} // namespace zw::gateway
