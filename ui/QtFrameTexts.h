#pragma once

#include <QLabel>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <optional>
#include <vector>

namespace zw {

// New texts for the displays that change with every measured value. A fast poll decodes values more
// often than a screen shows frames; painting each one costs the program most of its time while
// polling. So the texts wait here and go onto their labels together once per screen refresh: every
// value still passes through the display steps, and the last one is the one shown.
class QtFrameTexts {
public:
    QtFrameTexts();

    void set(QLabel& label, const QString& text);
    // The text the label shows at the next frame, if one waits for it.
    std::optional<QString> waiting(const QLabel& label) const;

private:
    void show();

    struct Waiting {
        QPointer<QLabel> label;
        QString text;
    };
    std::vector<Waiting> waiting_;
    QTimer frame_;
};

} // namespace zw
