#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

struct mosquitto;
struct mosquitto_message;

namespace zw::e2e {

struct MqttMessage {
    std::string topic;
    std::string payload;
    bool retained = false;
    std::chrono::steady_clock::time_point at;
    std::chrono::system_clock::time_point wallAt; // to compare with other programs' time stamps
};

// A libmosquitto client on its own thread that keeps every message under a topic filter, and
// subscribes again whenever it reconnects (the broker restarted).
class MqttWatcher {
public:
    MqttWatcher(int port, const std::string& filter);
    ~MqttWatcher();
    MqttWatcher(const MqttWatcher&) = delete;
    MqttWatcher& operator=(const MqttWatcher&) = delete;

    void publish(const std::string& topic, const std::string& payload);
    std::vector<MqttMessage> messages() const;
    // Waits (up to ms) for a message on topic, after the first `from` messages, whose payload holds
    // text; the message, or an empty one with an empty topic.
    MqttMessage waitFor(const std::string& topic, const std::string& text, std::size_t from = 0,
                        int ms = 20000) const;
    std::size_t count() const;

private:
    static void onConnect(mosquitto*, void* self, int rc);
    static void onMessage(mosquitto*, void* self, const mosquitto_message* message);

    mosquitto* mosq_;
    std::string filter_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<MqttMessage> messages_;
};

} // namespace zw::e2e
