/*
 * Prints the lines as one document under the wait cursor, then says in the status line whether the
 * document went to a file or a printer.
 */
#include "panel/Context.h"
#include "ui/Printer.h"

namespace zw {

void printLines(Context& c, const std::vector<std::string>& lines)
{
    c.dialogs.setBusyCursor(true);
    // The cursor is put back before leaving, so a cancelled or failed start does not leave the
    // wait cursor on.
    if (!c.printer->begin()) {
        c.dialogs.setBusyCursor(false);
        return;
    }
    for (const auto& line : lines) c.printer->line(line);
    const auto printed = c.printer->end();
    c.dialogs.setBusyCursor(false);
    if (printed) c.status((printed->file ? " Printout saved as " : " Printout sent to ") + printed->name);
}

} // namespace zw
