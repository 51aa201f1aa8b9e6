#pragma once

#include "link/Feedback.h"
#include "panel/HandlerTable.h"

#include <string_view>

namespace zw {

struct Context;
struct Paths;

// The file dialog of the viewer for an item of the file type list DisplFileTyp1 (0 data, 1
// parameter, 2 setup, 3 text file).
FileDialogRequest viewerDialog(int typeIndex, const Paths& paths);

// DisplayFile1: the operator picks a file of the chosen type and the viewer shows it. A data or
// parameter file picked here becomes the current one of its kind.
void DisplayFile1Click(Context& context, std::string_view sender);

// Fills DisplayMemo1 with the file DisplayFileName names; when it cannot be read, says so and
// leaves the memo as it was. True when the memo shows the file.
bool LoadDisplayFile(Context& context);

const HandlerTable& fileViewerHandlers();

} // namespace zw
