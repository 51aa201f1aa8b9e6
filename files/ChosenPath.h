#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zw {

class DialogService;

// The path with extension (".dat") added when its file name has no dot; the folders' names do
// not count.
std::string withDefaultExtension(std::string path, std::string_view extension);

// The path a file dialog gave, with the extension added as above. Nothing
// when the dialog was cancelled, or when the path is longer than the program keeps: cut short it
// would name another file, so the operator is told instead.
std::optional<std::string> takeChosenPath(DialogService& dialogs, const std::optional<std::string>& chosen,
                                          std::string_view extension = {});

} // namespace zw
