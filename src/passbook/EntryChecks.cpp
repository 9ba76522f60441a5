/*
 * Two checks shared by the create and edit pages before they store; each returns false once it has
 * informed the user or cleared the field, so a caller just stops on false.
 */
#include "EntryChecks.h"

#include "WeakPasswordPrompt.h"
#include "ui/PageHost.h"
#include "platform/Dialogs.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

constexpr int NoGroupChosen = 238;

} // namespace

namespace EntryChecks {

bool groupChosen(PageHost& host, QWidget* page, QComboBox* groups)
{
    // Index -1 means no group is selected, as with an empty selector or a shown group that was not
    // found.
    if (groups->currentIndex() >= 0)
        return true;
    host.dialogs().information(page, host.text(NoGroupChosen));
    groups->setFocus();
    return false;
}

bool passwordAccepted(PageHost& host, QWidget* page, QLineEdit* password)
{
    switch (WeakPasswordPrompt::ask(host, page, password->text())) {
    case WeakPasswordPrompt::Decision::Store: return true;
    case WeakPasswordPrompt::Decision::ChangePassword:
        password->clear();
        password->setFocus();
        return false;
    case WeakPasswordPrompt::Decision::Stop: return false;
    }
    return false;
}

} // namespace EntryChecks
