#include "ui/QtTextPages.h"

#include <QFontDatabase>
#include <QPagedPaintDevice>

namespace zw {

QtTextPages::QtTextPages(QPagedPaintDevice& device) : device_(device) {}

bool QtTextPages::begin()
{
    // Room for a punched hole or a binder on every side.
    device_.setPageMargins(QMarginsF(20, 15, 15, 15), QPageLayout::Millimeter);
    if (!painter_.begin(&device_)) return false;
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(9);
    painter_.setFont(font);
    lineHeight_ = painter_.fontMetrics().lineSpacing();
    y_ = 0;
    return true;
}

void QtTextPages::line(std::string_view text)
{
    if (y_ + lineHeight_ > painter_.viewport().height() && y_ > 0) {
        device_.newPage();
        y_ = 0;
    }
    painter_.drawText(0, y_ + painter_.fontMetrics().ascent(),
                      QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    y_ += lineHeight_;
}

bool QtTextPages::end()
{
    return painter_.end();
}

} // namespace zw
