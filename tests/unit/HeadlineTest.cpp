/*
 * Tests askHeadline against the fixture's scripted header dialog, whose answers are used in order.
 * Each call offers the last accepted headline. A nullopt answer, a dialog closed by its frame,
 * keeps the stored headline. The second argument becomes the dialog caption, a checked Chinese1
 * sets the dialog's chinese flag, and an answer is cut to 255 characters.
 */
#include "ui/HeadlineDialog.h"
#include "unit/ContextFixture.h"

namespace zw {
namespace {

using Headline = test::ContextFixture;

TEST_F(Headline, LastHeadlineIsOfferedAgain)
{
    header.answers = {"line 1", std::nullopt, std::string(300, 'h')};
    askHeadline(c);
    askHeadline(c, "Print record file : x.txt");
    EXPECT_EQ(header.offered, (std::vector<std::string>{"", "line 1"}));
    // Closed by the window frame: the headline stays as it was.
    EXPECT_EQ(c.paths.FileHeadline, "line 1");
    EXPECT_EQ(header.captions.back(), "Print record file : x.txt");

    form.setChecked("Chinese1", true);
    askHeadline(c);
    EXPECT_TRUE(header.chinese);
    EXPECT_EQ(header.offered.back(), "line 1");
    EXPECT_EQ(c.paths.FileHeadline, std::string(255, 'h'));
}

TEST_F(Headline, LongHeadlineKeeps255CharactersWhole)
{
    std::string chinese;
    for (int i = 0; i < 300; ++i) chinese += "称重";
    header.answers = {chinese};
    askHeadline(c);
    // Each character of "称重" is 3 UTF-8 bytes, so 255 characters are 765 bytes. The cut counts
    // characters, not bytes, and never splits one.
    EXPECT_EQ(c.paths.FileHeadline, chinese.substr(0, 255 * 3));
}

} // namespace
} // namespace zw
