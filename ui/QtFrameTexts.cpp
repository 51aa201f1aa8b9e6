#include "ui/QtFrameTexts.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <utility>

namespace zw {

namespace {

int frameMs()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double hz = screen ? screen->refreshRate() : 0;
    return hz >= 1 ? std::max(1, static_cast<int>(std::lround(1000.0 / hz))) : 16;
}

template <class Entries> auto entryOf(Entries& entries, const QLabel& label)
{
    return std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.label == &label; });
}

} // namespace

QtFrameTexts::QtFrameTexts()
{
    frame_.setSingleShot(true);
    frame_.setInterval(frameMs());
    QObject::connect(&frame_, &QTimer::timeout, [this] { show(); });
}

void QtFrameTexts::set(QLabel& label, const QString& text)
{
    const auto found = entryOf(waiting_, label);
    if (found != waiting_.end()) {
        found->text = text;
        return;
    }
    if (label.text() == text) return;
    waiting_.push_back({&label, text});
    if (!frame_.isActive()) frame_.start();
}

std::optional<QString> QtFrameTexts::waiting(const QLabel& label) const
{
    const auto found = entryOf(waiting_, label);
    if (found == waiting_.end()) return std::nullopt;
    return found->text;
}

void QtFrameTexts::show()
{
    // Taken first: a label's setText may run window code that sets texts again.
    const std::vector<Waiting> due = std::exchange(waiting_, {});
    for (const Waiting& w : due)
        if (w.label) w.label->setText(w.text);
}

} // namespace zw
