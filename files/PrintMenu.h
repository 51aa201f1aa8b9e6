#pragma once

#include "panel/HandlerTable.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zw {

struct Context;

// Print menu: the parameter sheet, after asking for its headline, and the printer set-up.
void PrintParameter1Click(Context& context, std::string_view sender);
void SetupPrinter1Click(Context& context, std::string_view sender);
// The viewer's Print button: the file shown, as far as a printout of it goes.
void Print_DisplayClick(Context& context, std::string_view sender);

// The most lines of a viewed file that are printed: a long data file would run to hundreds of pages.
inline constexpr std::size_t ViewerPrintLines = 200;

// The lines of a memo or list as printed: the first maxLines, each moved in by 19 blanks.
std::vector<std::string> memoPrintout(const std::vector<std::string>& memoLines, std::size_t maxLines);
// Prints the lines of a memo or list that way, when it holds any; the status line says how many
// were left out.
void printShownLines(Context& context, std::string_view control, std::size_t maxLines);

const HandlerTable& printHandlers();

} // namespace zw
