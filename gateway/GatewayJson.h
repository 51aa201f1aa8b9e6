#pragma once

#include "gateway/GatewayDevice.h"
#include "gateway/ScaleCommand.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zw::gateway {

// Topic names: a device's under its serial number, so that a scale keeps its topics when it moves
// to another line or address; the gateway's own under the host it runs on.
struct Topics {
    std::string prefix = "zw3185";
    std::string host;

    std::string device(const GatewayDevice& device, std::string_view leaf) const;
    std::string gateway(std::string_view leaf) const;
    // The command topics of every device, to subscribe to.
    std::string commandFilter() const { return prefix + "/+/command"; }
    // The serial number in a command topic; nothing when the topic is no device's command topic.
    std::optional<int> commandSerial(std::string_view topic) const;
    // Home Assistant's discovery topic of the device's weight sensor.
    std::string discovery(const GatewayDevice& device) const;
};

// The device's latest value: {"address":1,"serial":"12345","value":12.34,"display":"  12.34",...}.
std::string statePayload(const GatewayDevice& device);

inline std::string_view availabilityPayload(bool online)
{
    return online ? "online" : "offline";
}

// What the gateway reports about itself every few seconds.
struct GatewayStatus {
    double valuesPerSecond = 0;
    std::uint64_t missedAnswers = 0;
    std::uint64_t brokerReconnects = 0;
    int devicesOnline = 0;
    int devices = 0;
    std::int64_t unixMs = 0;
};
std::string statusPayload(const GatewayStatus& status);

// Home Assistant's discovery configuration of the weight sensor: unit, state class measurement, the
// device with serial number and version, the availability topics.
std::string discoveryPayload(const Topics& topics, const GatewayDevice& device);

// {"command":"tare","ok":true} or {"command":"tare","ok":false,"error":"..."}; an unknown command
// word is reported as it came.
std::string commandResultPayload(std::string_view command, std::string_view error);

} // namespace zw::gateway
