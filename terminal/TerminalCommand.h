#pragma once

#include "link/LinkState.h"

#include <string>
#include <string_view>

namespace zw {

// A typed terminal command after the link protections: the baud rate may be read but not
// changed, a reset is not sent, the legal-for-trade mode may be read but not changed.
struct TerminalCommand {
    std::string text; // what goes out, without the closing ";"
    bool hex = false; // show the answer byte by byte in hexadecimal (binary measured values)
};

// The line as typed: leading ">", CR and LF removed, then surrounding blanks.
std::string typedCommandOf(std::string_view line);

// savedCof is the output format the device answers in: below 4 a measured value comes back binary.
TerminalCommand protectTerminalCommand(const std::string& command, int savedCof);

// The output format the device answers the terminal in: its own, given back when the terminal
// opened, or the program's format 2 when its own is unknown and so was not given back.
inline int terminalFormat(const LinkState& link)
{
    return link.SavedCOF.value_or(2);
}

// One received byte as the terminal shows it: printable 32..122 as is, CR and LF as nothing (LF
// ends the line), every other byte as "<XX>"; in hexadecimal display every byte as "<XX>".
std::string terminalByteText(unsigned char c, bool hex);

} // namespace zw
