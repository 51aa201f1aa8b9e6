#pragma once

#include <filesystem>
#include <string>

namespace zw {

inline constexpr const char* InstalledDataFolder = "share/zw3185-panel";

// Where the window program keeps its settings, parameter, data and record files.
struct ProgramFolder {
    std::filesystem::path dir;
    bool perUser = false; // the per-user folder of an installed program
    std::string error;    // the per-user folder could not be made ready: why
};

// The directory the program is started in, as always; but a program run from an installation
// (<prefix>/bin beside <prefix>/share/zw3185-panel) has no writable folder of its own, so it uses
// <dataHome>/zw3185-panel, made on the first start with the installation's folders (help texts,
// example files) copied in. Files already there are never overwritten.
ProgramFolder programFolder(const std::filesystem::path& executableDir,
                            const std::filesystem::path& currentDir, const std::filesystem::path& dataHome);

// $XDG_DATA_HOME, else $HOME/.local/share; empty when neither is set.
std::filesystem::path userDataHome(const char* xdgDataHome, const char* home);

} // namespace zw
