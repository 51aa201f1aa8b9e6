/*
 * Turns a line typed in the terminal memo into the command that goes out, and renders answer bytes
 * for display. Mnemonic checks compare the first three characters without regard to case, so
 * "bdr9600" counts as BDR. A "?" right after the mnemonic marks a query, which passes unchanged.
 */
#include "terminal/TerminalCommand.h"

#include <cctype>
#include <cstdio>

namespace zw {

namespace {

bool startsWithMnemonic(const std::string& command, std::string_view mnemonic)
{
    // A command shorter than three characters matches no mnemonic; only indexes 0..2 of mnemonic
    // are read.
    if (command.size() < 3) return false;
    for (std::size_t i = 0; i < 3; ++i)
        if (std::toupper(static_cast<unsigned char>(command[i])) != mnemonic[i]) return false;
    return true;
}

bool followedByQuery(const std::string& command)
{
    return command.size() > 3 && command[3] == '?';
}

std::string hexByte(unsigned char c)
{
    char text[8];
    std::snprintf(text, sizeof text, "<%02X>", c);
    return text;
}

} // namespace

std::string typedCommandOf(std::string_view line)
{
    while (!line.empty() && (line.front() == '>' || line.front() == '\r' || line.front() == '\n'))
        line.remove_prefix(1);
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    return std::string(line);
}

TerminalCommand protectTerminalCommand(const std::string& command, int savedCof)
{
    // A BDR or LFT with a value is turned into its query, so the device is only read. Any RES,
    // even "RES?", becomes a bare ";".
    if (startsWithMnemonic(command, "BDR") && !followedByQuery(command)) return {"BDR?", false};
    if (startsWithMnemonic(command, "RES")) return {";", false};
    if (startsWithMnemonic(command, "LFT") && !followedByQuery(command)) return {"LFT?", false};
    // Hex display is set only for an MSV that is not a query, under a format below 4 (for example
    // the default 2), where the value comes back binary.
    const bool binaryValue = startsWithMnemonic(command, "MSV") && !followedByQuery(command) && savedCof < 4;
    return {command, binaryValue};
}

std::string terminalByteText(unsigned char c, bool hex)
{
    if (hex) return hexByte(c);
    if (c == 13 || c == 10) return {};
    if (c >= 32 && c <= 122) return std::string(1, static_cast<char>(c));
    return hexByte(c);
}

} // namespace zw
