#pragma once

#include <QString>

class QLineEdit;

// Group names are typed in upper case and never start with blanks (characters
// with a code of 32 or less): both are applied as the user types, and the
// cursor stays where the typing goes on.
namespace GroupNameInput {
// A name is 3 to 20 characters long, when created and when renamed alike.
inline constexpr int ShortestName = 3;
inline constexpr int LongestName = 20;
bool acceptable(const QString& name);
void attach(QLineEdit* field);
// Upper case one character for one, so that the text keeps its length.
QString upperSameLength(const QString& text);
} // namespace GroupNameInput
