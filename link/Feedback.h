#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zw {

// The one-field status line (Status1).
class StatusSink {
public:
    virtual ~StatusSink() = default;
    virtual void showStatus(std::string_view text) = 0;
};

struct FileDialogRequest {
    std::string title;
    std::string filter;      // as written in the program: " Parameter File (*.par) |*.par"
    std::string initialPath; // a file, a pattern such as ".../par/*.par", or a directory
    std::string defaultExt;  // "par"
};

// Message boxes, file dialogs and the mouse cursor: everything that waits for or informs the
// operator. The cursor lives here because each box first puts the normal cursor back.
class DialogService {
public:
    virtual ~DialogService() = default;
    // Information box with one OK button.
    virtual void information(std::string_view text) = 0;
    // Yes/No box; warning selects the warning icon and makes No the answer Enter gives, for what
    // cannot be undone. True for Yes.
    virtual bool question(std::string_view text, bool warning = false) = 0;
    virtual std::optional<std::string> openFileName(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> saveFileName(const FileDialogRequest& request) = 0;
    virtual void setBusyCursor(bool busy) = 0;
};

} // namespace zw
