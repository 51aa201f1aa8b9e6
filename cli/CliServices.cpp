#include "cli/CliServices.h"

#include <cstdio>

namespace zw::cli {

namespace {

// The program's message texts carry blanks for its boxes; a terminal line reads better without.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

} // namespace

void CliDialogs::information(std::string_view text)
{
    const std::string_view line = trimmed(text);
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    ++messagesShown;
}

bool CliDialogs::question(std::string_view text, bool)
{
    const std::string_view line = trimmed(text);
    std::fprintf(stderr, "%.*s %s\n", static_cast<int>(line.size()), line.data(), answerYes ? "yes" : "no");
    return answerYes;
}

} // namespace zw::cli
