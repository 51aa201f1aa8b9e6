/*
 * Builds the MQTT topic names and the JSON payloads from a GatewayDevice or a GatewayStatus.
 * Device topics come from the prefix and the serial number, and the gateway's from the prefix and
 * the host. The discovery configuration points its state and availability topics back at them
 * through the same Topics object.
 */
#include "gateway/GatewayJson.h"

#include "link/Decimal.h"
#include "measure/MeasDisplay.h"
#include "panel/JsonText.h"
#include "panel/TimeStamp.h"
#include "params/NumberText.h"


namespace zw::gateway {

std::string Topics::device(const GatewayDevice& d, std::string_view leaf) const
{
    // With prefix "plant", serial 12345 and leaf "state" this gives "plant/12345/state".
    return prefix + "/" + std::to_string(d.serial) + "/" + std::string(leaf);
}

std::string Topics::gateway(std::string_view leaf) const
{
    return prefix + "/gateway/" + host + "/" + std::string(leaf);
}

std::optional<int> Topics::commandSerial(std::string_view topic) const
{
    const std::string head = prefix + "/";
    constexpr std::string_view Tail = "/command";
    // The topic must be longer than the prefix, its slash and "/command" together, so at least one
    // character is left for the serial: "plant/12345/command" leaves "12345".
    if (topic.size() <= head.size() + Tail.size() || topic.substr(0, head.size()) != head ||
        topic.substr(topic.size() - Tail.size()) != Tail)
        return std::nullopt;
    const auto serial = parseDecimal(topic.substr(head.size(), topic.size() - head.size() - Tail.size()));
    // Zero is refused as well, since a device has serial 0 until it was connected once.
    if (!serial || *serial <= 0) return std::nullopt;
    return *serial;
}

std::string Topics::discovery(const GatewayDevice& d) const
{
    // This root does not follow the topic prefix.
    return "homeassistant/sensor/zw3185_" + std::to_string(d.serial) + "/weight/config";
}

std::string statePayload(const GatewayDevice& d)
{
    JsonObject o;
    o.number("address", d.address).text("serial", std::to_string(d.serial));
    const std::string display = displayText(d);
    // The value as the display shows it; a dashed display has none to give (null), the text says
    // what the scale shows.
    o.raw("value", jsonNumber(display));
    o.text("display", display).text("unit", unitOf(d)).text("mode", isNet(d) ? "net" : "gross");
    o.boolean("stable", d.stable).boolean("overload", isOverload(d)).boolean("underload", isUnderload(d));
    o.number("error", d.error).text("time", isoTimeStamp(d.valueAtUnixMs));
    return o.str();
}

std::string statusPayload(const GatewayStatus& s)
{
    JsonObject o;
    o.raw("values_per_second", jsonNumber(fixedPointText(s.valuesPerSecond, 0, 1)));
    o.number("missed_answers", static_cast<long long>(s.missedAnswers));
    o.number("broker_reconnects", static_cast<long long>(s.brokerReconnects));
    o.number("devices_online", s.devicesOnline).number("devices", s.devices);
    o.text("time", isoTimeStamp(s.unixMs));
    return o.str();
}

std::string discoveryPayload(const Topics& t, const GatewayDevice& d)
{
    const std::string serial = std::to_string(d.serial);
    const std::string id = "zw3185_" + serial;
    JsonArray availability;
    // Both the gateway's and the device's availability topics are listed, and the mode "all" set
    // below asks for both.
    availability.add(JsonObject().text("topic", t.gateway("availability")).str());
    availability.add(JsonObject().text("topic", t.device(d, "availability")).str());
    JsonObject device;
    device.raw("identifiers", JsonArray().add(jsonString(id)).str());
    device.text("name", "ZW3185 " + serial).text("manufacturer", "ZW3185").text("model", "ZW3185");
    device.text("serial_number", serial).text("sw_version", "P" + std::to_string(d.version));
    JsonObject o;
    o.text("name", "Weight").text("unique_id", id + "_weight").text("object_id", id + "_weight");
    o.text("state_topic", t.device(d, "state")).text("value_template", "{{ value_json.value }}");
    // Announced at connect, before any value's status says whether a unit is shown: the device's
    // unit setting.
    const std::string unit(trimmed(unitText(StatusBit::UnitValid, d.enu)));
    // There is no unit field when the unit text is empty or "*", and the weight class is set only
    // for g and kg.
    if (!unit.empty() && unit != "*") o.text("unit_of_measurement", unit);
    if (unit == "g" || unit == "kg") o.text("device_class", "weight");
    // The precision is the device's display decimals, written as a bare number.
    o.text("state_class", "measurement").raw("suggested_display_precision", std::to_string(decimalsOf(d)));
    o.raw("availability", availability.str()).text("availability_mode", "all");
    o.text("json_attributes_topic", t.device(d, "state"));
    o.raw("device", device.str());
    return o.str();
}

std::string commandResultPayload(std::string_view command, std::string_view error)
{
    JsonObject o;
    // ok is true exactly when the error text is empty, and only a failure carries an error field.
    o.text("command", command).boolean("ok", error.empty());
    if (!error.empty()) o.text("error", error);
    return o.str();
}

} // namespace zw::gateway
