#include "ui/QtPanelStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOption>

namespace zw {

namespace {

// A dotted frame in a colour that stands out from what it surrounds: dark on a grey button or a white
// cell, white around a caption on navy.
QColor focusColour(const QStyleOption& option, const QWidget* widget)
{
    const auto* focus = qstyleoption_cast<const QStyleOptionFocusRect*>(&option);
    if (focus && focus->backgroundColor.isValid())
        return focus->backgroundColor.lightness() > 128 ? Qt::black : Qt::white;
    return option.palette.color(qobject_cast<const QPushButton*>(widget) ? QPalette::ButtonText
                                                                         : QPalette::WindowText);
}

} // namespace

void QtPanelStyle::install()
{
    if (!qobject_cast<QtPanelStyle*>(QApplication::style())) QApplication::setStyle(new QtPanelStyle);
}

// The style marks a focused button only by a border in the selection colour, which disappears on navy.
void QtPanelStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const
{
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element != CE_PushButton || !(option->state & State_HasFocus)) return;
    QStyleOptionFocusRect focus;
    focus.QStyleOption::operator=(*option);
    focus.rect = subElementRect(SE_PushButtonFocusRect, option, widget);
    drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
}

// The style draws the focus frame of check boxes, tabs and cells only after a key press, and in the
// selection colour.
void QtPanelStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    if (element != PE_FrameFocusRect) return QProxyStyle::drawPrimitive(element, option, painter, widget);
    painter->save();
    painter->setPen(QPen(focusColour(*option, widget), 1, Qt::DotLine));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    painter->restore();
}

void QtPanelStyle::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        button->setAutoDefault(true);
    } else if (auto* bar = qobject_cast<QScrollBar*>(widget)) {
        // The arrows take the caption colour, which a group box sets to yellow for its title.
        QPalette palette = bar->palette();
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setColor(group, QPalette::WindowText, palette.color(group, QPalette::ButtonText));
        bar->setPalette(palette);
    }
}

} // namespace zw
