#pragma once

class PageHost;
class QLineEdit;
class QToolButton;

// The three buttons beside the password field of an entry page: the strength
// meter, a one-click generated password, and an on-screen keyboard.
namespace PasswordFieldTools {

struct Buttons
{
    QToolButton* meter;
    QToolButton* generator;
    QToolButton* keyboard;
};

// `dropLeadingBlanks`: the field loses its leading blanks on every change (the edit page).
void attach(PageHost& host, QLineEdit* password, const Buttons& buttons, bool dropLeadingBlanks);

} // namespace PasswordFieldTools
