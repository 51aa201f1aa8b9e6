#pragma once

#include "ui/HeadlineDialog.h"

#include <QDialog>

#include <memory>

class QLineEdit;
class QWidget;

namespace zw {

// Header1: a stay-on-top dialog with the edit HeaderEdit1 and the button HeaderOK1, centred on
// the main window, which takes no input while it is open.
class QtHeaderDialog : public HeadlineDialog {
public:
    explicit QtHeaderDialog(QWidget* mainWindow) : mainWindow_(mainWindow) {}
    ~QtHeaderDialog() override;

    void open(const std::string& text, const std::string& caption, bool chinese) override;
    bool isOpen() const override;
    std::optional<std::string> confirmedText() const override { return confirmed_; }

    // The dialog while it is open, for tests.
    QDialog* dialog() const { return dialog_.get(); }

private:
    QWidget* mainWindow_;
    std::unique_ptr<QDialog> dialog_;
    std::optional<std::string> confirmed_;
};

} // namespace zw
