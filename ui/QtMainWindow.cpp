/*
 * A close hook that returns false keeps the window open.
 */
#include "ui/QtMainWindow.h"

#include <QCloseEvent>

namespace zw {

void QtMainWindow::closeEvent(QCloseEvent* event)
{
    if (closeHook_ && !closeHook_())
        event->ignore();
    else
        event->accept();
}

} // namespace zw
