/*
 * Turns raw line bytes into commands in two stages. CommandAssembler::push gathers bytes up to
 * each ";" and drops any command touched by junk or grown too long. parseCommand then splits the
 * finished text into an upper-case mnemonic, a query flag and the argument text. parseInteger,
 * trimBlanks and unquoted are the helpers for the argument text. Only the space character counts
 * as a blank here.
 */
#include "sim/CommandParser.h"

#include <array>
#include <cctype>
#include <charconv>

namespace zw::sim {

namespace {

// A received command longer than this cannot be one of the device's and is dropped as noise.
constexpr std::size_t MaxCommandLength = 120;

// Families whose mnemonic ends in the index digit: "FIN1", "LIV3", "PST0", "ESC9", "ED2".
constexpr std::array<std::string_view, 9> IndexedFamilies = {"FIN", "BFS", "BFL", "LIV", "PST",
                                                             "ESC", "LIN", "LIM", "ED"};

// Exact match only: "LI" or "LINX" is not a family.
bool isIndexedFamily(std::string_view letters)
{
    for (auto family : IndexedFamilies)
        if (family == letters) return true;
    return false;
}

} // namespace

std::string_view trimBlanks(std::string_view text)
{
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

std::string_view unquoted(std::string_view text)
{
    text = trimBlanks(text);
    // Only a pair of quotes at both ends is removed; a lone quote stays.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return text.substr(1, text.size() - 2);
    return text;
}

std::optional<long long> parseInteger(std::string_view text)
{
    text = trimBlanks(text);
    // std::from_chars does not accept a leading '+', so it is removed here; "-5" is passed on as
    // it is.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Trailing characters or overflow give no value: "12a" fails, as does a number beyond long
    // long.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

Command parseCommand(std::string_view text)
{
    Command cmd;
    text = trimBlanks(text);
    cmd.text = std::string(text);
    std::size_t i = 0;
    while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]))) {
        cmd.mnemonic += static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
        ++i;
    }
    // At most one digit joins the mnemonic, and only for indexed families. "LIN12" is LIN1 with
    // argument "2", "TDD1" is TDD with "1", and "S05" stays S with "05".
    if (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && isIndexedFamily(cmd.mnemonic))
        cmd.mnemonic += text[i++];
    std::string_view rest = trimBlanks(text.substr(i));
    // The "?" must be last after blanks are trimmed; "LIV1 ?" is a query too.
    if (!rest.empty() && rest.back() == '?') {
        cmd.query = true;
        rest = trimBlanks(rest.substr(0, rest.size() - 1));
    }
    cmd.args = std::string(rest);
    return cmd;
}

std::optional<std::string> CommandAssembler::push(char c, bool junk)
{
    // A junk byte spoils the command up to the next clean ";". A junk ";" does not close it.
    if (junk) {
        junk_ = true;
        return std::nullopt;
    }
    if (c == ';') {
        std::optional<std::string> done;
        // The text may be empty, as for the second ";" of ";;".
        if (!junk_) done = std::string(trimBlanks(pending_));
        pending_.clear();
        junk_ = false;
        return done;
    }
    if (c == '\r' || c == '\n') return std::nullopt;
    // Once 120 bytes are held, the rest is ignored and the whole command is dropped at its ";".
    if (pending_.size() >= MaxCommandLength)
        junk_ = true;
    else
        pending_ += c;
    return std::nullopt;
}

} // namespace zw::sim
