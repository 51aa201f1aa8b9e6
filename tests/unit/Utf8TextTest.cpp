#include "files/Utf8Text.h"
#include "files/TextLines.h"

#include <gtest/gtest.h>

namespace zw {
namespace {

// "称重" is two characters of three bytes each; "\xE7\xA7" is a cut one, "\xFF" no UTF-8 at all.
TEST(Utf8Text, CountsAndCutsWholeCharacters)
{
    struct Case {
        std::string text;
        std::size_t characters;
        std::size_t keep;
        std::string kept;
    } cases[] = {
        {"abc", 3, 2, "ab"},
        {"称重", 2, 1, "称"},
        {"a称重b", 4, 3, "a称重"},
        {"a称重b", 4, 2, "a称"},
        {"\xE7\xA7", 2, 1, "\xE7"},     // a cut sequence: each byte a character of its own
        {"\xFF称", 2, 1, "\xFF"},       // a byte that is no UTF-8 does not take the next along
        {"称\xA7\xB0", 3, 2, "称\xA7"}, // stray continuation bytes likewise
        {"", 0, 5, ""},
    };
    for (const Case& t : cases) {
        EXPECT_EQ(characterCount(t.text), t.characters) << t.text;
        EXPECT_EQ(leadingCharacters(t.text, t.keep), t.kept) << t.text;
    }
}

TEST(Utf8Text, LinesReadFromFilesAreCutAtCharactersNotBytes)
{
    std::string chinese;
    for (int i = 0; i < 300; ++i) chinese += "重";
    const auto lines = splitLines(chinese + "\r\nnext\r\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(characterCount(lines[0]), 255u);
    EXPECT_EQ(lines[0].size(), 255u * 3);
    EXPECT_EQ(lines[1], "next");
}

} // namespace
} // namespace zw
