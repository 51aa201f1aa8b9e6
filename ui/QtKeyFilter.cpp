#include "ui/QtKeyFilter.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <array>
#include <utility>

namespace zw {

namespace {

// Keys whose Qt codes differ from the terminal's key codes. Letters, digits and the space bar carry
// the same codes in both.
constexpr std::array<std::pair<int, int>, 15> keyCodes{{
    {Qt::Key_Return, 13},
    {Qt::Key_Enter, 13},
    {Qt::Key_Backspace, 8},
    {Qt::Key_Tab, 9},
    {Qt::Key_Escape, 27},
    {Qt::Key_PageUp, 33},
    {Qt::Key_PageDown, 34},
    {Qt::Key_End, 35},
    {Qt::Key_Home, 36},
    {Qt::Key_Left, 37},
    {Qt::Key_Up, 38},
    {Qt::Key_Right, 39},
    {Qt::Key_Down, 40},
    {Qt::Key_Insert, 45},
    {Qt::Key_Delete, 46},
}};

bool sameInBoth(int key)
{
    return key == Qt::Key_Space || (key >= Qt::Key_0 && key <= Qt::Key_9) ||
           (key >= Qt::Key_A && key <= Qt::Key_Z);
}

} // namespace

QtKeyFilter::QtKeyFilter(QObject* watched, Handler handler) : QObject(watched), handler_(std::move(handler))
{
    watched->installEventFilter(this);
}

int QtKeyFilter::terminalKey(int qtKey)
{
    if (sameInBoth(qtKey)) return qtKey;
    for (const auto& [qt, terminal] : keyCodes)
        if (qt == qtKey) return terminal;
    return 0;
}

int QtKeyFilter::qtKey(int terminalKey)
{
    if (sameInBoth(terminalKey)) return terminalKey;
    for (const auto& [qt, terminal] : keyCodes)
        if (terminal == terminalKey) return qt;
    return 0;
}

bool QtKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || forwarding_) return false;
    const auto* press = static_cast<QKeyEvent*>(event);
    const int key = terminalKey(press->key());
    if (key == 0) return false;
    const int result = handler_(key);
    if (result == key) return false;
    const int replacement = qtKey(result);
    if (replacement != 0) {
        // The widget gets the replacement key as if it had been pressed; the handler has seen the
        // pressed key already.
        QKeyEvent replaced(QEvent::KeyPress, replacement, press->modifiers());
        forwarding_ = true;
        QCoreApplication::sendEvent(watched, &replaced);
        forwarding_ = false;
    }
    return true;
}

} // namespace zw
