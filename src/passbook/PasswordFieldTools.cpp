/*
 * Wires the strength meter, the on-screen keyboard and the generator button to one password field.
 * The generator replaces the field's text and gives focus back to the field.
 */
#include "PasswordFieldTools.h"

#include "ui/Guarded.h"
#include "core/PasswordGenerator.h"
#include "ui/PasswordKeyboard.h"
#include "ui/StrengthMeter.h"

#include <QLineEdit>
#include <QToolButton>

namespace PasswordFieldTools {

void attach(PageHost& host, QLineEdit* password, const Buttons& buttons, bool dropLeadingBlanks)
{
    StrengthMeter::attach(host, buttons.meter, password, dropLeadingBlanks);
    PasswordKeyboard::attach(host, buttons.keyboard, password);
    // host is captured by reference, so it must outlive the field and the button.
    QObject::connect(buttons.generator, &QToolButton::clicked, password, [&host, password] {
        guarded(host, password, [&] {
            password->clear();
            password->setText(PasswordGenerator::fieldPassword());
        });
        password->setFocus();
    });
}

} // namespace PasswordFieldTools
