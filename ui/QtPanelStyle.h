#pragma once

#include <QProxyStyle>

namespace zw {

// The platform's widget style with what the keyboard needs on the navy pages: a focus mark that stands
// out (the style's own is a border a shade darker than a grey button), Enter pressing the focused
// button as Space does, and scroll-bar arrows in the button text colour, whatever caption colour the
// box around them gives.
class QtPanelStyle : public QProxyStyle {
    Q_OBJECT

public:
    // Makes the application use it, once.
    static void install();

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void polish(QWidget* widget) override;
    using QProxyStyle::polish;
};

} // namespace zw
