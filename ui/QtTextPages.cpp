#include "ui/QtTextPages.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

namespace zw {

namespace {

QFont fontOf(double points)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(points);
    return font;
}

qreal widestOf(const QStringList& lines, const QFontMetricsF& metrics)
{
    qreal widest = 0;
    for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// The largest size at which every line fits the width, within the sizes the sheet allows.
QFont fittingFont(const QStringList& lines, QPaintDevice& device, qreal width)
{
    double points = LargestPrintPoints;
    const qreal widest = widestOf(lines, QFontMetricsF(fontOf(points), &device));
    if (widest > width) points = std::max(SmallestPrintPoints, points * width / widest);
    // Glyph widths do not scale exactly with the size: step down until the widest line fits.
    while (points > SmallestPrintPoints && widestOf(lines, QFontMetricsF(fontOf(points), &device)) > width)
        points = std::max(SmallestPrintPoints, points - 0.1);
    return fontOf(points);
}

// A line as printed: itself when it fits the width, else as much as fits and the rest in the lines
// below it, each starting with the line's own indent so that a column stays a column.
QStringList wrapped(const QString& line, const QFontMetricsF& metrics, qreal width)
{
    if (metrics.horizontalAdvance(line) <= width) return {line};
    qsizetype indentLength = 0;
    while (indentLength < line.size() && line[indentLength] == ' ') ++indentLength;
    QString indent = line.left(indentLength);
    // An indent that leaves little room is dropped on the following lines.
    if (metrics.horizontalAdvance(indent) > width / 2) indent.clear();

    QStringList pieces;
    QString piece;
    qreal used = 0;
    for (qsizetype i = 0; i < line.size();) {
        // A character outside the basic plane comes in two halves that stay together.
        const qsizetype length = line[i].isHighSurrogate() && i + 1 < line.size() ? 2 : 1;
        const QString character = line.mid(i, length);
        const qreal advance = metrics.horizontalAdvance(character);
        if (used + advance > width && piece.size() > indent.size()) {
            pieces << piece;
            piece = indent;
            used = metrics.horizontalAdvance(indent);
        }
        piece += character;
        used += advance;
        i += length;
    }
    pieces << piece;
    return pieces;
}

} // namespace

bool printTextPages(QPagedPaintDevice& device, const std::vector<std::string>& lines)
{
    // Room for a punched hole or a binder on every side.
    device.setPageMargins(QMarginsF(20, 15, 15, 15), QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&device)) return false;
    const QRect page = painter.viewport();
    QStringList texts;
    for (const std::string& line : lines)
        texts << QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
    const QFont font = fittingFont(texts, device, page.width());
    painter.setFont(font);
    const QFontMetricsF metrics(font, &device);
    const qreal lineHeight = metrics.lineSpacing();
    qreal y = 0;
    for (const QString& text : texts) {
        for (const QString& piece : wrapped(text, metrics, page.width())) {
            if (y + lineHeight > page.height() && y > 0) {
                device.newPage();
                y = 0;
            }
            painter.drawText(QPointF(0, y + metrics.ascent()), piece);
            y += lineHeight;
        }
    }
    return painter.end();
}

} // namespace zw
