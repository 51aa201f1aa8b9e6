#include "ui/Printer.h"

#include "panel/Context.h"

namespace zw {

void printLines(Context& c, const std::vector<std::string>& lines, std::string_view note)
{
    // Where the last document went is no longer news.
    c.status(" ");
    // The wait cursor only once the document has begun: beginning it may ask for a file name.
    if (!c.printer->begin()) return;
    c.dialogs.setBusyCursor(true);
    for (const auto& line : lines) c.printer->line(line);
    const auto printed = c.printer->end();
    c.dialogs.setBusyCursor(false);
    if (printed)
        c.status((printed->file ? " Printout saved as " : " Printout sent to ") + printed->name +
                 std::string(note));
}

} // namespace zw
