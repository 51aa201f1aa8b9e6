/*
 * Drives a libmosquitto client from the Qt event loop. Socket notifiers call the library's read
 * and write steps, and a one-second timer runs its keep-alive. A single-shot timer reconnects with
 * growing delays after lost() has dropped the notifiers. Message ids are reported through
 * published: QoS 1 and 2 on the broker's acknowledgement, QoS 0 once the library has nothing left
 * to write. finish stops the event-loop driving and flushes synchronously.
 */
#include "gateway/MqttClient.h"

#include "gateway/GatewayServices.h"

#include <QDeadlineTimer>

#include <mosquitto.h>

namespace zw::gateway {

namespace {
constexpr int KeepAliveSeconds = 30;
constexpr int FirstRetryMs = 1000;
constexpr int LastRetryMs = 30000;

// The library is initialised when the first client is built and cleaned up at program exit, once
// for all clients.
struct LibraryUse {
    LibraryUse() { mosquitto_lib_init(); }
    ~LibraryUse() { mosquitto_lib_cleanup(); }
};
} // namespace

MqttClient::MqttClient(MqttSettings settings) : settings_(std::move(settings))
{
    static LibraryUse library;
    // The session is clean, and this object is the user data that the static callbacks cast back
    // to.
    mosq_ = mosquitto_new(settings_.clientId.c_str(), true, this);
    mosquitto_int_option(mosq_, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V311);
    mosquitto_connect_callback_set(mosq_, &MqttClient::onConnect);
    mosquitto_disconnect_callback_set(mosq_, &MqttClient::onDisconnect);
    mosquitto_publish_callback_set(mosq_, &MqttClient::onPublish);
    mosquitto_message_callback_set(mosq_, &MqttClient::onMessage);
    misc_.setInterval(1000);
    connect(&misc_, &QTimer::timeout, this, [this] {
        if (mosquitto_socket(mosq_) < 0) return;
        if (mosquitto_loop_misc(mosq_) != MOSQ_ERR_SUCCESS) return lost("keep-alive failed");
        updateWriteWatch();
    });
    retry_.setSingleShot(true);
    connect(&retry_, &QTimer::timeout, this, &MqttClient::connectNow);
}

MqttClient::~MqttClient()
{
    readNotifier_.reset();
    writeNotifier_.reset();
    mosquitto_destroy(mosq_);
}

bool MqttClient::start()
{
    if (!settings_.user.empty())
        mosquitto_username_pw_set(mosq_, settings_.user.c_str(), settings_.password.c_str());
    if (!settings_.caFile.empty()) {
        const int rc = mosquitto_tls_set(mosq_, settings_.caFile.c_str(), nullptr, nullptr, nullptr, nullptr);
        if (rc != MOSQ_ERR_SUCCESS) {
            logLine("MQTT: cannot use the CA file " + settings_.caFile + ": " + mosquitto_strerror(rc));
            return false;
        }
    }
    // The last will is sent at QoS 1 and retained.
    if (!settings_.willTopic.empty())
        mosquitto_will_set(mosq_, settings_.willTopic.c_str(), static_cast<int>(settings_.willPayload.size()),
                           settings_.willPayload.data(), 1, true);
    misc_.start();
    connectNow();
    return true;
}

void MqttClient::connectNow()
{
    if (finishing_) return;
    // The first attempt stores host and port in the library, later ones reuse them.
    const int rc =
        tried_ ? mosquitto_reconnect_async(mosq_)
               : mosquitto_connect_async(mosq_, settings_.host.c_str(), settings_.port, KeepAliveSeconds);
    tried_ = true;
    if (rc != MOSQ_ERR_SUCCESS) return lost(std::string("cannot connect: ") + mosquitto_strerror(rc));
    watchSocket();
}

void MqttClient::watchSocket()
{
    // The old notifiers are dropped first, since a new connection attempt can bring a new socket
    // descriptor.
    readNotifier_.reset();
    writeNotifier_.reset();
    const int fd = mosquitto_socket(mosq_);
    if (fd < 0) return;
    readNotifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(readNotifier_.get(), &QSocketNotifier::activated, this, &MqttClient::readReady);
    writeNotifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Write);
    connect(writeNotifier_.get(), &QSocketNotifier::activated, this, &MqttClient::writeReady);
    updateWriteWatch();
}

void MqttClient::updateWriteWatch()
{
    // Left enabled on an idle writable socket, the write notifier would fire continuously, so it
    // is on only while the library has data queued.
    if (writeNotifier_) writeNotifier_->setEnabled(mosquitto_want_write(mosq_));
}

void MqttClient::settle()
{
    settleQueued_ = false;
    // A QoS 0 message is done once the library has handed it to the socket.
    if (unsent_.empty() || mosquitto_want_write(mosq_)) return;
    // The set is moved out before the callbacks run, so a publish made from one of them starts a
    // fresh set; clear leaves the moved-from set empty.
    const std::set<int> done = std::move(unsent_);
    unsent_.clear();
    for (int mid : done)
        if (published) published(mid);
}

void MqttClient::readReady()
{
    const int rc = mosquitto_loop_read(mosq_, 1);
    if (rc != MOSQ_ERR_SUCCESS) return lost(mosquitto_strerror(rc));
    updateWriteWatch();
}

