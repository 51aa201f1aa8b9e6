#include "ui/QtEntryValidator.h"

#include <QLineEdit>

#include <algorithm>

namespace zw {

namespace {

qsizetype nonDigits(const QString& text)
{
    return std::count_if(text.begin(), text.end(), [](QChar c) { return c < u'0' || c > u'9'; });
}

} // namespace

QtEntryValidator::QtEntryValidator(QLineEdit* edit, int maxLength, bool digitsOnly)
    : QValidator(edit), before_(edit->text()), maxLength_(maxLength), digitsOnly_(digitsOnly)
{
    // The field checks an edit with its new text already in place; the text before it is kept here.
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { before_ = text; });
}

QValidator::State QtEntryValidator::validate(QString& input, int&) const
{
    // Compared with the text before the edit, so that a longer or non-numeric text set by the
    // program does not lock the field.
    if (digitsOnly_ && nonDigits(input) > nonDigits(before_)) return Invalid;
    if (maxLength_ > 0 && input.size() > std::max<qsizetype>(maxLength_, before_.size())) return Invalid;
    return Acceptable;
}

} // namespace zw
