#include "ClampingSpinBox.h"

#include <algorithm>

namespace {

bool isTypedNumber(const QString& text)
{
    return text.size() <= ClampingSpinBox::MaxTypedDigits &&
           std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

// An emptied field gets its previous value back (the spin box's default correction).
ClampingSpinBox::ClampingSpinBox(QWidget* parent) : QSpinBox(parent) {}

QValidator::State ClampingSpinBox::validate(QString& input, int& pos) const
{
    if (!isTypedNumber(input))
        return QValidator::Invalid;
    if (input.isEmpty())
        return QValidator::Intermediate;
    // Out-of-range digits stay in the field until fixup() brings them into range.
    const QValidator::State state = QSpinBox::validate(input, pos);
    return state == QValidator::Acceptable ? state : QValidator::Intermediate;
}

void ClampingSpinBox::fixup(QString& input) const
{
    if (input.isEmpty() || !isTypedNumber(input))
        return;
    input = QString::number(std::clamp(input.toInt(), minimum(), maximum()));
}
