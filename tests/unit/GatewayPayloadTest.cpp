// What the gateway publishes and serves for a device: the state JSON, the topics, the discovery
// configuration and the Modbus input registers, from one device record.

#include "gateway/GatewayJson.h"
#include "gateway/ModbusRegisters.h"
#include "measure/MeasDisplay.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>

using namespace zw;
using namespace zw::gateway;

namespace {

// A connected, online record at address 3 with serial 12345 and a stable value, leaving raw,
// status and error to the case. With dpt 2 and enu 2 the expected texts show 1234 as 12.34 in kg.
GatewayDevice scale(int raw, int status, int error = 0)
{
    GatewayDevice d;
    d.address = 3;
    d.serial = 12345;
    d.version = 73;
    d.dpt = 2;
    d.enu = 2;
    d.nov = 6000;
    d.connected = d.online = d.hasValue = true;
    d.raw = raw;
    d.status = status;
    d.error = error;
    d.stable = true;
    d.valueAtMs = 1000;
    d.valueAtUnixMs = 1767225600123; // 2026-01-01T00:00:00.123Z
    // 70000 does not fit into 16 bits, which the count register check below relies on.
    d.valueCount = 70000;
    return d;
}

constexpr int Unit = StatusBit::UnitValid;
constexpr int Gross = StatusBit::Gross;
constexpr int Error = StatusBit::DeviceError;

} // namespace

TEST(GatewayState, ValueDisplayUnitModeAndFlagsFollowTheStatus)
{
    struct Case {
        GatewayDevice device;
        const char* expected; // the payload up to "time"
    };
    // Each expected text is searched as a substring, so a case pins only the fields it is about;
    // the time field follows these and is checked after the loop.
    const Case cases[] = {
        {scale(1234, Unit),
         R"({"address":3,"serial":"12345","value":12.34,"display":"   12.34","unit":"kg","mode":"net","stable":true,"overload":false,"underload":false,"error":0,)"},
        {scale(-5, Unit | Gross),
         R"({"address":3,"serial":"12345","value":-0.05,"display":"   -0.05","unit":"kg","mode":"gross",)"},
        // A counting scale shows counts, without decimals.
        {scale(42, Unit | StatusBit::CountingScale),
         R"({"address":3,"serial":"12345","value":42,"display":"      42","unit":"pcs",)"},
        // No unit without the status's unit flag.
        {scale(100, 0), R"({"address":3,"serial":"12345","value":1.00,"display":"    1.00","unit":"",)"},
        // Out of range: the display shows dashes and there is no value; the error says which way.
        {scale(700000, Unit | StatusBit::Dashes | Error, 36),
         R"({"address":3,"serial":"12345","value":null,"display":"   -  -  -  -  -  -  -  -  -  ","unit":"kg","mode":"net","stable":true,"overload":true,"underload":false,"error":36,)"},
        {scale(-700000, Unit | StatusBit::Dashes | Error, 66),
         R"("overload":false,"underload":true,"error":66,)"},
        // An error number without the status's error flag is an old one.
        {scale(0, Unit, 36), R"("overload":false,"underload":false,"error":36,)"},
    };
    for (const Case& c : cases) {
        const std::string json = statePayload(c.device);
        EXPECT_NE(json.find(c.expected), std::string::npos) << json;
        EXPECT_EQ(json.back(), '}');
    }
    // The time field carries the milliseconds of valueAtUnixMs, .123 here.
    const std::string json = statePayload(scale(1, Unit));
    EXPECT_NE(json.find(R"("time":"2026-01-01T)"), std::string::npos) << json;
    EXPECT_NE(json.find(R"(.123)"), std::string::npos) << json;
}

TEST(GatewayTopics, DevicesByTheirSerialNumberTheGatewayByItsHost)
{
    // Devices are addressed by serial under the prefix, and the gateway by its host under
    // prefix/gateway.
    const Topics t{"plant/hall2", "weigh-pc"};
    const GatewayDevice d = scale(0, 0);
    EXPECT_EQ(t.device(d, "state"), "plant/hall2/12345/state");
    EXPECT_EQ(t.device(d, "command/result"), "plant/hall2/12345/command/result");
    EXPECT_EQ(t.gateway("availability"), "plant/hall2/gateway/weigh-pc/availability");
    EXPECT_EQ(t.commandFilter(), "plant/hall2/+/command");

    // Only prefix/serial/command yields a serial. A result topic, the gateway's topic, an empty or
    // zero serial, or another prefix yields nullopt.
    const std::pair<const char*, std::optional<int>> commandTopics[] = {
        {"plant/hall2/12345/command", 12345},          {"plant/hall2/12345/command/result", std::nullopt},
        {"plant/hall2/gateway/command", std::nullopt}, {"plant/hall2//command", std::nullopt},
        {"plant/hall3/12345/command", std::nullopt},   {"plant/hall2/0/command", std::nullopt},
    };
    for (const auto& [topic, serial] : commandTopics) EXPECT_EQ(t.commandSerial(topic), serial) << topic;
}

TEST(GatewayDiscovery, SensorWithUnitMeasurementClassAndTheDevice)
{
    const Topics t{"zw3185", "pc"};
    // Sent at connect, before any value: the unit is the device's setting.
    const std::string json = discoveryPayload(t, scale(0, 0));
    EXPECT_EQ(t.discovery(scale(0, Unit)), "homeassistant/sensor/zw3185_12345/weight/config");
    for (const char* part :
         {R"("state_topic":"zw3185/12345/state")", R"("unit_of_measurement":"kg")",
          R"("device_class":"weight")", R"("state_class":"measurement")", R"("serial_number":"12345")",
          R"("sw_version":"P73")", R"({"topic":"zw3185/gateway/pc/availability"})",
          R"("unique_id":"zw3185_12345_weight")"})
        EXPECT_NE(json.find(part), std::string::npos) << part << " in " << json;
}

TEST(GatewayCommands, WordsAndResults)
{
    // Words match only in lower case after surrounding blanks and newline are trimmed; "TARE" and
    // "tare;TDD1" are refused.
    EXPECT_EQ(commandNamed("tare"), ScaleCommand::Tare);
    EXPECT_EQ(commandNamed(" net\n"), ScaleCommand::Net);
    EXPECT_EQ(commandNamed("TARE"), std::nullopt);
    EXPECT_EQ(commandNamed("tare;TDD1"), std::nullopt);
    EXPECT_EQ(commandResultPayload("tare", ""), R"({"command":"tare","ok":true})");
    EXPECT_EQ(commandResultPayload("zero", "device 3 is offline"),
              R"({"command":"zero","ok":false,"error":"device 3 is offline"})");
    // The quote in the command name is escaped in the JSON.
    EXPECT_EQ(commandResultPayload("\"x", "unknown"), R"({"command":"\"x","ok":false,"error":"unknown"})");
}

