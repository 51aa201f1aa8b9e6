#pragma once

#include <string>
#include <vector>

class QPageLayout;

namespace zw {

// Prints the lines into a PDF file as on a printer's pages. The document is made in memory and
// written with the program's whole-or-nothing writer, so a full disk or a refused target leaves
// the file that was there untouched. Returns the system's reason when the file was not written,
// empty when it was.
[[nodiscard]] std::string savePdf(const std::string& path, const QPageLayout& layout,
                                  const std::vector<std::string>& lines);

} // namespace zw
