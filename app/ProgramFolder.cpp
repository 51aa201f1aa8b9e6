/*
 * Chooses the program folder. It is the current directory unless the executable sits in a bin
 * directory beside the installed data folder. In that case the per-user folder under the data home
 * is used, and the installation's files that folder lacks are copied into it.
 */
#include "app/ProgramFolder.h"

namespace zw {

namespace fs = std::filesystem;

namespace {

// Copies what the user's folder lacks, file by file; the user's own files stay as they are.
void copyMissing(const fs::path& from, const fs::path& to, std::error_code& ec)
{
    fs::create_directories(to, ec);
    if (ec) return;
    // The first failure stops the copy. Files copied until then stay, and ec carries the reason to
    // the caller.
    for (auto it = fs::recursive_directory_iterator(from, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Each entry keeps its place below the root: from/help/x.txt goes to to/help/x.txt.
        const fs::path target = to / fs::relative(it->path(), from, ec);
        if (ec) return;
        if (it->is_directory(ec))
            fs::create_directories(target, ec);
        else if (!fs::exists(target, ec))
            fs::copy_file(it->path(), target, ec);
        if (ec) return;
    }
}

} // namespace

ProgramFolder programFolder(const fs::path& executableDir, const fs::path& currentDir,
                            const fs::path& dataHome)
{
    ProgramFolder folder;
    folder.dir = currentDir;
    std::error_code ec;
    const fs::path installed = executableDir.parent_path() / InstalledDataFolder;
    // Any other layout keeps the current directory, with perUser false and no error.
    if (executableDir.filename() != "bin" || !fs::is_directory(installed, ec)) return folder;
    if (dataHome.empty()) {
        // No data home: the current directory is used, and the error text says so.
        folder.error = "neither XDG_DATA_HOME nor HOME is set; using " + currentDir.string();
        return folder;
    }
    folder.dir = dataHome / "zw3185-panel";
    folder.perUser = true;
    copyMissing(installed, folder.dir, ec);
    // On a failed copy, dir and perUser still name the per-user folder; only error is added.
    if (ec) folder.error = folder.dir.string() + ": " + ec.message();
    return folder;
}

fs::path userDataHome(const char* xdgDataHome, const char* home)
{
    // An empty variable counts as unset.
    if (xdgDataHome && *xdgDataHome) return xdgDataHome;
    if (home && *home) return fs::path(home) / ".local/share";
    return {};
}

} // namespace zw
