/*
 * Runs a page's change in one transaction and, only once it is committed, the backup, the log
 * lines and the confirming box. A failure is shown and the pages re-read, except a damaged book,
 * which goes to bookDamaged.
 */
#include "PageHost.h"

#include "FailureTexts.h"
#include "core/SessionState.h"
#include "platform/Dialogs.h"
#include "storage/Database.h"
#include "storage/Transaction.h"

#include <exception>

PageHost::ChangeOutcome PageHost::finishChange(QWidget* parent, const PageChange& change)
{
    try {
        const Database& db = database();
        Transaction transaction(db);
        // Returning here skips commit(), so the transaction ends uncommitted.
        if (!change.write(db))
            return ChangeOutcome::Refused;
        transaction.commit();
    } catch (const DatabaseError& error) {
        // A damaged book gets no error box and no re-read here; bookDamaged deals with it.
        if (error.kind() == DatabaseError::Kind::Damaged) {
            bookDamaged(error.text());
            return ChangeOutcome::Failed;
        }
        dialogs().error(parent, FailureTexts::unforeseen(state().languageIndex, error));
        rereadPages();
        return ChangeOutcome::Failed;
    } catch (const std::exception& error) {
        dialogs().error(parent, FailureTexts::unforeseen(state().languageIndex, error));
        rereadPages();
        return ChangeOutcome::Failed;
    }
    // The change is stored whether or not its archive can be written; the
    // backup says so itself when it cannot.
    if (change.backup)
        static_cast<void>(BUCKAP_BAZA());
    LOG_FILES(change.logLines);
    if (!change.storedText.isEmpty())
        dialogs().information(parent, change.storedText);
    return ChangeOutcome::Stored;
}

Alphabet PageHost::alphabet()
{
    return Alphabet(state().languageIndex);
}
