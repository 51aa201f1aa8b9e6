#include "ui/QtFrameTexts.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace zw {

namespace {

// A value changing 25 times a second stays smooth to the eye, at less than half the painting of a
// screen's refresh rate. A sign turning one step per 120 ms shows a live poll calmly: its label sits
// on a group box, and each of its frames repaints the box behind it too.
constexpr int ValueFrameMs = 40;
constexpr int SignFrameMs = 120;

template <class Entries> auto entryOf(Entries& entries, const QLabel& label)
{
    return std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.label == &label; });
}

} // namespace

QtFrameTexts::QtFrameTexts()
{
    for (const auto& [kind, ms] :
         {std::pair{PerValue::LastText, ValueFrameMs}, {PerValue::NextStep, SignFrameMs}}) {
        QTimer& frame = frameOf(kind);
        frame.setSingleShot(true);
        frame.setInterval(ms);
        QObject::connect(&frame, &QTimer::timeout, [this, kind] { show(kind); });
    }
}

QTimer& QtFrameTexts::frameOf(PerValue kind)
{
    return kind == PerValue::NextStep ? signFrame_ : valueFrame_;
}

void QtFrameTexts::set(QLabel& label, const QString& text, PerValue kind)
{
    const auto found = entryOf(waiting_, label);
    if (found != waiting_.end()) {
        found->latest = text;
        if (!found->next && text != label.text()) found->next = text;
        return;
    }
    if (label.text() == text) return;
    waiting_.push_back({&label, kind, text, text});
    if (QTimer& frame = frameOf(kind); !frame.isActive()) frame.start();
}

std::optional<QString> QtFrameTexts::waiting(const QLabel& label) const
{
    const auto found = entryOf(waiting_, label);
    if (found == waiting_.end()) return std::nullopt;
    return found->latest;
}

void QtFrameTexts::show(PerValue kind)
{
    // Taken out first: a label's setText may run window code that sets texts again.
    std::vector<Waiting> due;
    const auto others = std::stable_partition(waiting_.begin(), waiting_.end(),
                                              [kind](const Waiting& w) { return w.kind == kind; });
    std::move(waiting_.begin(), others, std::back_inserter(due));
    waiting_.erase(waiting_.begin(), others);
    for (Waiting& w : due) {
        if (!w.label) continue;
        if (kind != PerValue::NextStep || !w.next) {
            w.label->setText(w.latest);
            continue;
        }
        w.label->setText(*w.next);
        // A sign that moved on since waits for the next frame, where either a newer step or, once
        // the values stop, the last sign is shown.
        if (w.latest != *w.next) waiting_.push_back({w.label, kind, w.latest, std::nullopt});
    }
    if (std::any_of(waiting_.begin(), waiting_.end(), [kind](const Waiting& w) { return w.kind == kind; }))
        frameOf(kind).start();
}

} // namespace zw
