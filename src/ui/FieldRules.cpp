/*
 * Gives fields their typing behaviours through signal connections and event filters that belong to
 * the field, so each lives and dies with it. It also converts comments between the box's LF lines
 * and the stored CR LF form. showStored widens the field's limit so that a stored value longer
 * than it still shows whole.
 */
#include "FieldRules.h"

#include "ui/FieldLimit.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

class TypedKeyFilter final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const QString text = static_cast<QKeyEvent*>(event)->text();
            // Space still opens the list, as in every other drop-down list.
            if (!text.isEmpty() && text.at(0).isPrint() && text != QStringLiteral(" "))
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

class EnterFilter final : public QObject
{
public:
    EnterFilter(QWidget* next, QObject* parent) : QObject(parent), m_next(next) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                if (m_next)
                    m_next->setFocus(Qt::TabFocusReason);
                // Enter is consumed even when there is no next widget, so it never reaches the
                // field or a default button.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* m_next;
};

} // namespace

namespace FieldRules {

qsizetype leadingBlanks(const QString& text)
{
    qsizetype blanks = 0;
    // Stops at the first code above 32: two spaces, a tab and then text make three leading blanks.
    while (blanks < text.size() && text[blanks].unicode() <= 32)
        ++blanks;
    return blanks;
}

void dropLeadingBlanks(QLineEdit* field)
{
    QObject::connect(field, &QLineEdit::textChanged, field, [field](const QString& text) {
        const qsizetype blanks = leadingBlanks(text);
        if (blanks == 0)
            return;
        // Only blanks before the cursor move it: for two blanks and the cursor at 4 it becomes 2;
        // with the cursor at 1 it becomes 0.
        const int cursor = field->cursorPosition() - int(std::min<qsizetype>(blanks, field->cursorPosition()));
        field->setText(text.mid(blanks)); // runs this handler once more, which finds nothing to drop
        field->setCursorPosition(cursor);
    });
}

void ignoreTypedKeys(QComboBox* selector)
{
    selector->installEventFilter(new TypedKeyFilter(selector));
}

void chainOnEnter(const QList<QWidget*>& fields, QWidget* handOver)
{
    // The last field's next widget is handOver, which may be null.
    for (qsizetype i = 0; i < fields.size(); ++i)
        fields[i]->installEventFilter(new EnterFilter(i + 1 < fields.size() ? fields[i + 1] : handOver, fields[i]));
}

void showStored(QLineEdit* field, int limit, const QString& value)
{
    // The limit becomes the larger of the two, so a stored value of 40 characters in a
    // 30-character field shows whole and can be typed up to 40.
    FieldLimit::attach(field, std::max(limit, int(FieldLimit::characterCount(value))));
    field->setText(value);
    field->setCursorPosition(0);
}

QString storedComment(const QPlainTextEdit* box)
{
    return box->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

void showComment(QPlainTextEdit* box, const QString& stored)
{
    QString text = stored;
    // CR LF is replaced first, then any lone CR, so "a\r\nb\rc" becomes "a\nb\nc".
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    box->setPlainText(text);
}

} // namespace FieldRules
