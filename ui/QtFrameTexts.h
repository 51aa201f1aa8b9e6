#pragma once

#include "ui/PerValue.h"

#include <QLabel>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <optional>
#include <vector>

namespace zw {

// New texts for the labels that change with every measured value. A fast poll decodes values many
// times faster than anyone can read them, and painting each one would cost the program most of its
// time while polling. So the texts wait here and go onto their labels in frames: the value displays
// 25 times a second, the activity signs 8 times. Every value still passes through the display steps,
// and form reads see the latest text at once.
class QtFrameTexts {
public:
    QtFrameTexts();

    void set(QLabel& label, const QString& text, PerValue kind);
    // The last text given for the label, if it still waits for a frame.
    std::optional<QString> waiting(const QLabel& label) const;

private:
    struct Waiting {
        QPointer<QLabel> label;
        QString latest;
        // Activity signs: the first text since the last frame that differed from the one shown. The
        // sign turns one step per frame, which the last text would not do: with as many values per
        // frame as the sign has steps, it would seem to stand still.
        std::optional<QString> next;
    };
    struct Frame {
        explicit Frame(PerValue k) : kind(k) {}
        const PerValue kind;
        QTimer timer;
        std::vector<Waiting> waiting;
    };

    Frame& frameOf(PerValue kind);
    void show(Frame& frame);

    Frame values_{PerValue::LastText};
    Frame signs_{PerValue::NextStep};
};

} // namespace zw
