/*
 * Collects every MQTT message under one topic filter from a test broker on the loopback address,
 * and publishes on demand. The constructor hands this object to libmosquitto as user data for the
 * two static callbacks. It connects, and only then starts the library's network thread. onConnect
 * subscribes after each successful connect, and onMessage stores a time-stamped copy under the
 * mutex and wakes every waiter. messages, count and waitFor read that same list under the mutex
 * from the test's thread.
 */
#include "e2e/support/MqttWatcher.h"

#include <mosquitto.h>

#include <stdexcept>

namespace zw::e2e {

MqttWatcher::MqttWatcher(int port, const std::string& filter) : filter_(filter)
{
    mosquitto_lib_init();
    mosq_ = mosquitto_new(nullptr, true, this);
    mosquitto_connect_callback_set(mosq_, &MqttWatcher::onConnect);
    mosquitto_message_callback_set(mosq_, &MqttWatcher::onMessage);
    // One second between reconnect tries with no growing back-off, so after a broker restart the
    // watcher is back within about a second.
    mosquitto_reconnect_delay_set(mosq_, 1, 1, false);
    if (mosquitto_connect(mosq_, "127.0.0.1", port, 30) != MOSQ_ERR_SUCCESS ||
        mosquitto_loop_start(mosq_) != MOSQ_ERR_SUCCESS)
        throw std::runtime_error("cannot connect to the test broker");
}

MqttWatcher::~MqttWatcher()
{
    mosquitto_disconnect(mosq_);
    mosquitto_loop_stop(mosq_, true);
    mosquitto_destroy(mosq_);
}

void MqttWatcher::onConnect(mosquitto* mosq, void* self, int rc)
{
    if (rc == 0) mosquitto_subscribe(mosq, nullptr, static_cast<MqttWatcher*>(self)->filter_.c_str(), 1);
}

void MqttWatcher::onMessage(mosquitto*, void* self, const mosquitto_message* m)
{
    auto* watcher = static_cast<MqttWatcher*>(self);
    // The payload is copied by its given length, and both clocks are read before the lock is
    // taken.
    MqttMessage message{
        m->topic, std::string(static_cast<const char*>(m->payload), static_cast<std::size_t>(m->payloadlen)),
        m->retain, std::chrono::steady_clock::now(), std::chrono::system_clock::now()};
    std::lock_guard lock(watcher->mutex_);
    watcher->messages_.push_back(std::move(message));
    watcher->changed_.notify_all();
}

void MqttWatcher::publish(const std::string& topic, const std::string& payload)
{
    mosquitto_publish(mosq_, nullptr, topic.c_str(), static_cast<int>(payload.size()), payload.data(), 1,
                      false);
}

std::vector<MqttMessage> MqttWatcher::messages() const
{
    std::lock_guard lock(mutex_);
    return messages_;
}

std::size_t MqttWatcher::count() const
{
    std::lock_guard lock(mutex_);
    return messages_.size();
}

MqttMessage MqttWatcher::waitFor(const std::string& topic, const std::string& text, std::size_t from,
                                 int ms) const
{
    std::unique_lock lock(mutex_);
    MqttMessage found;
    // The predicate is checked before any wait, so a match already stored returns at once. With
    // from 3 and five messages, only indices 3 and 4 are searched.
    changed_.wait_for(lock, std::chrono::milliseconds(ms), [&] {
        for (std::size_t i = from; i < messages_.size(); ++i)
            if (messages_[i].topic == topic && messages_[i].payload.find(text) != std::string::npos) {
                found = messages_[i];
                return true;
            }
        return false;
    });
    return found;
}

} // namespace zw::e2e
