#pragma once

#include <QValidator>

class QLineEdit;

namespace zw {

// Limits what the operator types into an entry field: at most maxLength characters (0: no limit) and,
// for number fields, digits only. Like the entry limits of the window system, it checks typing and
// pasting only: texts the program puts into the field are shown whole and as they are, and the
// operator can still shorten them.
class QtEntryValidator : public QValidator {
    Q_OBJECT

public:
    QtEntryValidator(QLineEdit* edit, int maxLength, bool digitsOnly);

    State validate(QString& input, int& pos) const override;

private:
    QString before_; // the text before the edit being checked
    int maxLength_;
    bool digitsOnly_;
};

} // namespace zw
