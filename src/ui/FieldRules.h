#pragma once

#include <QList>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QString;
class QWidget;

// Behaviours that the entry pages give their fields as the user types.
namespace FieldRules {

// How many leading blanks `text` has: characters with a code of 32 or less.
qsizetype leadingBlanks(const QString& text);

// Leading blanks are dropped as typed; the cursor stays where the typing goes on.
void dropLeadingBlanks(QLineEdit* field);

// A drop-down list that ignores typed characters: it changes only through
// its list (the arrows, F4, Alt+Down or the mouse), never by a letter typed
// by mistake.
void ignoreTypedKeys(QComboBox* selector);

// Enter in one field of the chain moves the focus to the next; Enter in the
// last moves to `handOver` when given (which keeps its own Enter), otherwise nowhere.
void chainOnEnter(const QList<QWidget*>& fields, QWidget* handOver = nullptr);

// Shows a stored value whole even where it is longer than the field lets
// the user type (a book written elsewhere), so that storing it again loses
// nothing; `limit` holds for what is typed.
void showStored(QLineEdit* field, int limit, const QString& value);

// A comment is stored with CR LF between its lines, whatever the box holds.
QString storedComment(const QPlainTextEdit* box);
void showComment(QPlainTextEdit* box, const QString& stored);

} // namespace FieldRules
