#pragma once

#include <QObject>

#include <functional>

namespace zw {

// Hands the key presses of a widget to a key handler before the widget sees them, as the terminal's
// key codes (13 Enter, 38 Up, 40 Down, 35 End ...: the numbers the terminal handler is written against). The
// handler returns the key the widget goes on with: the same key, another one, or 0 to swallow it. Keys
// without such a code go to the widget untouched.
class QtKeyFilter : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<int(int key)>;

    QtKeyFilter(QObject* watched, Handler handler);

    static int terminalKey(int qtKey);
    static int qtKey(int terminalKey);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Handler handler_;
    bool forwarding_ = false;
};

} // namespace zw
