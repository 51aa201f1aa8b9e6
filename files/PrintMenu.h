#pragma once

#include "panel/HandlerTable.h"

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

// The viewer's lines as printed: the first 200, each moved in by 19 blanks.
std::vector<std::string> memoPrintout(const std::vector<std::string>& memoLines);
// Prints the lines of a memo or list that way, when it holds any.
void printShownLines(Context& context, std::string_view control);

const HandlerTable& printHandlers();

} // namespace zw
