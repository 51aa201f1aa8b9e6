#pragma once

#include <optional>

#include <cstdint>
#include <string>

namespace zw::gateway {

// What the gateway knows of one device on the bus: read at connect, then brought up to date by every
// measured value. The MQTT payloads and the Modbus registers are made from this alone.
struct GatewayDevice {
    int address = 0;
    // Identification, read at connect; serial 0 until the device was connected once.
    int serial = 0;
    std::string idnText;
    int version = 0;
    // The scale's setup, read at connect: decimals, unit, nominal value, motion detection.
    int dpt = 0;
    int enu = 0;
    int nov = 0;
    int mdt = 0;
    int icr = 0;
    // The device's own output format, given back at the end; unknown when COF? went unanswered at
    // connect, and then nothing is given back.
    std::optional<int> savedCof;

    bool connected = false; // identified and switched to the polling format
    bool online = false;

    // The latest measured value.
    bool hasValue = false;
    int raw = 0;
    int status = 0;
    int error = 0;                  // the device error number (ERR?) while the status reports one, else 0
    bool stable = false;            // no motion beyond the device's motion detection setting
    std::int64_t valueAtMs = 0;     // steady clock of the gateway, for the age of the value
    std::int64_t valueAtUnixMs = 0; // wall clock, for the time stamp
    std::uint32_t valueCount = 0;   // values taken since start
};

// What the latest value says, as the payloads and registers report it.
bool isNet(const GatewayDevice& device);
// The device reports an error; the number is in error.
bool hasDeviceError(const GatewayDevice& device);
// Beyond the scale's range or the input's: the device's error numbers for too much or too little.
bool isOverload(const GatewayDevice& device);
bool isUnderload(const GatewayDevice& device);
// The value field shows dashes instead of a value.
bool isDashed(const GatewayDevice& device);
// Decimals of the value in display units: none on a counting scale or without a scaled display.
int decimalsOf(const GatewayDevice& device);
// The value in display units, and as the display shows it (8 wide).
double displayNumber(const GatewayDevice& device);
std::string displayText(const GatewayDevice& device);
// The unit as the display shows it, without its padding: "kg", "pcs", "" when the status has none.
std::string unitOf(const GatewayDevice& device);

} // namespace zw::gateway
