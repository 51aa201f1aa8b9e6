#pragma once

#include "link/Feedback.h"
#include "ui/HeadlineDialog.h"

#include <string>

namespace zw::cli {

// The operator's side on a terminal: messages go to standard error, questions are answered by
// the command line's flags, file dialogs return the file the command line named.
class CliDialogs : public DialogService {
public:
    void information(std::string_view text) override;
    bool question(std::string_view text, bool warning) override;
    std::optional<std::string> openFileName(const FileDialogRequest&) override { return file; }
    std::optional<std::string> saveFileName(const FileDialogRequest&) override { return file; }
    void setBusyCursor(bool) override {}

    std::string file;       // the file the command works on
    bool answerYes = false; // how questions are answered
    int messagesShown = 0;
};

// The headline of files: given on the command line.
class CliHeadline : public HeadlineDialog {
public:
    void open(const std::string&, const std::string&, bool) override {}
    bool isOpen() const override { return false; }
    std::optional<std::string> confirmedText() const override { return text; }

    std::string text;
};

} // namespace zw::cli
