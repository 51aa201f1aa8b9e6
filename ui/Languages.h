#pragma once

#include "panel/HandlerTable.h"

#include <string>

namespace zw {

struct Context;

inline constexpr const char* TranslationFileName = "Languages_ZW3185.sil";

// The table column of a language number of the setup file and the menu (1 English, 2 German,
// 3 Chinese): 1, 3 and 2. The hidden languages 4..6 ask for columns 4..6, which no table has.
int columnOfLanguage(int languageSetting);

// Checks the menu item of a language number and unchecks the other five.
void checkLanguageItem(Context& context, int languageSetting);

// Shows a column of siLang1 on the window and the platform's dialogs. A column the table lacks is
// refused with a message, and the column in force stays.
void setLanguageColumn(Context& context, int column);

// The caption the table gives a control in the column in force, else its design caption.
std::string tableCaption(const Context& context, std::string_view name);

// Loads the translation file of the program directory into siLang1 when there is one. Its rows
// replace the built-in rows of the same section and key; the others stay. A damaged file, or one with
// a row the window would pass over (a name no control has, a list of another length), gives one
// message naming the line, and the built-in table stays whole.
void loadTranslationFile(Context& context);

// languagechange: the Options menu's English1, German1 and Chinese1.
const HandlerTable& languageHandlers();

} // namespace zw
