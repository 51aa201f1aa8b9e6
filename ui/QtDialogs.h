#pragma once

#include "link/Feedback.h"

class QWidget;

namespace zw {

// Message boxes, file dialogs and the wait cursor with Qt widgets.
class QtDialogs : public DialogService {
public:
    explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    void information(std::string_view text) override;
    bool question(std::string_view text, bool warning) override;
    std::optional<std::string> openFileName(const FileDialogRequest& request) override;
    std::optional<std::string> saveFileName(const FileDialogRequest& request) override;
    void setBusyCursor(bool busy) override;

private:
    QWidget* parent_;
    bool busy_ = false;
};

// The program's filter texts ("description |pattern| description |pattern") in Qt's form.
std::string qtFilterOf(const std::string& filter);

} // namespace zw
