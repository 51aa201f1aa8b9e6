#include "cli/CliServices.h"

#include "params/NumberText.h"

#include <cstdio>

namespace zw::cli {

// The program's message texts carry blanks for its boxes; a terminal line reads better without.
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