void MqttClient::writeReady()
{
    const int rc = mosquitto_loop_write(mosq_, 1);
    if (rc != MOSQ_ERR_SUCCESS) return lost(mosquitto_strerror(rc));
    updateWriteWatch();
    settle();
}

void MqttClient::lost(const std::string& why)
{
    readNotifier_.reset();
    writeNotifier_.reset();
    const bool was = connected_;
    connected_ = false;
    // Messages in flight are forgotten, and their ids are never reported as published.
    awaitingAck_.clear();
    unsent_.clear();
    if (was) {
        logLine("MQTT: connection to " + settings_.host + ":" + std::to_string(settings_.port) +
                " lost: " + why);
        if (disconnected) disconnected();
    }
    // A pending retry is kept as it is, so a second report of the same loss neither postpones it
    // nor doubles the delay again.
    if (finishing_ || retry_.isActive()) return;
    retry_.start(backoffMs_);
    // After a connection, the delays run 1000, 2000, 4000, 8000, 16000 ms, then 30000 ms from then
    // on.
    backoffMs_ = std::min(backoffMs_ * 2, LastRetryMs);
}

void MqttClient::onConnect(mosquitto*, void* self, int rc)
{
    auto* client = static_cast<MqttClient*>(self);
    if (rc != 0) {
        logLine(std::string("MQTT: the broker refused the connection: ") + mosquitto_connack_string(rc));
        mosquitto_disconnect(client->mosq_);
        return;
    }
    if (client->connectedOnce_) {
        ++client->reconnects_;
        logLine("MQTT: connected again");
    } else {
        logLine("MQTT: connected to " + client->settings_.host + ":" +
                std::to_string(client->settings_.port));
    }
    client->connectedOnce_ = true;
    client->connected_ = true;
    // A successful connect resets the backoff, so the next loss retries after one second again.
    client->backoffMs_ = FirstRetryMs;
    if (client->connected) client->connected();
    client->updateWriteWatch();
}

void MqttClient::onDisconnect(mosquitto*, void* self, int)
{
    auto* client = static_cast<MqttClient*>(self);
    if (client->finishing_) return;
    // Called from inside a loop call: the socket is dropped once that call has returned.
    QMetaObject::invokeMethod(
        client, [client] { client->lost("disconnected"); }, Qt::QueuedConnection);
}

void MqttClient::onPublish(mosquitto*, void* self, int mid)
{
    auto* client = static_cast<MqttClient*>(self);
    // QoS 0 messages are settled by settle(): this library version does not report them all.
    if (client->awaitingAck_.erase(mid) == 0) return;
    if (client->published) client->published(mid);
}

void MqttClient::onMessage(mosquitto*, void* self, const mosquitto_message* m)
{
    auto* client = static_cast<MqttClient*>(self);
    if (client->message)
        client->message(m->topic, std::string(static_cast<const char*>(m->payload),
                                              static_cast<std::size_t>(m->payloadlen)));
}

std::optional<int> MqttClient::publish(const std::string& topic, const std::string& payload, int qos,
                                       bool retain)
{
    if (!connected_) return std::nullopt;
    int mid = 0;
    const int rc = mosquitto_publish(mosq_, &mid, topic.c_str(), static_cast<int>(payload.size()),
                                     payload.data(), qos, retain);
    if (rc != MOSQ_ERR_SUCCESS) return std::nullopt;
    if (qos > 0) {
        awaitingAck_.insert(mid);
    } else {
        unsent_.insert(mid);
        // The flag merges the queued settle calls, so many QoS 0 publishes in one event-loop turn
        // schedule only one.
        if (!settleQueued_) QMetaObject::invokeMethod(this, &MqttClient::settle, Qt::QueuedConnection);
        settleQueued_ = true;
    }
    updateWriteWatch();
    return mid;
}

void MqttClient::subscribe(const std::string& filter, int qos)
{
    if (!connected_) return;
    mosquitto_subscribe(mosq_, nullptr, filter.c_str(), qos);
    updateWriteWatch();
}

void MqttClient::finish(int waitMs)
{
    // This is set first so that connectNow, lost's retry and the disconnect handler do nothing
    // once finishing starts.
    finishing_ = true;
    retry_.stop();
    misc_.stop();
    readNotifier_.reset();
    writeNotifier_.reset();
    if (!connected_) return;
    // One deadline covers both phases: with waitMs 2000, if flushing takes 1500 ms the disconnect
    // has 500 ms left.
    const QDeadlineTimer deadline(waitMs);
    // The library's own loop sleeps in select() until the socket is ready or 50 ms have passed.
    while (!deadline.hasExpired() && (!awaitingAck_.empty() || mosquitto_want_write(mosq_)))
        if (mosquitto_loop(mosq_, 50, 1) != MOSQ_ERR_SUCCESS) break;
    // The disconnect is sent only once acknowledgements are in and nothing is queued, or when time
    // is up.
    mosquitto_disconnect(mosq_);
    while (!deadline.hasExpired() && mosquitto_want_write(mosq_))
        if (mosquitto_loop(mosq_, 50, 1) != MOSQ_ERR_SUCCESS) break;
    connected_ = false;
}

} // namespace zw::gateway
