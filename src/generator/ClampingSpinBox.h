#pragma once

#include <QSpinBox>

// A number field that takes up to two typed digits whatever its range, and
// brings a value outside the range to the nearer limit once the typing ends
// (focus lost, Enter, or interpretText()), instead of refusing the keystroke.
class ClampingSpinBox final : public QSpinBox
{
    Q_OBJECT
public:
    explicit ClampingSpinBox(QWidget* parent = nullptr);

    static constexpr int MaxTypedDigits = 2;

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
};
