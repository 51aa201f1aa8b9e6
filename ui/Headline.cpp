/*
 * Runs the headline dialog by polling until it closes, then stores the confirmed text, cut by
 * leadingCharacters to TextLimit, as the file headline.
 */
#include "files/Utf8Text.h"
#include "panel/Context.h"
#include "ui/HeadlineDialog.h"

namespace zw {

void askHeadline(Context& c, const std::string& caption)
{
    c.Header1.open(c.paths.FileHeadline, caption, c.chinese());
    while (c.Header1.isOpen()) c.com.ComDelay(10);
    if (auto text = c.Header1.confirmedText()) c.paths.FileHeadline = leadingCharacters(*text, TextLimit);
}

} // namespace zw
