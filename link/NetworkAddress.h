#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zw {

// A serial line reached through a device server on the network instead of a local device.
struct NetworkAddress {
    enum class Kind {
        Rfc2217, // Telnet with the com port option: the program sets the line as on a local port
        Raw      // plain TCP: the line settings are the server's
    };
    Kind kind = Kind::Raw;
    std::string host; // name or address; an IPv6 address without its brackets
    int port = 0;     // 1 ... 65535

    // "host:port", with an IPv6 address in brackets again: for messages.
    std::string hostPort() const;
};

// "rfc2217://host:port" or "socket://host:port"; nothing for anything else, a local device path
// included.
std::optional<NetworkAddress> parseNetworkAddress(std::string_view text);

} // namespace zw
