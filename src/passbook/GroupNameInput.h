#pragma once

#include <QString>

class QLineEdit;

// Group names are typed in upper case and never start with blanks (characters
// with a code of 32 or less): both are applied as the user types, and the
// cursor stays where the typing goes on.
namespace GroupNameInput {
void attach(QLineEdit* field);
// Upper case one character for one, so that the text keeps its length.
QString upperSameLength(const QString& text);
} // namespace GroupNameInput