TEST(GatewayRegisters, ValueAsFloatAndDigitsWithStatusAgeAndCount)
{
    // raw -1234 with two decimals is -12.34. Registers 0 and 1 carry it as a float, high word
    // first; registers 2 and 3 carry the raw value as a 32-bit integer, high word first.
    GatewayDevice d = scale(-1234, Unit | Error, 65);
    d.stable = false;
    const InputRegisters r = inputRegisters(d, 1000 + 2345);
    const std::uint32_t floatBits = (std::uint32_t(r[0]) << 16) | r[1];
    EXPECT_FLOAT_EQ(std::bit_cast<float>(floatBits), -12.34f);
    EXPECT_EQ(static_cast<std::int32_t>((std::uint32_t(r[2]) << 16) | r[3]), -1234);
    EXPECT_EQ(r[Register::Decimals], 2);
    EXPECT_EQ(r[Register::Unit], 2);
    EXPECT_EQ(r[Register::Status],
              StatusFlag::Net | StatusFlag::Overload | StatusFlag::DeviceError | StatusFlag::Online);
    // 2345 ms since valueAtMs is counted in tenths of a second, giving 234.
    EXPECT_EQ(r[Register::Age], 234);
    // Only the low 16 bits of 70000 remain: 70000 - 65536 = 4464.
    EXPECT_EQ(r[Register::Count], 70000 - 65536);
    EXPECT_EQ(r[Register::Error], 65);

    // An old value's age stops at the register's end; a device never heard has no value at all.
    EXPECT_EQ(inputRegisters(d, 1000 + 10'000'000)[Register::Age], 65535);
    // A default record still gives enu in the unit register, while the value words, status, age
    // and count stay 0.
    GatewayDevice silent;
    silent.enu = 4;
    const InputRegisters none = inputRegisters(silent, 5000);
    EXPECT_EQ(none[Register::Unit], 4);
    for (int i : {0, 1, 2, 3, Register::Status, Register::Age, Register::Count}) EXPECT_EQ(none[i], 0) << i;
}
