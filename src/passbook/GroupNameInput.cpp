#include "GroupNameInput.h"

#include <QLineEdit>

namespace GroupNameInput {

void attach(QLineEdit* field)
{
    QObject::connect(field, &QLineEdit::textChanged, field, [field](const QString& text) {
        qsizetype blanks = 0;
        while (blanks < text.size() && text[blanks].unicode() <= 32)
            ++blanks;
        const QString wanted = text.mid(blanks).toUpper();
        if (wanted == text)
            return;
        const int cursor = std::max(0, field->cursorPosition() - int(blanks));
        field->setText(wanted); // runs this handler once more, which finds nothing to change
        field->setCursorPosition(std::min(cursor, int(wanted.size())));
    });
}

} // namespace GroupNameInput
