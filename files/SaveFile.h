#pragma once

#include <string>
#include <string_view>

namespace zw {

// Makes the text the file's whole content, or leaves the file as it was: the text goes into a
// temporary file beside it, reaches the disk, and only then takes the file's name. A full disk, a
// size limit or the program killed half-way therefore never leaves a fragment where a good file
// was. Returns the system's reason when the file was not written, empty when it was.
[[nodiscard]] std::string saveFile(const std::string& path, std::string_view text);

// Writes all of the text to an open file, going on after interruptions; false with errno set when
// the system refused.
bool writeAll(int fd, std::string_view text);

} // namespace zw
