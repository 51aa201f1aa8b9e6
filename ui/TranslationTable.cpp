/*
 * Parses tab-separated translation text into rows and looks rows up by section and key.
 * parseTranslations walks the text line by line, skips blank and # lines, and requires the header
 * before any row. It passes each later line to readRow, which checks UTF-8, splits on tabs, checks
 * the section and key, and unescapes the three language fields. The first failing line ends the
 * parse with a numbered message and no table. splitCommaText and joinCommaText read and write the
 * comma-text item lists of stMultiLines rows, and the two built-in tables are parsed once from
 * compiled-in text when first used.
 */
#include "ui/TranslationTable.h"

#include "ui/lang/BuiltinTables.h"

#include <algorithm>
#include <stdexcept>

namespace zw {

namespace {

// Compared whole after the line end is stripped, so other column names, extra spaces or another
// order reject the file.
constexpr std::string_view Header = "section\tkey\tenglish\tchinese\tgerman";
constexpr std::string_view Sections[] = {"stCaptions", "stHints", "stMultiLines", "stDlgsCaptions",
                                         "stOtherStrings"};

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Gives nothing for a trailing backslash, an unknown escape, or a \x that is not followed by two
// hex digits. For example, \x4a gives the byte 4 * 16 + 10 = 74.
std::optional<std::string> unescape(std::string_view field)
{
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            out += field[i];
            continue;
        }
        if (++i == field.size()) return std::nullopt;
        switch (field[i]) {
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case '\\': out += '\\'; break;
        case 'x': {
            const int high = i + 1 < field.size() ? hexDigit(field[i + 1]) : -1;
            const int low = i + 2 < field.size() ? hexDigit(field[i + 2]) : -1;
            if (high < 0 || low < 0) return std::nullopt;
            out += static_cast<char>(high * 16 + low);
            i += 2;
            break;
        }
        default: return std::nullopt;
        }
    }
    return out;
}

// The lead byte's top bits give the number of continuation bytes (0xC3 >> 5 == 6 means one), and
// each of these must have the form 10xxxxxx. A sequence cut off by the end of the text fails.
bool validUtf8(std::string_view s)
{
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int follow = b < 0x80           ? 0
                           : (b >> 5) == 0x6  ? 1
                           : (b >> 4) == 0xE  ? 2
                           : (b >> 3) == 0x1E ? 3
                                              : -1;
        if (follow < 0 || i + follow >= s.size()) return false;
        for (int k = 1; k <= follow; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
        i += follow + 1;
    }
    return true;
}

// Keeps empty fields: a\t\tb gives a, an empty field and b. A line without tabs gives one field.
std::vector<std::string_view> splitTabs(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (auto tab = line.find('\t'); tab != std::string_view::npos; tab = line.find('\t', start)) {
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    fields.push_back(line.substr(start));
    return fields;
}

// One row, or the reason it is not one.
std::string readRow(std::string_view line, TranslationRow& row)
{
    if (!validUtf8(line)) return "the text is not UTF-8";
    const auto fields = splitTabs(line);
    if (fields.size() != 2 + LanguageColumns)
        return std::to_string(fields.size()) +
               " fields, a row has 5 (section, key, english, chinese, german) separated by tabs";
    row.section = fields[0];
    if (std::find(std::begin(Sections), std::end(Sections), row.section) == std::end(Sections))
        return "unknown section \"" + row.section + "\"";
    row.key = fields[1];
    if (row.key.empty()) return "the key is empty";
    for (int col = 0; col < LanguageColumns; ++col) {
        const auto value = unescape(fields[2 + col]);
        if (!value) return "a backslash that is not \\t, \\n, \\r, \\\\ or \\xHH";
        // Item lists must split as comma text in every language column; only the check counts, and
        // the split items are not kept.
        if (row.section == "stMultiLines" && !splitCommaText(*value))
            return "an item list with unpaired quotes";
        row.values[col] = *value;
    }
    return {};
}

TranslationTable parseBuiltin(std::string_view text)
{
    auto parsed = parseTranslations(text);
    if (!parsed.table) throw std::logic_error("built-in translation table, " + parsed.error);
    return *parsed.table;
}

} // namespace

