#include "GroupNameInput.h"

#include "ui/FieldRules.h"
#include "ui/FieldLimit.h"

#include <QLineEdit>

namespace GroupNameInput {

bool acceptable(const QString& name)
{
    const qsizetype length = FieldLimit::characterCount(name);
    return length >= ShortestName && length <= LongestName;
}

QString upperSameLength(const QString& text)
{
    QString upper = text;
    for (QChar& ch : upper) {
        // QChar's simple mapping keeps one character for one; ß has none and
        // becomes the capital sharp s instead of "SS".
        ch = ch == QChar(0x00DF) ? QChar(0x1E9E) : ch.toUpper();
    }
    return upper;
}

void attach(QLineEdit* field)
{
    QObject::connect(field, &QLineEdit::textChanged, field, [field](const QString& text) {
        const qsizetype blanks = FieldRules::leadingBlanks(text);
        const QString wanted = upperSameLength(text.mid(blanks));
        if (wanted == text)
            return;
        // Only the dropped leading blanks before the cursor move it.
        const int cursor = field->cursorPosition() - int(std::min<qsizetype>(blanks, field->cursorPosition()));
        field->setText(wanted); // runs this handler once more, which finds nothing to change
        field->setCursorPosition(cursor);
    });
}

} // namespace GroupNameInput
