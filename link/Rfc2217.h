#pragma once

#include "link/Port.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zw::telnet {

inline constexpr std::uint8_t Iac = 255, Dont = 254, Do = 253, Wont = 252, Will = 251, Sb = 250, Se = 240;
inline constexpr std::uint8_t Binary = 0, SuppressGoAhead = 3, ComPortOption = 44;

// Com port option commands from the client; the server confirms each with the command + 100.
inline constexpr std::uint8_t SetBaudRate = 1, SetDataSize = 2, SetParity = 3, SetStopSize = 4,
                              SetControl = 5, NotifyLineState = 6, ServerOffset = 100;
// Values of SetParity and SetControl.
inline constexpr std::uint8_t ParityNone = 1, ParityEven = 3;
inline constexpr std::uint8_t NoFlowControl = 1, DtrOn = 8, DtrOff = 9, RtsOn = 11, RtsOff = 12;

// Data bytes as they go on the connection: every 0xFF doubled, so that it is not taken for a
// command.
std::string escapeData(std::string_view data);

// IAC SB COM-PORT-OPTION command value IAC SE, with 0xFF in the value doubled as well.
std::string comPortCommand(std::uint8_t command, std::string_view value);
// The four commands that set a line up as the program opens a local port.
std::string setBaudRate(int baud); // 4 bytes, big endian
std::string setParity(Parity parity);
std::string setDataSize8();
std::string setStopSize1();
std::string setControl(std::uint8_t value);

struct Subnegotiation {
    std::uint8_t option = 0;
    std::string data; // unescaped, after the option byte
};

// What NOTIFY-LINESTATE's mask tells the port's events.
struct LineState {
    bool lineBreak = false; // 0x10
    bool lineError = false; // framing 0x08, parity 0x04, overrun 0x02
};
LineState lineStateOf(std::uint8_t mask);

// The options each side of a connection agrees to have on.
struct OptionPolicy {
    std::vector<std::uint8_t> local;  // we will: answered DO with WILL
    std::vector<std::uint8_t> remote; // they may: answered WILL with DO
};
// The program: binary both ways, no go-aheads, and the com port option on its own side.
OptionPolicy clientPolicy();
// The simulated device server: the same seen from the other end.
OptionPolicy serverPolicy();

// Splits what arrives on a Telnet connection into data bytes, answers to the peer's option
// requests and subnegotiations. Keeps its place across chunks: a command may be cut anywhere.
// Follows the Q method (RFC 1143) without the queue: an option asked for is not asked for again
// when the peer agrees, and a refusal is sent once per option, so two ends never argue in a loop.
class TelnetCodec {
public:
    explicit TelnetCodec(OptionPolicy policy);

    struct Output {
        std::string data;  // the data bytes, IAC IAC as one 0xFF
        std::string reply; // to send back at once
        std::vector<Subnegotiation> subnegotiations;
    };
    // Decodes the next bytes received.
    Output feed(std::string_view bytes);

    // Our own requests: WILL option, DO option (nothing when already on or asked for).
    std::string requestLocal(std::uint8_t option);
    std::string requestRemote(std::uint8_t option);
    // The requests the client opens a connection with.
    std::string openingRequests();

    bool localOn(std::uint8_t option) const { return local_[option] == State::Yes; }
    bool remoteOn(std::uint8_t option) const { return remote_[option] == State::Yes; }

private:
    enum class State : std::uint8_t { No, Yes, WantYes };
    enum class Step { Data, Iac, Verb, SbOption, SbData, SbIac };

    void negotiate(std::uint8_t verb, std::uint8_t option, std::string& reply);
    static std::string command(std::uint8_t verb, std::uint8_t option);

    OptionPolicy policy_;
    std::array<State, 256> local_{};
    std::array<State, 256> remote_{};
    std::array<bool, 256> refusedLocal_{};
    std::array<bool, 256> refusedRemote_{};
    Step step_ = Step::Data;
    std::uint8_t verb_ = 0;
    Subnegotiation sub_;
};

} // namespace zw::telnet
