/*
 * Turns the Context's link, identification and parameter mirror into JSON: deviceJson returns an
 * object the caller can still extend, and parameterSetJson returns a finished string.
 */
#include "cli/CliJson.h"

#include "files/ParameterFile.h"
#include "panel/Context.h"

namespace zw::cli {

JsonObject deviceJson(const Context& c)
{
    JsonObject device;
    device.number("address", c.link.DeviceAddress)
        .text("identification", c.idn.IdnText)
        .number("serialNumber", c.idn.SerialNumber);
    return device;
}

std::string parameterSetJson(const Context& c)
{
    JsonObject set;
    if (c.link.SavedCOF)
        set.number("COF", *c.link.SavedCOF);
    else
        set.raw("COF", "null"); // unknown: the device did not say
    set.number("ADR", c.link.DeviceAddress);
    // Text values are quoted by jsonString; the others go in raw, so their text must already be
    // valid JSON.
    for (const KeyValue& v : parameterValues(c.par)) set.raw(v.key, v.text ? jsonString(v.value) : v.value);
    return set.str();
}

} // namespace zw::cli
