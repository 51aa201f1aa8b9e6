#pragma once

#include <QMainWindow>

#include <functional>

namespace zw {

// The main window: reports its closing to the application, which ends the program from there or
// refuses it while the program may not end.
class QtMainWindow : public QMainWindow {
    Q_OBJECT

public:
    using QMainWindow::QMainWindow;

    void setCloseHook(std::function<bool()> hook) { closeHook_ = std::move(hook); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::function<bool()> closeHook_;
};

} // namespace zw
