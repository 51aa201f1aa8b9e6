/*
 * Turns a file dialog's answer into a path the program can keep: it adds the default extension
 * when the file name has no dot, and it refuses, telling the operator, a path longer than
 * TextLimit characters.
 */
#include "files/ChosenPath.h"

#include "files/Utf8Text.h"
#include "link/Feedback.h"

namespace zw {

std::string withDefaultExtension(std::string path, std::string_view extension)
{
    // The dot search starts at the name, so "a.b/c" still gets the extension while "a/c.txt" does
    // not.
    const std::size_t nameStart = path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1;
    if (path.find('.', nameStart) == std::string::npos) path += extension;
    return path;
}

std::optional<std::string> takeChosenPath(DialogService& dialogs, const std::optional<std::string>& chosen,
                                          std::string_view extension)
{
    if (!chosen) return std::nullopt;
    const std::string path = withDefaultExtension(*chosen, extension);
    if (characterCount(path) > TextLimit) {
        dialogs.information("The path is longer than " + std::to_string(TextLimit) + " characters:\n" + path);
        return std::nullopt;
    }
    return path;
}

} // namespace zw
