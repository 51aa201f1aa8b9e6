#include "files/ChosenPath.h"
#include "unit/Recorders.h"

#include <gtest/gtest.h>

namespace zw {
namespace {

TEST(ChosenPath, ExtensionIsAddedWhenTheFileNameHasNoDot)
{
    struct Case {
        const char* path;
        const char* withExtension;
    } cases[] = {
        {"/home/op/.local/share/zw3185-panel/dat/run1", "/home/op/.local/share/zw3185-panel/dat/run1.dat"},
        {"/data/v1.2/run1", "/data/v1.2/run1.dat"},
        {"/data/run1.old", "/data/run1.old"},
        {"/data/run1.dat", "/data/run1.dat"},
        {"run1", "run1.dat"},
    };
    for (const Case& t : cases) EXPECT_EQ(withDefaultExtension(t.path, ".dat"), t.withExtension) << t.path;
}

// Cut short, a path names another file, which might be one the operator already has.
TEST(ChosenPath, APathLongerThanTheProgramKeepsIsRefusedNotCut)
{
    test::ScriptedDialogs dialogs;
    EXPECT_FALSE(takeChosenPath(dialogs, std::nullopt, ".dat"));
    EXPECT_TRUE(dialogs.messages.empty());

    // 255 characters with the extension, however many bytes they take.
    std::string fits = "/";
    for (int i = 0; i < 250; ++i) fits += "重";
    EXPECT_EQ(takeChosenPath(dialogs, fits, ".dat"), fits + ".dat");
    EXPECT_TRUE(dialogs.messages.empty());

    EXPECT_FALSE(takeChosenPath(dialogs, fits + "x", ".dat"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], "The path is longer than 255 characters:\n" + fits + "x.dat");
}

} // namespace
} // namespace zw
