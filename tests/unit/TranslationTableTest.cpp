// The translation file format: rows, escapes, item lists, and the line a damaged file names.

#include "ui/TranslationTable.h"
#include "ui/Layout.h"

#include <gtest/gtest.h>

using namespace zw;

namespace {

// Header row of five tab-separated columns: section, key, then the languages in the order english,
// chinese, german.
constexpr std::string_view Head = "section\tkey\tenglish\tchinese\tgerman\n";

} // namespace

TEST(TranslationFile, ReadsRowsWithCommentsEscapesAndWindowsLineEnds)
{
    // A UTF-8 byte order mark, a comment line and a blank line come before the header and are
    // skipped. The rows mix CRLF and LF endings, and the last row has none.
    const auto parsed =
        parseTranslations("\xEF\xBB\xBF# comment\r\n\r\n" + std::string(Head) +
                          "stCaptions\tTARE1\tTare\t去皮\tTarieren\r\n"
                          "stHints\tB_CSN\tA\\tB\\nC\\\\D\\x1D\t\t\n"
                          "stMultiLines\tPZTR1.Items\t\" OFF\",\"  ON\"\t关,开\t\"  AUS\",\"  EIN\"");
    ASSERT_TRUE(parsed.table) << parsed.error;
    const auto& rows = parsed.table->rows;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].values[1], "去皮");
    EXPECT_EQ(rows[1].values[0], "A\tB\nC\\D\x1D");
    // in() counts columns from 1 and reads values[col-1]: in(3) is the german entry, which is
    // empty here, so it falls back to values[0].
    EXPECT_EQ(rows[1].in(3), rows[1].values[0]) << "an empty entry shows the english text";
    EXPECT_EQ(splitCommaText(rows[2].in(2)), (std::vector<std::string>{"关", "开"}));
}

TEST(TranslationFile, DamagedFileNamesTheLine)
{
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"stCaptions\tTARE1\tTare\t去皮\tTarieren\n", "line 1: the first row must be the header"},
        {"", "line 0: the file has no header row"},
        {std::string(Head) + "stCaptions\tTARE1\tTare\t去皮\n", "line 2: 4 fields"},
        {std::string(Head) + "\n# x\nstCaptions\tTARE1\tTare\t去皮\tTarieren\tmore\n", "line 4: 6 fields"},
        {std::string(Head) + "stFonts\tTARE1\tArial\tArial\tArial\n", "line 2: unknown section \"stFonts\""},
        {std::string(Head) + "stCaptions\tTARE1\tTa\\qre\t\t\n", "line 2: a backslash"},
        {std::string(Head) + "stCaptions\tTARE1\tTare\\x4\t\t\n", "line 2: a backslash"},
        {std::string(Head) + "stMultiLines\tPZTR1.Items\t\" OFF,ON\t\t\n",
         "line 2: an item list with unpaired quotes"},
        {std::string(Head) + "stCaptions\tTARE1\tTare\t\t\xE4nderung\n", "line 2: the text is not UTF-8"},
        {std::string(Head) + "stCaptions\t\tTare\t\t\n", "line 2: the key is empty"},
    };
    // Only the start of each error is compared, so a message may add detail after what it names.
    for (const auto& c : cases) {
        const auto parsed = parseTranslations(c.text);
        EXPECT_FALSE(parsed.table) << c.text;
        EXPECT_TRUE(parsed.error.starts_with(c.error)) << parsed.error;
    }
}

TEST(TranslationFile, CommaTextKeepsBlanksEmptyItemsQuotesAndControlCharacters)
{
    // The items cover each case that needs quoting: a leading blank, an empty item, and an
    // embedded quote with a comma. A control character such as 0x1D stays unquoted.
    const std::vector<std::string> items{"OFF", " 0.5 d/ sec.", "", "a \"b\", c", "x\x1D"};
    const std::string text = joinCommaText(items);
    // An embedded quote is written twice inside its quoted item.
    EXPECT_EQ(text, "OFF,\" 0.5 d/ sec.\",\"\",\"a \"\"b\"\", c\",x\x1D");
    EXPECT_EQ(splitCommaText(text), items);
    // An empty text gives no items, while a quoted empty pair gives one empty item.
    EXPECT_EQ(splitCommaText(""), std::vector<std::string>{});
    // Rejected: an unclosed quote, text after a closing quote, and a quote inside an unquoted
    // item.
    for (const char* bad : {"\"open", "\"a\"b", "a\"b"}) EXPECT_FALSE(splitCommaText(bad)) << bad;
}

// Every caption, hint and item list of the window has its German and Chinese text in the table the
// program carries, and every translated list keeps the item count the parameter logic indexes.
TEST(TranslationFile, BuiltInTableTranslatesEveryTextOfTheWindow)
{
    using layout::Kind;
    const TranslationTable& table = builtinMainTable();
    // The quoted row of the clear-sums button has an English caption only.
    const auto englishOnly = [](std::string_view key) { return key == "B_CSN"; };
    const auto complete = [&](std::string_view section, std::string_view key) {
        const TranslationRow* row = table.find(section, key);
        if (!row) return ::testing::AssertionFailure() << section << " " << key << " has no row";
        for (const auto& value : row->values)
            if (value.empty() && !(section == "stCaptions" && englishOnly(key)))
                return ::testing::AssertionFailure() << section << " " << key << " lacks a language";
        return ::testing::AssertionSuccess();
    };
    for (const auto& c : layout::windowComponents()) {
        // The window's own row is keyed TForm1; every other component is keyed by its name.
        const std::string key = c.kind == Kind::Window ? "TForm1" : std::string(c.name);
        // Edits, combos, memos, displays and the status line have no caption row, so their text is
        // not checked.
        const bool captioned = c.kind != Kind::Edit && c.kind != Kind::Combo && c.kind != Kind::Memo &&
                               c.kind != Kind::Display && c.kind != Kind::StatusLine;
        if (captioned && !c.text.empty()) {
            EXPECT_TRUE(complete("stCaptions", key));
            if (const auto* row = table.find("stCaptions", key)) EXPECT_EQ(row->values[0], c.text) << key;
        }
        if (!c.hint.empty()) {
            EXPECT_TRUE(complete("stHints", key));
            if (const auto* row = table.find("stHints", key)) EXPECT_EQ(row->values[0], c.hint) << key;
        }
        // Item rows use the key plus .Items, and their English column must split back to exactly
        // the design items.
        if (!c.items.empty() && c.kind != Kind::Memo) {
            EXPECT_TRUE(complete("stMultiLines", key + ".Items"));
            const auto* row = table.find("stMultiLines", key + ".Items");
            if (!row) continue;
            const std::vector<std::string> design(c.items.begin(), c.items.end());
            EXPECT_EQ(splitCommaText(row->values[0]), design) << key;
            // Columns 2 up to LanguageColumns are checked by count, because the parameter logic
            // indexes the lists by position. A column that fails to split counts as empty, and so
            // fails the check.
            for (int col = 2; col <= LanguageColumns; ++col)
                EXPECT_EQ(splitCommaText(row->values[col - 1]).value_or(std::vector<std::string>{}).size(),
                          design.size())
                    << key << " column " << col;
        }
    }
}
