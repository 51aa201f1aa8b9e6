/*
 * Checks the text helpers behind command-line output: JSON string escaping, the conversion of
 * display text to JSON numbers, and ordered JSON objects and arrays. It also covers the text, CSV
 * and JSON forms of a measured line, CSV quoting, and the ISO timestamp built from a broken-down
 * time plus milliseconds.
 */
#include "cli/MeasuredLine.h"
#include "panel/JsonText.h"
#include "panel/TimeStamp.h"

#include <gtest/gtest.h>

namespace zw::cli {
namespace {

TEST(CliOutput, JsonStringsAreEscaped)
{
    EXPECT_EQ(jsonString("ZW3185,0012345,P73"), "\"ZW3185,0012345,P73\"");
    EXPECT_EQ(jsonString("a \"b\" c\\d"), R"("a \"b\" c\\d")");
    EXPECT_EQ(jsonString(std::string("\r\n\t\x01\x7f", 5)), R"("\r\n\t\u0001\u007f")");
    // Valid UTF-8 passes through unescaped.
    EXPECT_EQ(jsonString("趋势 Ä"), "\"趋势 Ä\"");
    // Bytes that are no UTF-8, as a disturbed answer may hold: taken as Latin-1.
    EXPECT_EQ(jsonString("a\xA7\xE4x\xF8"), R"("a\u00a7\u00e4x\u00f8")");
}

TEST(CliOutput, DisplayTextsBecomeJsonNumbers)
{
    // Leading blanks and a plus sign are dropped, and leading zeros are stripped down to one
    // before the point ("-000.10" gives "-0.10"). Anything that is not a plain signed decimal with
    // digits on both sides of an optional point becomes null: empty text, dashes, two points, a
    // bare leading or trailing point, an exponent, or an inner blank.
    const std::pair<const char*, const char*> cases[] = {
        {"  12.50", "12.50"}, {"-0.3", "-0.3"}, {"007", "7"},       {"+5", "5"},       {"0", "0"},
        {"-000.10", "-0.10"}, {"", "null"},     {"------", "null"}, {"1.2.3", "null"}, {"12.", "null"},
        {".5", "null"},       {"1e5", "null"},  {"- 1", "null"}};
    for (const auto& [text, json] : cases) EXPECT_EQ(jsonNumber(text), json) << '"' << text << '"';
}

TEST(CliOutput, ObjectsKeepTheirOrder)
{
    JsonArray list;
    // add and the JsonObject setters return the object, so calls chain; "null" is inserted as raw
    // text, not as a quoted string.
    list.add(JsonObject().number("b", 2).text("a", "x").boolean("ok", false).str()).add("null");
    EXPECT_EQ(JsonObject().raw("list", list.str()).raw("empty", JsonObject().str()).str(),
              R"({"list":[{"b":2,"a":"x","ok":false},null],"empty":{}})");
}

TEST(CliOutput, MeasuredLineInEachFormat)
{
    // Text joins the fields with blanks as they are. CSV trims the status and quotes it because it
    // holds a comma. JSON trims it as well and writes the value as a number.
    const MeasuredLine value{"2026-03-01T14:05:09.042+01:00", "12.50", "kg", "  stable, net  "};
    EXPECT_EQ(formatMeasuredLine(value, OutputFormat::Text),
              "2026-03-01T14:05:09.042+01:00 12.50 kg   stable, net  ");
    EXPECT_EQ(formatMeasuredLine(value, OutputFormat::Csv),
              "2026-03-01T14:05:09.042+01:00,12.50,kg,\"stable, net\"");
    EXPECT_EQ(formatMeasuredLine(value, OutputFormat::Json),
              R"({"time":"2026-03-01T14:05:09.042+01:00","value":12.50,"unit":"kg","status":"stable, net"})");

    // An empty time is left out of the text line and the JSON. A display that is no number gives
    // "value":null plus a "display" field that keeps the raw text.
    const MeasuredLine overload{"", "------", "t", "overload"};
    EXPECT_EQ(formatMeasuredLine(overload, OutputFormat::Text), "------ t overload");
    EXPECT_EQ(formatMeasuredLine(overload, OutputFormat::Json),
              R"({"value":null,"display":"------","unit":"t","status":"overload"})");
    // Inner quotes are doubled and the whole field quoted.
    EXPECT_EQ(csvField("say \"hi\""), R"("say ""hi""")");
}

TEST(CliOutput, TimeStampCarriesMillisecondsAndOffset)
{
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 2 mean March 2026. tm_gmtoff is in
    // seconds east of UTC: 3600 gives +01:00 and -12600 gives -03:30. Milliseconds are padded to
    // three digits.
    std::tm t{};
    t.tm_year = 126;
    t.tm_mon = 2;
    t.tm_mday = 1;
    t.tm_hour = 4;
    t.tm_min = 5;
    t.tm_sec = 9;
    t.tm_gmtoff = 3600;
    EXPECT_EQ(isoTimeStamp(t, 42), "2026-03-01T04:05:09.042+01:00");
    t.tm_gmtoff = -(3 * 3600 + 30 * 60);
    EXPECT_EQ(isoTimeStamp(t, 999), "2026-03-01T04:05:09.999-03:30");
    t.tm_gmtoff = 0;
    EXPECT_EQ(isoTimeStamp(t, 0), "2026-03-01T04:05:09.000+00:00");
}

} // namespace
} // namespace zw::cli
