/*
 * Turns the bus poller's events into MQTT messages and broker commands into poller commands. The
 * constructor takes over the client's four callbacks, so connects, acknowledgements and incoming
 * commands all land here. State publishing keeps one Slot per bus address, holding the id of an
 * unacknowledged state message and a flag for a value not sent yet. A timer publishes the gateway
 * status every 10 s until finish stops it.
 */
#include "gateway/MqttPublisher.h"

#include "panel/TimeStamp.h"

namespace zw::gateway {

namespace {
constexpr int StatusEveryMs = 10000;
constexpr int FinishWaitMs = 2000;
} // namespace

MqttPublisher::MqttPublisher(const GatewayOptions& options, Topics topics, BusPoller& poller,
                             MqttClient& client)
    : options_(options), topics_(std::move(topics)), poller_(poller), client_(client)
{
    // Each lambda captures this, so the publisher must outlive any call the client makes to them.
    client_.connected = [this] { onConnected(); };
    client_.disconnected = [this] { onDisconnected(); };
    client_.published = [this](int mid) { onPublished(mid); };
    client_.message = [this](const std::string& topic, const std::string& payload) {
        onMessage(topic, payload);
    };
    statusTimer_.setInterval(StatusEveryMs);
    connect(&statusTimer_, &QTimer::timeout, this, &MqttPublisher::sendStatus);
    statusTimer_.start();
    sinceStatus_.start();
}

void MqttPublisher::onConnected()
{
    client_.publish(topics_.gateway("availability"), "online", 1, true);
    client_.subscribe(topics_.commandFilter(), 1);
    for (const GatewayDevice& d : poller_.devices()) {
        // A device is left out only when it is neither connected nor known by a serial number.
        if (!d.connected && d.serial == 0) continue;
        if (options_.haDiscovery) sendDiscovery(d);
        sendAvailability(d);
        // Goes through valueTaken, so subscribers get the current value without waiting for the
        // next poll.
        if (d.hasValue) valueTaken(d);
    }
}

void MqttPublisher::onDisconnected()
{
    // What was on its way may be lost with the connection: the latest value goes again.
    for (auto& [address, slot] : slots_)
        if (slot.inFlight) slot.inFlight.reset(), slot.newer = true;
}

void MqttPublisher::valueTaken(const GatewayDevice& d)
{
    Slot& slot = slots_[d.address];
    slot.newer = true;
    // With a message in flight the value only waits, and onPublished sends it on the
    // acknowledgement.
    if (!slot.inFlight) sendState(d);
}

void MqttPublisher::sendState(const GatewayDevice& d)
{
    Slot& slot = slots_[d.address];
    if (!slot.newer || slot.inFlight) return;
    // Nothing comes back while the client is not connected, so newer stays set and the value goes
    // with the next valueTaken or connect.
    if (const auto mid = client_.publish(topics_.device(d, "state"), statePayload(d), options_.qos, false)) {
        slot.inFlight = *mid;
        slot.newer = false;
    }
}

void MqttPublisher::onPublished(int mid)
{
    for (auto& [address, slot] : slots_) {
        // Example: a state goes out as mid 7, and two more values only set newer. The ack for 7
        // then sends one state carrying the latest value. Ids of other messages match no slot.
        if (slot.inFlight != mid) continue;
        slot.inFlight.reset();
        if (const GatewayDevice* d = poller_.device(address); d && slot.newer) sendState(*d);
        return;
    }
}

void MqttPublisher::availabilityChanged(const GatewayDevice& d)
{
    if (d.serial != 0) sendAvailability(d);
}

void MqttPublisher::sendAvailability(const GatewayDevice& d)
{
    client_.publish(topics_.device(d, "availability"), std::string(availabilityPayload(d.online)), 1, true);
}

void MqttPublisher::deviceConnected(const GatewayDevice& d)
{
    if (options_.haDiscovery) sendDiscovery(d);
}

void MqttPublisher::sendDiscovery(const GatewayDevice& d)
{
    client_.publish(topics_.discovery(d), discoveryPayload(topics_, d), 1, true);
}

void MqttPublisher::sendStatus()
{
    const std::uint64_t values = poller_.valuesTaken();
    const double seconds = sinceStatus_.restart() / 1000.0;
    GatewayStatus status;
    // Example: 1500 values over 10.0 s since the last status gives 150 a second.
    status.valuesPerSecond = seconds > 0 ? (values - valuesAtStatus_) / seconds : 0;
    valuesAtStatus_ = values;
    status.missedAnswers = poller_.missedAnswers();
    status.brokerReconnects = client_.reconnects();
    for (const GatewayDevice& d : poller_.devices()) status.devicesOnline += d.online ? 1 : 0;
    status.devices = static_cast<int>(poller_.devices().size());
    status.unixMs = unixMsNow();
    client_.publish(topics_.gateway("status"), statusPayload(status), 0, false);
}

void MqttPublisher::onMessage(const std::string& topic, const std::string& payload)
{
    const auto serial = topics_.commandSerial(topic);
    // Several gateways share the broker: a serial number of none of this line's devices is another's.
    const GatewayDevice* d = serial ? poller_.deviceWithSerial(*serial) : nullptr;
    if (!d) return;
    const std::string resultTopic = topics_.device(*d, "command/result");
    const auto command = commandNamed(payload);
    // The reply names the recognized command, or echoes at most 40 characters of an unknown
    // payload.
    const std::string word = command ? std::string(commandName(*command)) : payload.substr(0, 40);
    auto reply = [this, resultTopic, word](const std::string& error) {
        client_.publish(resultTopic, commandResultPayload(word, error), 1, false);
    };
    if (!command) return reply("unknown command; known: zero, tare, gross, net");
    if (!options_.allowCommands)
        return reply("commands are not allowed (the gateway runs without --allow-commands)");
    // The reply closure holds copies of the topic and word, not references to these locals.
    poller_.command(d->address, *command, reply);
}

void MqttPublisher::finish()
{
    // Stopped first, so no status follows the offline messages.
    statusTimer_.stop();
    for (const GatewayDevice& d : poller_.devices()) {
        if (d.serial == 0) continue;
        client_.publish(topics_.device(d, "availability"), "offline", 1, true);
    }
    client_.publish(topics_.gateway("availability"), "offline", 1, true);
    // Gives the broker up to 2 s to acknowledge these retained QoS 1 messages before the
    // disconnect.
    client_.finish(FinishWaitMs);
}

} // namespace zw::gateway
