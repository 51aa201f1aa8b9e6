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

std::vector<std::string> memoPrintout(const std::vector<std::string>& memoLines)
{
    constexpr std::size_t MaxLines = 200;
    std::vector<std::string> lines;
    const std::size_t count = std::min(memoLines.size(), MaxLines);
    for (std::size_t i = 0; i < count; ++i) lines.push_back(std::string(19, ' ') + memoLines[i]);
    return lines;
}

void printShownLines(Context& c, std::string_view control)
{
    const auto shown = c.form.items(control);
    if (shown.empty()) return;
    c.form.setFocus(control);
    printLines(c, memoPrintout(shown));
}

void Print_DisplayClick(Context& c, std::string_view)
{
    printShownLines(c, "DisplayMemo1");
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
