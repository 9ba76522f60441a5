/*
 * Checks a password against the weak-password file and turns the result into a decision. An
 * unreadable file stops with an error dialog, a password not on the list is stored, and a weak one
 * asks the user.
 */
#include "WeakPasswordPrompt.h"

#include "ui/PageHost.h"
#include "core/WeakPasswordList.h"
#include "platform/Dialogs.h"

namespace WeakPasswordPrompt {

Decision ask(PageHost& host, QWidget* parent, const QString& password)
{
    const WeakPasswordList::Verdict verdict =
        WeakPasswordList::check(WeakPasswordList::pathIn(host.programFolder()), password);
    if (verdict.failed()) {
        host.dialogs().error(parent, host.text(FileNotReadMessage) + QStringLiteral("\r\n") + verdict.error());
        return Decision::Stop;
    }
    if (!verdict.isWeak())
        return Decision::Store;
    switch (host.dialogs().askYesNo(parent, Dialogs::Kind::Warning,
                                    host.text(WeakPasswordQuestion) + QStringLiteral("\r\n"))) {
    case Dialogs::Answer::Yes: return Decision::ChangePassword;
    case Dialogs::Answer::No: return Decision::Store;
    // Any answer other than Yes or No stops.
    default: return Decision::Stop;
    }
}

} // namespace WeakPasswordPrompt
