/*
 * Serves the bus over TCP to one client at a time, either as raw bytes or as Telnet with the com
 * port option. receive accepts a client when there is none. Otherwise it reads and drops a client
 * that has gone. In RFC 2217 mode it runs the bytes through the Telnet codec, answers negotiation,
 * and applies com port subnegotiations to line_ before passing plain data on. send writes answers,
 * escaped in Telnet mode, and counts them for the drop after N answers. line_ and the codec are
 * reset on each accept, so every client starts fresh.
 */
#include "sim/TcpServer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zw::sim {

namespace {

std::string systemError(const char* what)
{
    return std::string(what) + ": " + std::strerror(errno);
}

} // namespace

TcpServer::TcpServer(Bus& bus, TraceFile* trace, bool rfc2217, std::optional<int> dropAfter)
    : BusServer(bus, trace), rfc2217_(rfc2217), dropAfter_(dropAfter),
      defaultBaud_(bus.deviceCount() > 0 ? bus.device(0).config().baud : 9600)
{
    line_ = {defaultBaud_, std::nullopt};
}

TcpServer::~TcpServer()
{
    dropClient();
    if (listener_ >= 0) ::close(listener_);
}

bool TcpServer::listen(const std::string& address, int port, std::string& error)
{
    sockaddr_storage local{};
    socklen_t size = 0;
    // Both references alias the same storage, which is large enough for either family. Only the
    // one matching the parsed address is filled in.
    auto& in4 = reinterpret_cast<sockaddr_in&>(local);
    auto& in6 = reinterpret_cast<sockaddr_in6&>(local);
    if (::inet_pton(AF_INET, address.c_str(), &in4.sin_addr) == 1) {
        in4.sin_family = AF_INET;
        in4.sin_port = htons(static_cast<std::uint16_t>(port));
        size = sizeof in4;
    } else if (::inet_pton(AF_INET6, address.c_str(), &in6.sin6_addr) == 1) {
        in6.sin6_family = AF_INET6;
        in6.sin6_port = htons(static_cast<std::uint16_t>(port));
        size = sizeof in6;
    } else {
        error = "bad address " + address;
        return false;
    }
    listener_ = ::socket(local.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0) {
        error = systemError("socket");
        return false;
    }
    const int off = 0, on = 1;
    // "::" then takes IPv4 clients as well, as "every address" is meant.
    if (local.ss_family == AF_INET6) ::setsockopt(listener_, IPPROTO_IPV6, IPV6_V6ONLY, &off, sizeof off);
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    // A backlog of 1 fits the one-client-at-a-time service.
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&local), size) != 0 || ::listen(listener_, 1) != 0) {
        error = systemError((address + " port " + std::to_string(port)).c_str());
        return false;
    }
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&local), &size);
    // Reading the bound address back yields the real port when 0 asked for a free one.
    port_ = ntohs(local.ss_family == AF_INET6 ? in6.sin6_port : in4.sin_port);
    return true;
}

void TcpServer::accept()
{
    // accept is called only while client_ is negative, so a second client waits in the backlog.
    // Non-blocking lets read return EAGAIN instead of stalling.
    client_ = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (client_ < 0) return;
    const int on = 1;
    ::setsockopt(client_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    // Every client starts on the server's own line, as a device server's port does after a reset.
    line_ = {defaultBaud_, std::nullopt};
    // A fresh codec keeps the previous client's negotiation state from carrying over.
    codec_ = telnet::TelnetCodec(telnet::serverPolicy());
}

void TcpServer::dropClient()
{
    if (client_ < 0) return;
    ::close(client_);
    // -1 marks no client for receive, write and send.
    client_ = -1;
}

bool TcpServer::receive(std::string& bytes)
{
    if (client_ < 0) {
        accept();
        return true;
    }
    char buffer[512];
    const ssize_t n = ::read(client_, buffer, sizeof buffer);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return true;
    // n == 0 is end of stream. Any other error is handled the same way, so the server keeps
    // running.
    if (n <= 0) {
        // The client left: the listener takes the next one.
        dropClient();
        return true;
    }
    const std::string_view received(buffer, static_cast<std::size_t>(n));
    if (!rfc2217_) {
        bytes.assign(received);
        return true;
    }
    auto out = codec_.feed(received);
    write(out.reply);
    for (const auto& sub : out.subnegotiations) apply(sub);
    bytes = std::move(out.data);
    return true;
}

void TcpServer::apply(const telnet::Subnegotiation& sub)
{
    if (sub.option != telnet::ComPortOption || sub.data.empty()) return;
    const auto command = static_cast<std::uint8_t>(sub.data[0]);
    std::string value = sub.data.substr(1);
    if (command == telnet::SetBaudRate && value.size() == 4) {
        std::uint32_t baud = 0;
        // The four bytes are read big-endian: 00 00 25 80 gives 9600.
        for (char c : value) baud = (baud << 8) | static_cast<std::uint8_t>(c);
        if (baud != 0) line_.baud = static_cast<int>(baud);
        // 0 asks for the rate in use.
        baud = static_cast<std::uint32_t>(line_.baud);
        value = {char(baud >> 24), char(baud >> 16), char(baud >> 8), char(baud)};
    } else if (command == telnet::SetParity && value.size() == 1) {
        // Any other parity value leaves line_.parity as it was, yet is still confirmed below.
        if (value[0] == char(telnet::ParityEven)) line_.parity = Parity::Even;
        if (value[0] == char(telnet::ParityNone)) line_.parity = Parity::None;
    }
    // Data size, stop size and the control lines need nothing on a simulated line: confirmed as asked.
    write(telnet::comPortCommand(static_cast<std::uint8_t>(command + telnet::ServerOffset), value));
}

void TcpServer::write(std::string_view bytes)
{
    // The answers are short and the client reads them: a full send buffer drops them, as a line
    // would.
    if (client_ < 0 || bytes.empty()) return;
    // MSG_NOSIGNAL makes a send to a closed peer fail instead of raising SIGPIPE.
    [[maybe_unused]] ssize_t n = ::send(client_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

void TcpServer::send(std::string_view answer)
{
    write(rfc2217_ ? telnet::escapeData(answer) : std::string(answer));
    // answersSent_ is not reset on accept, so the equality holds only once. The Nth answer is
    // written before the connection closes.
    if (client_ >= 0 && dropAfter_ && ++answersSent_ == *dropAfter_) dropClient();
}

std::string TcpServer::signalLineState(std::uint8_t mask)
{
    if (!rfc2217_) return BusServer::signalLineState(mask);
    if (client_ < 0) return "no client connected";
    // NOTIFY-LINESTATE, the server's answer code of SET-LINESTATE-MASK.
    constexpr std::uint8_t NotifyLineState = 106;
    // The mask goes out as one byte, for example 0x10 for a break.
    write(telnet::comPortCommand(NotifyLineState, std::string(1, static_cast<char>(mask))));
    return "line state sent";
}

} // namespace zw::sim
