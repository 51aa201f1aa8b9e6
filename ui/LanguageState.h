#pragma once

#include "ui/TranslationTable.h"

#include <functional>

namespace zw {

// The main window's translation table siLang1 and the column in force (1 english, 2 chinese,
// 3 german).
struct LanguageState {
    TranslationTable siLang1 = builtinMainTable();
    int column = 1;
    // Makes the platform's own texts (message box buttons, file, printer and colour dialogs) follow
    // the column; the window program sets it.
    std::function<void(int column, const TranslationTable& table)> applyToDialogs;
};

} // namespace zw
