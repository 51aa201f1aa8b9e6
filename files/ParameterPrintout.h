#pragma once

#include <string>
#include <vector>

namespace zw {

struct Context;

// The parameter listing: one labelled line per parameter, numbers from the mirror as last read,
// written or loaded, texts as the pages show them. Each line that carries text starts with
// PrintMargin.
std::vector<std::string> parameterListLines(const Context& context);

// The whole printed sheet: title, date and time, headline and identification, the listing, and the
// program's version at its foot.
std::vector<std::string> parameterPrintout(const Context& context);

} // namespace zw
