/*
 * Builds the Telnet bytes of the RFC 2217 com port option and takes incoming Telnet streams apart.
 * escapeData and comPortCommand frame outgoing data and subnegotiations, and each set helper wraps
 * one com port command around its value bytes. TelnetCodec keeps a negotiation state per option
 * for each side, plus the parser's place in the stream, so feed may be called with chunks cut
 * anywhere. negotiate answers the peer's DO, DONT, WILL and WONT by the policy given at
 * construction, while the request methods mark options as asked for, so that the peer's agreement
 * is taken silently.
 */
#include "link/Rfc2217.h"

#include <algorithm>

namespace zw::telnet {

namespace {

// A plain linear search: a policy holds only a few options.
bool contains(const std::vector<std::uint8_t>& options, std::uint8_t option)
{
    return std::find(options.begin(), options.end(), option) != options.end();
}

} // namespace

std::string escapeData(std::string_view data)
{
    std::string out;
    out.reserve(data.size());
    for (char c : data) {
        out += c;
        // Example: "a\xFF" goes out as "a\xFF\xFF".
        if (static_cast<std::uint8_t>(c) == Iac) out += c;
    }
    return out;
}

std::string comPortCommand(std::uint8_t command, std::string_view value)
{
    // The command byte goes out as it is; only the value is escaped.
    std::string out{char(Iac), char(Sb), char(ComPortOption), char(command)};
    out += escapeData(value);
    out += {char(Iac), char(Se)};
    return out;
}

std::string setBaudRate(int baud)
{
    // Example: 9600 is 0x00002580 and goes out as the bytes 00 00 25 80; any 0xFF among them is
    // doubled by comPortCommand.
    const auto b = static_cast<std::uint32_t>(baud);
    return comPortCommand(SetBaudRate, std::string{char(b >> 24), char(b >> 16), char(b >> 8), char(b)});
}

std::string setParity(Parity parity)
{
    // Any parity but Even is sent as ParityNone.
    return comPortCommand(SetParity, std::string{char(parity == Parity::Even ? ParityEven : ParityNone)});
}

std::string setDataSize8()
{
    return comPortCommand(SetDataSize, std::string{char(8)});
}

std::string setStopSize1()
{
    return comPortCommand(SetStopSize, std::string{char(1)});
}

std::string setControl(std::uint8_t value)
{
    return comPortCommand(SetControl, std::string{char(value)});
}

LineState lineStateOf(std::uint8_t mask)
{
    // Example: mask 0x12 gives both true; 0x01, or any bit above 0x10 alone, gives neither.
    return {(mask & 0x10) != 0, (mask & 0x0E) != 0};
}

OptionPolicy clientPolicy()
{
    // Locally binary, go-ahead suppression and the com port option; the peer may have only the
    // first two.
    return {{Binary, SuppressGoAhead, ComPortOption}, {Binary, SuppressGoAhead}};
}

OptionPolicy serverPolicy()
{
    // The client's policy with its two lists swapped.
    return {{Binary, SuppressGoAhead}, {Binary, SuppressGoAhead, ComPortOption}};
}

TelnetCodec::TelnetCodec(OptionPolicy policy) : policy_(std::move(policy)) {}

std::string TelnetCodec::command(std::uint8_t verb, std::uint8_t option)
{
    return {char(Iac), char(verb), char(option)};
}

std::string TelnetCodec::requestLocal(std::uint8_t option)
{
    // Already on or already asked for: an empty string, so repeated calls send nothing.
    if (local_[option] != State::No) return {};
    local_[option] = State::WantYes;
    return command(Will, option);
}

std::string TelnetCodec::requestRemote(std::uint8_t option)
{
    if (remote_[option] != State::No) return {};
    remote_[option] = State::WantYes;
    return command(Do, option);
}

// Options already on or asked for add nothing, so a second call returns only what is still
// unasked.
std::string TelnetCodec::openingRequests()
{
    std::string out;
    for (auto option : policy_.local) out += requestLocal(option);
    for (auto option : policy_.remote) out += requestRemote(option);
    return out;
}

void TelnetCodec::negotiate(std::uint8_t verb, std::uint8_t option, std::string& reply)
{
    // DO and DONT speak of our side of an option, WILL and WONT of the peer's.
    const bool forLocal = verb == Do || verb == Dont;
    const bool enable = verb == Do || verb == Will;
    State& state = forLocal ? local_[option] : remote_[option];
    bool& refused = forLocal ? refusedLocal_[option] : refusedRemote_[option];
    const std::uint8_t yes = forLocal ? Will : Do;
    const std::uint8_t no = forLocal ? Wont : Dont;
    if (enable) {
        // An option already on is not confirmed again; answering would start an endless exchange
        // of agreements.
        if (state == State::Yes) return;
        if (state == State::WantYes) {
            state = State::Yes; // the answer to our own request
            return;
        }
        if (contains(forLocal ? policy_.local : policy_.remote, option)) {
            state = State::Yes;
            reply += command(yes, option);
        } else if (!refused) {
            refused = true;
            reply += command(no, option);
        }
        return;
    }
    // Turning off is always agreed; a refusal of our own request needs no answer.
    if (state == State::Yes) reply += command(no, option);
    state = State::No;
}

// Runs a byte-by-byte state machine whose step_ and sub_ survive between calls. Example: "A\xFF"
// followed later by "\xFD\x2C" gives data "A" first, then DO 44, which the client policy answers
// with WILL 44 in reply.
TelnetCodec::Output TelnetCodec::feed(std::string_view bytes)
{
    Output out;
    for (char ch : bytes) {
        const auto b = static_cast<std::uint8_t>(ch);
        switch (step_) {
        case Step::Data:
            if (b == Iac)
                step_ = Step::Iac;
            else
                out.data += ch;
            break;
        case Step::SbIac:
            // IAC IAC inside a subnegotiation is one 0xFF data byte.
            if (b == Iac) {
                sub_.data += ch;
                step_ = Step::SbData;
                break;
            }
            // The finished subnegotiation is moved out and sub_ reset, so the next one starts
            // empty.
            out.subnegotiations.push_back(std::move(sub_));
            sub_ = {};
            step_ = Step::Data;
            if (b == Se) break;
            // Any other command ends the subnegotiation as well, and counts as that command.
            [[fallthrough]];
        case Step::Iac:
            step_ = Step::Data;
            if (b == Iac) {
                // IAC IAC outside a subnegotiation is one 0xFF data byte.
                out.data += ch;
            } else if (b == Do || b == Dont || b == Will || b == Wont) {
                verb_ = b;
                step_ = Step::Verb;
            } else if (b == Sb) {
                step_ = Step::SbOption;
            } // anything else (NOP, GA, a stray SE) carries nothing for us
            break;
        case Step::Verb:
            // verb_ was kept from the byte before; this byte is the option.
            negotiate(verb_, b, out.reply);
            step_ = Step::Data;
            break;
        case Step::SbOption:
            // The first byte after SB names the option; the data after it collect until IAC.
            sub_ = {b, {}};
            step_ = Step::SbData;
            break;
        case Step::SbData:
            if (b == Iac)
                step_ = Step::SbIac;
            else
                sub_.data += ch;
            break;
        }
    }
    // A subnegotiation not yet closed by IAC SE stays in sub_ and comes out of a later feed.
    return out;
}

} // namespace zw::telnet
