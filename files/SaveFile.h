#pragma once

#include <string>
#include <string_view>

namespace zw {

// The file a write to a path really replaces. A symbolic link is written through, as editors do:
// its target gets the new content and the link stays a link. A name that is not a regular file (a
// device, a FIFO, a socket, a folder) is refused: renaming a file over it would remove the node,
// and opening it could block for ever or write into a device.
struct FileTarget {
    std::string path;  // the file that is written: the path itself, or the end of its links
    std::string error; // why nothing may be written there; empty when it may
};
FileTarget fileTarget(const std::string& path);

// Empty when a file can be saved at the path now: its target is a regular file or not there yet,
// and its folder takes a new file (tried with a temporary one, removed at once). Otherwise the
// reason. For operations that work long before they write their file.
std::string checkSaveTarget(const std::string& path);

// Makes the text the file's whole content, or leaves the file as it was: the text goes into a
// temporary file beside it, reaches the disk, and only then takes the file's name. A full disk, a
// size limit or the program killed half-way therefore never leaves a fragment where a good file
// was. Returns the system's reason when the file was not written, empty when it was.
[[nodiscard]] std::string saveFile(const std::string& path, std::string_view text);

// Writes all of the text to an open file, going on after interruptions; false with errno set when
// the system refused.
bool writeAll(int fd, std::string_view text);

} // namespace zw
