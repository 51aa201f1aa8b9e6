#include "ui/QtWindowStyle.h"

#include "ui/QtPanelStyle.h"

#include <QFontDatabase>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

namespace zw {

namespace {

const QColor navy(0, 0, 128);
const QColor classicGrey(212, 208, 200);
const QColor paleCaption(150, 150, 200); // disabled captions stay legible on navy

void setCaptionColour(QWidget& widget, const QColor& colour)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Active, QPalette::WindowText, colour);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, colour);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, paleCaption);
    widget.setPalette(palette);
}

void setPanelColours(QLabel& label, const QColor& background)
{
    label.setAutoFillBackground(true);
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, Qt::black);
    label.setPalette(palette);
}

void styleMenuBar(QMenuBar& menuBar)
{
    QPalette palette = menuBar.palette();
    palette.setColor(QPalette::Window, classicGrey);
    palette.setColor(QPalette::Button, classicGrey);
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::ButtonText, Qt::black);
    // A menu that is off must look off: the colours above would paint it as an active one.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, Qt::darkGray);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, Qt::darkGray);
    menuBar.setPalette(palette);
}

} // namespace

void styleWindow(QMainWindow& window)
{
    QtPanelStyle::install();
    QPalette palette;
    palette.setColor(QPalette::Window, navy);
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, QColor(236, 236, 236));
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Button, classicGrey);
    palette.setColor(QPalette::ButtonText, Qt::black);
    palette.setColor(QPalette::Highlight, QColor(10, 36, 106));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
    palette.setColor(QPalette::ToolTipText, Qt::black);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, paleCaption);
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(120, 120, 120));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(140, 140, 140));
    palette.setColor(QPalette::Disabled, QPalette::Base, QColor(230, 230, 230));
    window.setPalette(palette);
    window.setFont(QFont("Arial", 8, QFont::Bold));
    styleMenuBar(*window.menuBar());
}

void stylePageControl(QTabWidget& pageControl)
{
    QPalette palette = pageControl.tabBar()->palette();
    palette.setColor(QPalette::Active, QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, Qt::black);
    // While a device action holds the pages (a memory clear of three minutes), the tabs must look
    // as unavailable as they are.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, Qt::darkGray);
    pageControl.tabBar()->setPalette(palette);
    // The ten parameter pages' captions fit in one row only in a lighter, smaller type.
    QFont font = pageControl.tabBar()->font();
    font.setBold(false);
    font.setPointSize(7);
    pageControl.tabBar()->setFont(font);
}

void stylePage(QWidget& page)
{
    page.setAutoFillBackground(true);
}

void styleGroup(QGroupBox& group)
{
    setCaptionColour(group, Qt::yellow);
}

void styleCaption(QWidget& caption)
{
    setCaptionColour(caption, Qt::white);
}

void styleStatusLine(QLabel& status)
{
    status.setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setPanelColours(status, classicGrey);
}

void styleDisplay(QLabel& display, DisplayRole role, const QStringList& widestTexts)
{
    display.setFrameStyle(QFrame::Panel | QFrame::Sunken);
    display.setLineWidth(2);
    setPanelColours(display, QColor(240, 240, 232));
    display.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (role != DisplayRole::Figure) {
        QFont font = display.font();
        font.setPointSize(role == DisplayRole::MeasuredValue ? 36 : 18);
        display.setFont(font);
    }
    const QFontMetrics metrics(display.font());
    int widest = metrics.horizontalAdvance(display.text());
    for (const QString& text : widestTexts) widest = std::max(widest, metrics.horizontalAdvance(text));
    // A little room on both sides of the text, inside the frame; a framed label would keep half an
    // "x" of its font, which the large value display cannot spare.
    constexpr int indent = 4;
    display.setIndent(indent);
    // A fixed size: a new value must not make the page lay itself out and repaint whole, many
    // times a second while polling.
    display.setFixedSize(widest + 2 * (display.frameWidth() + indent), metrics.height() + 8);
}

void styleLiveLabel(QLabel& label, const QString& widest)
{
    const QFontMetrics metrics(label.font());
    label.setFixedSize(metrics.horizontalAdvance(widest) + 4, metrics.height() + 2);
}

void styleActivitySign(QLabel& sign)
{
    styleLiveLabel(sign, "W");
    const auto* group = qobject_cast<const QGroupBox*>(sign.parentWidget());
    if (!group) return;
    // The style draws a faint picture over the window colour inside a group box: a box of the same
    // palette, drawn once, tells the colour the sign sits on.
    QGroupBox sample;
    sample.setPalette(group->palette());
    sample.resize(64, 64);
    QImage inside(sample.size(), QImage::Format_RGB32);
    inside.fill(group->palette().color(QPalette::Window));
    sample.render(&inside, QPoint(), QRegion(), QWidget::RenderFlags());
    setPanelColours(sign, inside.pixelColor(32, 40));
    styleCaption(sign);
}

void styleColumns(QWidget& list)
{
    // Arial's blanks are narrower than its digits: the columns would wander from line to line.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setBold(true);
    font.setPointSize(7);
    list.setFont(font);
}

QPixmap scalePicture()
{
    QPixmap picture(40, 40);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(classicGrey);
    painter.drawRect(4, 12, 32, 5);  // weighing platform
    painter.drawRect(17, 17, 6, 12); // load cell
    painter.drawRect(8, 29, 24, 6);  // base
    painter.setPen(QPen(Qt::yellow, 2));
    painter.drawLine(14, 8, 20, 3); // load arrow
    painter.drawLine(20, 3, 26, 8);
    return picture;
}

} // namespace zw
