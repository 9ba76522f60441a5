#pragma once

class QLineEdit;

// Group names are typed in upper case and never start with blanks (characters
// with a code of 32 or less): both are applied as the user types.
namespace GroupNameInput {
void attach(QLineEdit* field);
} // namespace GroupNameInput
