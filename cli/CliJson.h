#pragma once

#include "panel/JsonText.h"

namespace zw {
struct Context;
}

namespace zw::cli {

// The connected device as JSON members: address, identification, serial number.
JsonObject deviceJson(const Context& context);
// The parameter set the mirror holds, as a parameter file keeps it: the device's own output format
// (COF), its address (ADR), then every field, numbers as numbers.
std::string parameterSetJson(const Context& context);

} // namespace zw::cli
