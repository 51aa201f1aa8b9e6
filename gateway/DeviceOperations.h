#pragma once

#include "gateway/GatewayDevice.h"
#include "gateway/ScaleCommand.h"
#include "link/Transport.h"

#include <optional>

namespace zw::gateway {

// The gateway's exchanges with one device beside the measured-value poll, on the command transport
// as the window makes them. The transport serves one device at a time; these address it first.

// Connects the device as the window does (identification, its own output format remembered, the
// polling format, the passwords) and reads what the payloads and the pauses need: decimals, unit,
// nominal value, motion detection, output rate. False when it does not connect.
bool connectDevice(Transport& com, GatewayDevice& device);

// The device error number (ERR?); nothing when no answer came.
std::optional<int> readDeviceError(Transport& com, const GatewayDevice& device);

// What the Measure page's buttons send, with their pauses. False when it could not be sent.
bool sendScaleCommand(Transport& com, const GatewayDevice& device, ScaleCommand command);

// Gives the device its own output format back, unstored: the gateway changed nothing else in it.
bool giveFormatBack(Transport& com, const GatewayDevice& device);

} // namespace zw::gateway
