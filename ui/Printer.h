#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zw {

struct Context;

// Where a finished document went.
struct PrintedTo {
    bool file = false; // a PDF file rather than a printer
    std::string name;  // the file's path or the printer's name
};

// The default printer as a text device: lines of text, one after the other, in the printer's own
// font; the printer breaks the pages. Without a printer, or when the operator picked a file in the
// set-up, the document becomes a PDF file.
class Printer {
public:
    virtual ~Printer() = default;
    // The printer set-up dialog.
    virtual void setup() = 0;
    // The next document comes out in portrait.
    virtual void setPortrait() = 0;
    // Starts a document. False when nothing is printed: the operator cancelled the file dialog, or
    // the printer would not start (the operator has been told).
    virtual bool begin() = 0;
    virtual void line(std::string_view text) = 0;
    // Ends the document. Nothing when it could not be finished (the operator has been told).
    virtual std::optional<PrintedTo> end() = 0;
};

// Prints the lines as one document, with the wait cursor, and says in the status line where the
// document went, followed by the note.
void printLines(Context& context, const std::vector<std::string>& lines, std::string_view note = {});

} // namespace zw
