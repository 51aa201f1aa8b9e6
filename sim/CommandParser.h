#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zw::sim {

// One command as the device understands it: "NOV3000" is mnemonic "NOV" with argument "3000",
// "LIV1?" is the query of mnemonic "LIV1", "S05" is the selection "S" with argument "05".
struct Command {
    std::string text;     // as received, without ";", CR, LF and surrounding blanks
    std::string mnemonic; // upper case
    bool query = false;
    std::string args; // what follows the mnemonic (before the "?" of a query), leading blanks removed
};

Command parseCommand(std::string_view text);

// Collects line bytes into commands. Every ";" ends one; CR and LF never belong to a command.
class CommandAssembler {
public:
    // Takes one byte; junk marks a byte that arrived at a rate or parity the device does not
    // listen at. Returns the command text when c closed a command that held no junk.
    std::optional<std::string> push(char c, bool junk);

private:
    std::string pending_;
    bool junk_ = false;
};

// Integer with an optional sign and nothing else around it but blanks.
std::optional<long long> parseInteger(std::string_view text);
std::string_view trimBlanks(std::string_view text);
// A text argument without its surrounding blanks and double quotes.
std::string_view unquoted(std::string_view text);
inline bool inRange(long long v, long long min, long long max)
{
    return v >= min && v <= max;
}

} // namespace zw::sim
