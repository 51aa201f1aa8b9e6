#include "app/SetupFile.h"

#include <gtest/gtest.h>

namespace zw {
namespace {

// The 20 lines of a setup file with the given value lines (1-based line number -> text).
std::string setupText(std::initializer_list<std::pair<int, const char*>> values, const char* eol = "\r\n")
{
    // Every line not listed stays a label line; line numbers are 1-based, so {3, "1"} sets
    // lines[2].
    std::vector<std::string> lines(20, "[comment]");
    for (auto [line, text] : values) lines[line - 1] = text;
    std::string text;
    for (const auto& l : lines) text += l + eol;
    return text;
}

TEST(SetupFile, ShortFileGivesDefaults)
{
    // Only the two label lines are present, so every value line is missing and takes its default.
    const SetupFileValues v = parseSetupFile("[00 Setupfile ZW3185_Panel]\r\n[01 COM-Port: 1...29]\r\n");
    EXPECT_EQ(v.ComPortNumber, 1);
    EXPECT_EQ(v.BaudRate, 9600);
    EXPECT_EQ(v.DeviceAddress, 31);
    EXPECT_EQ(v.ParitySetting, 1);
    EXPECT_EQ(v.InternalLevel, 1);
    EXPECT_EQ(v.IdnVersion, 10);
    EXPECT_EQ(v.LanguageSetting, 1);
    EXPECT_FALSE(v.ParFileName);
    EXPECT_FALSE(v.DatFileName);
}

// A value that is not taken gives way to its line's default, and is named with it.
TEST(SetupFile, BadValuesFallBackLineByLineAndAreNamed)
{
    struct Case {
        int line;
        const char* text;
        // Member pointer naming the field each case checks, read back through v.*c.field.
        int SetupFileValues::*field;
        int expected;
        const char* replaced; // empty: taken
    };
    // Edges: COM port 30 is taken while 31 and 0 fall back, address 45 is taken while 90 and -1
    // fall back, and "5 " falls back because trailing spaces are not trimmed.
    const Case cases[] = {
        {3, "30", &SetupFileValues::ComPortNumber, 30, ""},
        {3, "31", &SetupFileValues::ComPortNumber, 1, "COM port \"31\" -> 1"},
        {3, "0", &SetupFileValues::ComPortNumber, 1, "COM port \"0\" -> 1"},
        {5, "19200", &SetupFileValues::BaudRate, 19200, ""},
        {5, "14400", &SetupFileValues::BaudRate, 9600, "baud rate \"14400\" -> 9600"},
        {7, "45", &SetupFileValues::DeviceAddress, 45, ""},
        {7, "90", &SetupFileValues::DeviceAddress, 31, "address \"90\" -> 31"},
        {7, "-1", &SetupFileValues::DeviceAddress, 31, "address \"-1\" -> 31"},
        {9, "0", &SetupFileValues::ParitySetting, 0, ""},
        {9, "1", &SetupFileValues::ParitySetting, 1, ""},
        {9, "2", &SetupFileValues::ParitySetting, 1, "parity \"2\" -> 1"},
        {9, "-1", &SetupFileValues::ParitySetting, 1, "parity \"-1\" -> 1"},
        {9, "none", &SetupFileValues::ParitySetting, 1, "parity \"none\" -> 1"},
        {11, "27346", &SetupFileValues::InternalLevel, 27346, ""},
        {11, "x", &SetupFileValues::InternalLevel, 1, "access level \"x\" -> 1"},
        {13, "73", &SetupFileValues::IdnVersion, 73, ""},
        {13, "P73", &SetupFileValues::IdnVersion, 10, "version \"P73\" -> 10"},
        {15, "3", &SetupFileValues::LanguageSetting, 3, ""},
        {15, "7", &SetupFileValues::LanguageSetting, 1, "language \"7\" -> 1"},
        {15, "5 ", &SetupFileValues::LanguageSetting, 1, "language \"5 \" -> 1"},
    };
    for (const Case& c : cases) {
        // The other value lines hold good values: only the line of the case is named.
        const SetupFileValues v = parseSetupFile(setupText(
            {{3, "1"}, {5, "9600"}, {7, "1"}, {9, "1"}, {11, "1"}, {13, "73"}, {15, "1"}, {c.line, c.text}}));
        EXPECT_EQ(v.*c.field, c.expected) << "line " << c.line << " \"" << c.text << "\"";
        const std::vector<std::string> replaced =
            *c.replaced ? std::vector<std::string>{c.replaced} : std::vector<std::string>{};
        EXPECT_EQ(v.replaced, replaced) << "line " << c.line << " \"" << c.text << "\"";
    }
    // A file that ends early gives defaults without naming them: nothing was replaced.
    EXPECT_TRUE(parseSetupFile("[00 Setupfile ZW3185_Panel]\r\n").replaced.empty());
}

TEST(SetupFile, PathsAreTakenWhenPresent)
{
    SetupFileValues v = parseSetupFile(setupText({{17, "/data/par/a.par"}, {19, ""}}, "\n"));
    EXPECT_EQ(v.ParFileName, "/data/par/a.par");
    EXPECT_FALSE(v.DatFileName);
}

TEST(SetupFile, PathsWithLineBreaksKeepTheLayout)
{
    // Line breaks inside a path become spaces, one per character: "\r\n" turns into two spaces and
    // "\n" into one, as the read-back below shows.
    const std::string text = formatSetupFile({1, 9600, 1, 1, 1, 73, 1, "/p/a\r\n1.par", "/p/\ndat"});
    // Twenty newlines means twenty lines, each one terminated, whatever the paths held.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 20);
    const SetupFileValues v = parseSetupFile(text);
    EXPECT_EQ(v.ParFileName, "/p/a  1.par");
    EXPECT_EQ(v.DatFileName, "/p/ dat");
}

TEST(SetupFile, WrittenFileReadsBack)
{
    const SetupFileContent content{7, 38400, 12, 0, 5, 73, 2, "/p/par/x.par", "/p/dat/y.dat"};
    const std::string text = formatSetupFile(content);
    // 29 is the 27-character header line plus its "\r\n".
    EXPECT_EQ(text.substr(0, 29), "[00 Setupfile ZW3185_Panel]\r\n");
    EXPECT_NE(text.find("\r\n[END INI_File ZW3185_Panel :  ZW3185_Panel  V1.0.8]\r\n"), std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 20);

    const SetupFileValues v = parseSetupFile(text);
    EXPECT_EQ(v.ComPortNumber, 7);
    EXPECT_EQ(v.BaudRate, 38400);
    EXPECT_EQ(v.DeviceAddress, 12);
    EXPECT_EQ(v.ParitySetting, 0);
    EXPECT_EQ(v.InternalLevel, 5);
    EXPECT_EQ(v.IdnVersion, 73);
    EXPECT_EQ(v.LanguageSetting, 2);
    EXPECT_EQ(v.ParFileName, "/p/par/x.par");
    EXPECT_EQ(v.DatFileName, "/p/dat/y.dat");
}

} // namespace
} // namespace zw
