#include "ui/QtFrameTexts.h"

#include <algorithm>
#include <utility>

namespace zw {

namespace {

// A value changing 25 times a second stays smooth to the eye, at less than half the painting of a
// screen's refresh rate. A sign turning one step per 120 ms shows a live poll calmly.
constexpr int ValueFrameMs = 40;
constexpr int SignFrameMs = 120;

template <class Entries> auto entryOf(Entries& entries, const QLabel& label)
{
    return std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.label == &label; });
}

} // namespace

QtFrameTexts::QtFrameTexts()
{
    for (const auto& [frame, ms] : {std::pair{&values_, ValueFrameMs}, {&signs_, SignFrameMs}}) {
        frame->timer.setSingleShot(true);
        frame->timer.setInterval(ms);
        QObject::connect(&frame->timer, &QTimer::timeout, [this, frame = frame] { show(*frame); });
    }
}

QtFrameTexts::Frame& QtFrameTexts::frameOf(PerValue kind)
{
    return kind == PerValue::NextStep ? signs_ : values_;
}

void QtFrameTexts::set(QLabel& label, const QString& text, PerValue kind)
{
    Frame& frame = frameOf(kind);
    const auto found = entryOf(frame.waiting, label);
    if (found != frame.waiting.end()) {
        found->latest = text;
        if (!found->next && text != label.text()) found->next = text;
        return;
    }
    if (label.text() == text) return;
    frame.waiting.push_back({&label, text, text});
    if (!frame.timer.isActive()) frame.timer.start();
}

std::optional<QString> QtFrameTexts::waiting(const QLabel& label) const
{
    for (const Frame* frame : {&values_, &signs_})
        if (const auto found = entryOf(frame->waiting, label); found != frame->waiting.end())
            return found->latest;
    return std::nullopt;
}

void QtFrameTexts::show(Frame& frame)
{
    // Taken first: a label's setText may run window code that sets texts again.
    std::vector<Waiting> due = std::exchange(frame.waiting, {});
    for (Waiting& w : due) {
        if (!w.label) continue;
        if (frame.kind != PerValue::NextStep || !w.next) {
            w.label->setText(w.latest);
            continue;
        }
        w.label->setText(*w.next);
        // A sign that moved on since waits for the next frame, where either a newer step or, once
        // the values stop, the last sign is shown.
        if (w.latest != *w.next) frame.waiting.push_back({w.label, w.latest, std::nullopt});
    }
    if (!frame.waiting.empty()) frame.timer.start();
}

} // namespace zw
