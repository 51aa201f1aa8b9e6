#pragma once

#include <string>
#include <string_view>

namespace zw {

// Why a serial device did not open, as far as the system tells.
enum class OpenFailure {
    NoRights, // the device is there, but the user may not read and write it
    InUse,    // another program holds it
    NoDevice,
    Other, // the system's own words say it
};

// The reason shown after the device's path when a port does not open. Missing rights come with the
// fix, since on Linux that is nearly always the same: serial devices belong to the group dialout.
std::string openFailureText(OpenFailure cause, std::string_view systemText);

} // namespace zw
