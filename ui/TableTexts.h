#pragma once

#include "ui/TranslationTable.h"

#include <string>
#include <string_view>
#include <vector>

namespace zw {

// A text of the main window's translation table that belongs to no control of the window: the
// trend window's captions and axis names, the record file dialog's title and filter. The English
// text stands here too, for a table without the row.
struct TableText {
    std::string_view section;
    std::string_view key;
    std::string_view english;
};

namespace tableText {
inline constexpr TableText TrendTitle{"stCaptions", "TrendWindow", "Trend"};
inline constexpr TableText TrendPause{"stCaptions", "TrendPause", "Pause"};
inline constexpr TableText TrendLive{"stCaptions", "TrendLive", "Live"};
inline constexpr TableText TrendOpenFile{"stCaptions", "TrendOpenFile", "Open data file"};
inline constexpr TableText TrendExportCsv{"stCaptions", "TrendExportCsv", "Export CSV"};
inline constexpr TableText TrendExportPng{"stCaptions", "TrendExportPng", "Export PNG"};
inline constexpr TableText TrendTimeAxis{"stOtherStrings", "TrendWindow.TimeAxis", "seconds"};
inline constexpr TableText TrendFileTimeAxis{"stOtherStrings", "TrendWindow.FileTimeAxis",
                                             "seconds since Start"};
inline constexpr TableText TrendNoValues{"stOtherStrings", "TrendInfo.NoValues", "no values yet"};
inline constexpr TableText TrendDamaged{"stOtherStrings", "TrendInfo.Damaged", "damaged lines skipped: "};
inline constexpr TableText RecordDialogTitle{"stOtherStrings", "RecordDialog32.Title",
                                             "Open Record file *.dat"};
inline constexpr TableText RecordDialogFilter{"stOtherStrings", "RecordDialog32.Filter",
                                              " Record File (*.dat) |*.dat"};
} // namespace tableText

// All of the above: the rows a translation file may hold besides those of the window's controls.
const std::vector<TableText>& tableTextsBeyondTheWindow();

// The text in a column of a table (1 english, 2 chinese, 3 german); the English one where the table
// has no row or leaves the entry empty.
std::string textIn(const TranslationTable& table, int column, const TableText& text);

} // namespace zw
