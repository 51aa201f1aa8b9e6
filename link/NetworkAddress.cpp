#include "link/NetworkAddress.h"

#include "link/Decimal.h"

namespace zw {

std::string NetworkAddress::hostPort() const
{
    // Any colon in the host marks IPv6: host "fe80::1" with port 4000 gives "[fe80::1]:4000".
    const bool ipv6 = host.find(':') != std::string::npos;
    return (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

std::optional<NetworkAddress> parseNetworkAddress(std::string_view text)
{
    NetworkAddress address;
    if (text.starts_with("rfc2217://")) {
        address.kind = NetworkAddress::Kind::Rfc2217;
        text.remove_prefix(10);
    } else if (text.starts_with("socket://")) {
        address.kind = NetworkAddress::Kind::Raw;
        text.remove_prefix(9);
    } else {
        return std::nullopt;
    }
    // The last colon splits host from port, so "[::1]:23" gives host "[::1]" and port "23".
    const auto colon = text.rfind(':');
    if (colon == std::string_view::npos) return std::nullopt;
    std::string_view host = text.substr(0, colon);
    const std::string_view port = text.substr(colon + 1);
    if (host.starts_with('[')) {
        // An IPv6 address: its colons would be taken for the port's.
        if (!host.ends_with(']') || host.size() < 3) return std::nullopt;
        host = host.substr(1, host.size() - 2);
        // Inside brackets only hex digits, colons and dots pass.
        if (host.find_first_not_of("0123456789abcdefABCDEF:.") != std::string_view::npos) return std::nullopt;
    } else if (host.empty() || host.find_first_of(":/[] ") != std::string_view::npos) {
        return std::nullopt;
    }
    // One to five digits with no leading zero, so "0" and "080" fail; "99999" passes this test but
    // fails the range check below.
    if (port.empty() || port.size() > 5 || port.front() == '0' ||
        port.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    const auto number = parseDecimal(port);
    if (!number || *number < 1 || *number > 65535) return std::nullopt;
    address.host = std::string(host);
    address.port = *number;
    return address;
}

} // namespace zw
