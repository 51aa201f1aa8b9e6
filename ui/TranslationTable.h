#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zw {

// A window's texts in the three interface languages, as the translation files hold them: one row
// per text, keyed by section and component name. Columns are numbered as the menu's language table
// does: 1 english, 2 chinese, 3 german.
inline constexpr int LanguageColumns = 3;

struct TranslationRow {
    std::string section; // "stCaptions", "stHints", "stMultiLines", "stDlgsCaptions", "stOtherStrings"
    std::string key;     // component name, "component.Items", or a dialog text
    std::array<std::string, LanguageColumns> values;
    int line = 0; // where the row stands in its file

    // The row's text in a column; an empty entry gives the english one, so nothing goes blank.
    const std::string& in(int column) const;
};

struct TranslationTable {
    std::vector<TranslationRow> rows;

    const TranslationRow* find(std::string_view section, std::string_view key) const;
};

struct ParsedTranslations {
    std::optional<TranslationTable> table;
    std::string error; // "line 12: ..." when the text is not a translation table
};

// Reads a translation file: UTF-8, tab-separated, the header line
// "section<TAB>key<TAB>english<TAB>chinese<TAB>german", then one row per text. Empty lines and lines
// starting with "#" are skipped. Inside a field "\t", "\n", "\r", "\\" and "\xHH" stand for a tab, a
// line feed, a carriage return, a backslash and the byte HH. Item lists (stMultiLines) are comma text.
ParsedTranslations parseTranslations(std::string_view text);

// Item lists in comma text: items separated by commas, an item with blanks, commas or quotes (or an
// empty one) enclosed in double quotes, a quote inside doubled. Nothing for malformed quoting.
std::optional<std::vector<std::string>> splitCommaText(std::string_view text);
std::string joinCommaText(const std::vector<std::string>& items);

// The tables the program carries: the main window's (the same text as the shipped
// Languages_ZW3185.sil) and the headline dialog's.
const TranslationTable& builtinMainTable();
const TranslationTable& builtinHeaderTable();

} // namespace zw
