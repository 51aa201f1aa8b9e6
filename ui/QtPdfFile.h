#pragma once

#include "ui/QtTextPages.h"

#include <QPdfWriter>

#include <string>
#include <string_view>

class QPageLayout;

namespace zw {

// A PDF file of text lines. It is written beside its name and takes the name only when whole, so
// a failed document never leaves a fragment where a good file was.
class QtPdfFile {
public:
    QtPdfFile(std::string path, const QPageLayout& layout);

    // False when the file cannot be created (a missing folder, no rights).
    bool begin();
    void line(std::string_view text) { pages_.line(text); }
    // False when the file could not be completed; nothing is left behind then.
    bool end();

private:
    std::string path_;
    std::string partPath_;
    QPdfWriter writer_;
    QtTextPages pages_;
};

} // namespace zw
