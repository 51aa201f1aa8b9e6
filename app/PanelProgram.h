#pragma once

#include "app/PortEventHandler.h"
#include "link/QtClock.h"
#include "link/QtPort.h"
#include "measure/QtPollTimer.h"
#include "panel/Context.h"
#include "trend/QtTrendWindow.h"
#include "ui/QtDialogs.h"
#include "ui/QtForm.h"
#include "ui/QtHeaderDialog.h"
#include "ui/QtLanguage.h"
#include "ui/QtPrinter.h"

#include <string>

namespace zw {

// The window program wired together: real clock, port, window, dialogs and poll timer
// around one Context. The program entry runs it; end-to-end tests and measuring programs drive it
// the same way.
class PanelProgram {
public:
    explicit PanelProgram(const std::string& programDir);
    PanelProgram(const PanelProgram&) = delete;
    PanelProgram& operator=(const PanelProgram&) = delete;

    // Shows the window and runs its start-up (bus grid, defaults, setup file).
    void start();

    Context& context() { return context_; }
    QtForm& form() { return form_; }

private:
    void showComPortHint();

    QtClock clock_;
    QtPort port_;
    QtForm form_;
    QtDialogs dialogs_;
    QtHeaderDialog header_;
    QtPollTimer timer_;
    QtLanguage language_;
    Context context_;
    QtPrinter printer_;
    QtTrendWindow trend_;
    PortEventHandler portEvents_;
};

} // namespace zw
