#pragma once

#include "gateway/GatewayDevice.h"
#include "gateway/ScaleCommand.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace zw::gateway {

// One Modbus TCP frame: the MBAP header's transaction and unit, and the PDU (function code and data).
struct ModbusFrame {
    std::uint16_t transaction = 0;
    std::uint8_t unit = 0;
    std::string pdu;
};

enum class FrameStatus {
    Incomplete, // more bytes are needed
    Complete,   // a frame was taken off the buffer
    Broken,     // no Modbus TCP: the protocol is not 0 or the length impossible; the stream cannot be
                // resynchronised and the connection is to be closed
};

// Takes the first frame off the front of a connection's received bytes.
FrameStatus takeFrame(std::string& buffer, ModbusFrame& frame);

namespace ModbusException {
inline constexpr std::uint8_t IllegalFunction = 0x01;
inline constexpr std::uint8_t IllegalAddress = 0x02;
inline constexpr std::uint8_t IllegalValue = 0x03;
inline constexpr std::uint8_t DeviceFailure = 0x04;
inline constexpr std::uint8_t TargetFailed = 0x0B; // gateway target device failed to respond
} // namespace ModbusException

// How a request is answered: at once, or after a scale command has run.
struct ModbusAnswer {
    std::string response;                // the whole frame to send; empty while command is to run
    std::optional<ScaleCommand> command; // run it, then send commandDone's frame
};

// The devices the gateway serves by unit identifier (bus address); nullptr for none on the bus.
using UnitLookup = std::function<const GatewayDevice*(int unit)>;

// Answers read coils (0x01: the momentary command coils, always 0), read input registers (0x04) and
// write single coil (0x05: on runs the coil's command, off does nothing). Coil writes are refused
// with exception 0x01 unless commands are allowed; a unit not on the bus gets 0x0B.
ModbusAnswer answerRequest(const ModbusFrame& request, const UnitLookup& units, std::int64_t nowMs,
                           bool allowCommands);

// The frame that ends a coil write once its command ran: the echo, or exception 0x04.
std::string commandDone(const ModbusFrame& request, bool ok);

} // namespace zw::gateway
