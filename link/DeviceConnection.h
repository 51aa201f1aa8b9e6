#pragma once

#include "link/Transport.h"

namespace zw {

// The status line's word on a device whose own output format the connect could not learn.
inline constexpr const char* UnknownFormatNote =
    " no answer to COF?:  the device's own output format is unknown and is not given back";

// Result of probing one bus address.
enum class ProbeResult { Nothing = 0, Found = 1, Other = -1 };

// Selects the address with the probe framing and asks "ADR?". Found when the device confirms this
// address, Other when something else answered, Nothing when the line stayed silent.
ProbeResult FindDevice(Transport& com, int adr);

enum class ConnectResult {
    NoDevice,         // "ADR?" not confirmed; the operator has been told
    NoIdentification, // the address answered but not its identification; the link is inactive
    Connected,
    Stopped, // a stop had been asked for: nothing was sent, the link is inactive
};

// Makes adr the selected device: confirms the address, reads and parses the identification,
// remembers the device's output format and switches it to the format the poll decodes, sends the
// passwords. Success leaves the link active. A stop asked for meanwhile waits for the end: the
// device is then connected whole, and can be given its own format back.
ConnectResult ConnectDevice(Transport& com, int adr);

} // namespace zw
