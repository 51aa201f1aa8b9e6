#pragma once

#include "ui/TranslationTable.h"

#include <memory>

class QTranslator;

namespace zw {

// Qt's own texts (message box buttons, file, printer and colour dialogs) in the window's language:
// Qt's translations for German and Chinese, and above them the dialog captions of the table
// (stDlgsCaptions: "Yes" gives "&Ja").
class QtLanguage {
public:
    QtLanguage();
    ~QtLanguage();

    // Column 1 english, 2 chinese, 3 german.
    void apply(int column, const TranslationTable& table);

private:
    std::unique_ptr<QTranslator> qt_;
    std::unique_ptr<QTranslator> captions_;
};

} // namespace zw
