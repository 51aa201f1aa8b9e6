/*
 * Turns why a serial device did not open into the reason shown to the operator.
 */
#include "link/OpenFailure.h"

namespace zw {

std::string openFailureText(OpenFailure cause, std::string_view systemText)
{
    switch (cause) {
    case OpenFailure::NoRights:
        return "permission denied.\nSerial ports belong to the group dialout: add your user to it with\n"
               "sudo adduser $USER dialout\nthen log out and in again.";
    case OpenFailure::InUse: return "in use by another program";
    case OpenFailure::NoDevice: return "no such serial device";
    // Only Other, or a value outside the listed causes, falls through to the system's own words.
    case OpenFailure::Other: break;
    }
    return std::string(systemText);
}

} // namespace zw