// Columns are 1-based, and at() throws std::out_of_range outside 1 to 3. For example, in(3) on a
// row whose german entry is empty returns the english one.
const std::string& TranslationRow::in(int column) const
{
    const std::string& value = values.at(column - 1);
    return value.empty() ? values[0] : value;
}

// Linear search, and the first match wins: a later row with the same section and key is never
// found.
const TranslationRow* TranslationTable::find(std::string_view section, std::string_view key) const
{
    for (const auto& row : rows)
        if (row.section == section && row.key == key) return &row;
    return nullptr;
}

ParsedTranslations parseTranslations(std::string_view text)
{
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3); // spreadsheets write a byte-order mark
    TranslationTable table;
    bool header = false;
    int number = 0;
    while (!text.empty()) {
        // Blank and comment lines are counted too, so the numbers in error messages match the line
        // numbers of the file.
        ++number;
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.empty() || line.starts_with('#')) continue;
        if (!header) {
            if (line != Header)
                return {std::nullopt,
                        "line " + std::to_string(number) +
                            ": the first row must be the header \"section<TAB>key<TAB>english<TAB>"
                            "chinese<TAB>german\""};
            header = true;
            continue;
        }
        TranslationRow row;
        row.line = number;
        // The first bad row ends the parse, and no partial table is returned.
        if (auto error = readRow(line, row); !error.empty())
            return {std::nullopt, "line " + std::to_string(number) + ": " + error};
        table.rows.push_back(std::move(row));
    }
    if (!header) return {std::nullopt, "line " + std::to_string(number) + ": the file has no header row"};
    return {std::move(table), {}};
}

// Empty text gives no items, while a pair of quotes gives one empty item. For example, a,"b,c",""
// gives a, then b,c, then an empty item. A trailing comma adds an empty last item.
std::optional<std::vector<std::string>> splitCommaText(std::string_view text)
{
    std::vector<std::string> items;
    if (text.empty()) return items;
    std::size_t i = 0;
    while (true) {
        std::string item;
        if (i < text.size() && text[i] == '"') {
            for (++i;; ++i) {
                if (i >= text.size()) return std::nullopt;
                if (text[i] != '"') {
                    item += text[i];
                } else if (i + 1 < text.size() && text[i + 1] == '"') {
                    item += '"';
                    ++i;
                } else {
                    ++i;
                    break;
                }
            }
            // After a closing quote only a comma or the end may follow, so "a"b fails.
            if (i < text.size() && text[i] != ',') return std::nullopt;
        } else {
            const auto comma = text.find(',', i);
            item = text.substr(i, comma == std::string_view::npos ? std::string_view::npos : comma - i);
            if (item.find('"') != std::string::npos) return std::nullopt;
            i = comma == std::string_view::npos ? text.size() : comma;
        }
        items.push_back(std::move(item));
        if (i >= text.size()) return items;
        ++i; // the comma
    }
}

// Quotes an item that is empty or holds a blank, comma or quote, doubling any quotes inside, so
// splitCommaText reads the items back. For example, {x y, a} becomes "x y",a.
std::string joinCommaText(const std::vector<std::string>& items)
{
    std::string text;
    for (const auto& item : items) {
        // Comparing addresses puts a comma before every item but the first, even when item values
        // repeat.
        if (&item != &items.front()) text += ',';
        if (!item.empty() && item.find_first_of(" ,\"") == std::string::npos) {
            text += item;
            continue;
        }
        text += '"';
        for (char c : item) text += c == '"' ? std::string("\"\"") : std::string(1, c);
        text += '"';
    }
    return text;
}

const TranslationTable& builtinMainTable()
{
    // Parsed on the first call only; if parsing throws, the static stays uninitialised and the
    // next call tries again.
    static const TranslationTable table = parseBuiltin(lang::mainTableText());
    return table;
}

const TranslationTable& builtinHeaderTable()
{
    static const TranslationTable table = parseBuiltin(lang::headerTableText());
    return table;
}

} // namespace zw
