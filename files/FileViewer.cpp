#include "files/FileViewer.h"

#include "files/ChosenPath.h"
#include "files/TextLines.h"
#include "panel/Context.h"

#include <limits>

namespace zw {

namespace {

// The viewer reads whole files into the memo. A data file of the longest recording the Measure
// page offers is about 2 MB; the limit leaves room for that and keeps a stray huge file from
// filling the memory.
constexpr std::size_t MaxViewedFileBytes = 32 * 1024 * 1024;

} // namespace

FileDialogRequest viewerDialog(int typeIndex, const Paths& paths)
{
    switch (typeIndex) {
    case 0:
        return {"Display file *.dat", " data File (*.dat) |*.dat| all files (*.*) |*.*", paths.DatFileName,
                "*.dat"};
    case 1:
        return {"Display file *.par", " Param.File (*.par) |*.par| all files (*.*) |*.*", paths.ParFileName,
                "*.par"};
    case 2:
        return {"Display file *.ini", " Init File (*.ini) |*.ini| all files (*.*) |*.*",
                paths.ProgramDir + "*.ini", "*.ini"};
    default:
        return {"Display file *.txt", " Init File (*.txt) |*.txt| all files (*.*) |*.*",
                paths.DisplayFileName, "*.txt"};
    }
}

void DisplayFile1Click(Context& c, std::string_view)
{
    const int type = c.form.itemIndex("DisplFileTyp1");
    const auto chosen = takeChosenPath(c.dialogs, c.dialogs.openFileName(viewerDialog(type, c.paths)));
    if (!chosen) return;
    const std::string& path = *chosen;
    if (type == 0) c.paths.DatFileName = path;
    if (type == 1) c.paths.ParFileName = path;
    c.paths.DisplayFileName = path;
    if (!fileExists(path)) {
        c.status(" file " + path + " does not exist");
        c.form.setItems("DisplayMemo1", {});
        return;
    }
    if (!LoadDisplayFile(c)) return;
    c.status("  File : " + path);
    c.form.setFocus("DisplayMemo1");
}

bool LoadDisplayFile(Context& c)
{
    const FileText file = readFileText(c.paths.DisplayFileName, MaxViewedFileBytes);
    if (!file.text) {
        c.dialogs.information("Error opening File " + c.paths.DisplayFileName + "\n" + file.error);
        return false;
    }
    // Shown as they are: the viewer does not cut long lines.
    c.form.setItems("DisplayMemo1", splitLines(*file.text, std::numeric_limits<std::size_t>::max()));
    return true;
}

const HandlerTable& fileViewerHandlers()
{
    static const HandlerTable table{
        {"DisplayFile1Click", DisplayFile1Click},
    };
    return table;
}

} // namespace zw
