#pragma once

#include <string>
#include <vector>

class QPagedPaintDevice;

namespace zw {

// The sizes of the printed font, in points.
inline constexpr double LargestPrintPoints = 9;
inline constexpr double SmallestPrintPoints = 6;

// Prints the lines on the pages of a printer or a PDF file, top to bottom, a new page when one is
// full. The font has a fixed pitch: the program's listings line up their columns with blanks. Its
// size is the largest up to LargestPrintPoints at which the widest line fits the page, so that no
// line loses its end at the right edge; a line too wide even at SmallestPrintPoints goes on in the
// lines below it, under its own indent. False when the device would not start or finish the
// document (a job refused).
bool printTextPages(QPagedPaintDevice& device, const std::vector<std::string>& lines);

} // namespace zw
