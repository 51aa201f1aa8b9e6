/*
 * Tests the parser that turns a recorded data file into plot points. Each file text is built with
 * the recording's own header writer and recordLine, joined with CRLF. A mix of good, damaged and
 * special lines then checks the points, unit, headline and damaged-line count. Other cases check
 * that non-data-file input and a missing file give an error.
 */
#include "trend/DataFilePlot.h"
#include "measure/DataFile.h"
#include "params/ParamMirror.h"

#include <gtest/gtest.h>

using namespace zw;

namespace {

// A data file as the recording writes it, with the given record lines after its header.
std::string dataFile(const std::vector<std::string>& records,
                     const std::string& headline = "line 3 since Start")
{
    // Uses a default ParamMirror, since only the header's shape matters to the parser.
    DataFileHeader header;
    header.path = "/tmp/x.dat";
    header.headline = headline;
    header.intervalMs = 1000;
    std::string text;
    for (const std::string& line : dataFileHeader(header, ParamMirror{})) text += line + "\r\n";
    for (const std::string& line : records) text += line + "\r\n";
    return text;
}

} // namespace

TEST(DataFilePlot, PlotsNetAndGrossRecordsAndCountsDamagedLines)
{
    // A point's ms comes from the record number times the 1000 ms interval, so record 5 gives 5000
    // whatever its clock text. Four lines count as damaged: the cut-off line, "1x.5", the control
    // bytes and the overlong number. The dashes record gives no point and no damage. Nothing after
    // AbortLine is plotted, so record 6 is missing.
    const auto plot = parseDataFile(dataFile({
        recordLine("10:00:00", 0, "    12.50 ", "kg  "),
        recordLine("10:00:01 AM CET", 1, " NET     0.50 ", "kg  "),
        "  10:00:0",                                    // cut off by a crash
        recordLine("10:00:03", 3, " NET  1x.5 ", "kg"), // not a number
        recordLine("10:00:04", 4, "   -  -  -  -  -  ", "    "),
        recordLine("10:00:05", 5, " -3.25 ", "    "),
        "\x01\x02garbage",
        "  10:00:06   123456789012345678901234567890       1.00    kg",
        AbortLine,
        recordLine("10:00:06", 6, "  7.00 ", "kg"),
    }));
    EXPECT_TRUE(plot.error.empty());
    EXPECT_EQ(plot.headline, "line 3 since Start");
    EXPECT_EQ(plot.unit, "kg");
    EXPECT_EQ(plot.damaged, 4);
    ASSERT_EQ(plot.points.size(), 3u);
    EXPECT_EQ(plot.points[0].ms, 0);
    EXPECT_EQ(plot.points[0].value, 12.5);
    EXPECT_FALSE(plot.points[0].net);
    EXPECT_EQ(plot.points[1].ms, 1000);
    EXPECT_TRUE(plot.points[1].net);
    EXPECT_EQ(plot.points[2].ms, 5000);
    EXPECT_EQ(plot.points[2].value, -3.25);
}

TEST(DataFilePlot, RefusesWhatIsNoDataFile)
{
    // Empty text, a record line without a header, and a path that does not exist each give an
    // error; a header without records is fine and empty.
    EXPECT_FALSE(parseDataFile("").error.empty());
    EXPECT_FALSE(parseDataFile("  10:00:00       1       NET 2.00    kg\r\n").error.empty());
    EXPECT_FALSE(loadDataFile("/nonexistent/x.dat").error.empty());
    const auto empty = parseDataFile(dataFile({}));
    EXPECT_TRUE(empty.error.empty());
    EXPECT_TRUE(empty.points.empty());
    EXPECT_EQ(empty.damaged, 0);
}
