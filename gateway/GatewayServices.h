#pragma once

#include "link/Feedback.h"

#include <string_view>

namespace zw::gateway {

// Messages of the transport and the connect go to standard error (the journal under systemd); a
// service has no one to ask, so questions are answered No.
class LogDialogs : public DialogService {
public:
    void information(std::string_view text) override;
    bool question(std::string_view text, bool warning) override;
    std::optional<std::string> openFileName(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> saveFileName(const FileDialogRequest&) override { return std::nullopt; }
    void setBusyCursor(bool) override {}
};

// The window's status line shows each exchange; a long-running service keeps its log for what matters.
class NoStatus : public StatusSink {
public:
    void showStatus(std::string_view) override {}
};

// One line on standard error.
void logLine(std::string_view text);

} // namespace zw::gateway
