/*
 * Handles the print menu. The parameter sheet comes from parameterPrintout and goes out through
 * printLines. The setup command opens the printer setup. The viewer memo's lines are printed
 * indented and cut to a maximum count, with a note on how many were left out.
 */
#include "files/PrintMenu.h"

#include "files/ParameterPrintout.h"
#include "panel/Context.h"
#include "ui/HeadlineDialog.h"
#include "ui/Printer.h"

#include <algorithm>

namespace zw {

void PrintParameter1Click(Context& c, std::string_view)
{
    askHeadline(c);
    c.printer->setPortrait();
    printLines(c, parameterPrintout(c));
}

void SetupPrinter1Click(Context& c, std::string_view)
{
    c.status(" ");
    c.printer->setup();
    c.meas.MeasRequestPending = false;
}

std::vector<std::string> memoPrintout(const std::vector<std::string>& memoLines, std::size_t maxLines)
{
    std::vector<std::string> lines;
    // Example: 250 memo lines with maxLines 200 give 200 lines, each indented by 19 blanks. A
    // shorter memo is taken whole.
    const std::size_t count = std::min(memoLines.size(), maxLines);
    for (std::size_t i = 0; i < count; ++i) lines.push_back(std::string(19, ' ') + memoLines[i]);
    return lines;
}

void printShownLines(Context& c, std::string_view control, std::size_t maxLines)
{
    const auto shown = c.form.items(control);
    // An empty memo prints nothing and leaves the focus where it was.
    if (shown.empty()) return;
    c.form.setFocus(control);
    const auto lines = memoPrintout(shown, maxLines);
    // With 250 lines shown and 200 printed, the note reads ": the first 200 of 250 lines, 50 left
    // out". With nothing cut the note stays empty.
    const std::size_t leftOut = shown.size() - lines.size();
    printLines(c, lines,
               leftOut == 0
                   ? std::string()
                   : ": the first " + std::to_string(lines.size()) + " of " + std::to_string(shown.size()) +
                         " lines, " + std::to_string(leftOut) + " left out");
}

void Print_DisplayClick(Context& c, std::string_view)
{
    printShownLines(c, "DisplayMemo1", ViewerPrintLines);
}

const HandlerTable& printHandlers()
{
    static const HandlerTable table{
        {"PrintParameter1Click", PrintParameter1Click},
        {"SetupPrinter1Click", SetupPrinter1Click},
        {"Print_DisplayClick", Print_DisplayClick},
    };
    return table;
}

} // namespace zw
