#pragma once

#include <QPainter>

#include <string_view>

class QPagedPaintDevice;

namespace zw {

// Lines of text on the pages of a printer or a PDF file, top to bottom, a new page when one is full.
// The font has a fixed pitch: the program's listings line up their columns with blanks.
class QtTextPages {
public:
    explicit QtTextPages(QPagedPaintDevice& device);

    // Sets the margins and starts the document; false when the device will not start one.
    bool begin();
    void line(std::string_view text);
    // Ends the document; false when it could not be finished (a file not written, a job refused).
    bool end();

private:
    QPagedPaintDevice& device_;
    QPainter painter_;
    int lineHeight_ = 0;
    int y_ = 0;
};

} // namespace zw
