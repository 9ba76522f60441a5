/*
 * Runs an import from file to stored change: the file is read under a busy cursor, mapped into an
 * ImportPlan against the current database and the weak-password list, previewed with its counts,
 * and confirmed before anything is written. The write itself goes through PageHost::finishChange
 * as a PageChange, whose write callback drives a window-modal progress dialog and stops once
 * Cancel is pressed. Every early exit returns false; only a stored change rereads the pages and
 * returns true.
 */
#include "BookImport.h"

#include "core/Clock.h"
#include "core/WeakPasswordList.h"
#include "import/ImportPlan.h"
#include "import/ImportReader.h"
#include "import/ImportTexts.h"
#include "platform/BusyCursor.h"
#include "platform/Dialogs.h"
#include "ui/Guarded.h"
#include "ui/PageHost.h"

#include <QProgressDialog>

#include <optional>

namespace {

// Below this many milliseconds the import ends without a progress bar.
constexpr int ProgressDelayMs = 500;

} // namespace

QString BookImport::text(int number) const
{
    return m_host.text(number);
}

void BookImport::chooseAndRun()
{
    const QString path =
        m_host.dialogs().chooseOpenFile(m_parent, text(ImportTexts::ChooseFile),
                                        QStringLiteral("KeePass, KeePassXC, Bitwarden, Chrome, Edge, Firefox, "
                                                       "Kelmora (*.xml *.csv *.json *.txt);;* (*)"));
    if (!path.isEmpty())
        static_cast<void>(run(path));
}

bool BookImport::run(const QString& path)
{
    const ImportTexts::Lookup lookup = [this](int number) { return text(number); };
    std::optional<ImportReader::Result> read;
    {
        // The busy cursor lives only in this block, so it is gone before an error box appears.
        const BusyCursor busy;
        read = ImportReader::readFile(path);
    }
    // readFile has assigned read by now; a failed read shows a message built from the result and
    // the path, and ends the import.
    if (!read->read.ok()) {
        m_host.dialogs().error(m_parent, ImportTexts::failure(lookup, read->read, path));
        return false;
    }
    // A list that cannot be read only leaves the weak passwords uncounted.
    const WeakPasswordList::Loaded weak = WeakPasswordList::load(WeakPasswordList::pathIn(m_host.programFolder()));
    std::optional<ImportPlan> plan;
    // plan is set only inside guarded; when guarded refuses, planned is false and the function
    // returns before plan is dereferenced.
    const bool planned = guarded(m_host, m_parent, [&] {
        const BusyCursor busy;
        plan = ImportPlan::make(m_host.database(), read->read.book, ImportTexts::mappingTexts(lookup), weak.passwords);
    });
    // The format is copied out before the reset, since the preview still needs it.
    const ImportReader::Format format = read->format;
    // The mapped entries are all that is needed from here on.
    read.reset();
    if (!planned)
        return false;
    const QString preview = ImportTexts::preview(lookup, format, path, *plan);
    // Zero new entries ends with an information box instead of the question, so an import that
    // adds nothing is never written.
    if (plan->counts().entriesAdded == 0) {
        m_host.dialogs().information(m_parent, preview + QStringLiteral("\r\n\r\n") + text(ImportTexts::NothingNew));
        return false;
    }
    if (m_host.dialogs().askOkCancel(m_parent, Dialogs::Kind::Confirmation,
                                     preview + QStringLiteral("\r\n\r\n") + text(ImportTexts::ImportQuestion)) !=
        Dialogs::Answer::Ok)
        return false;

    // The bar's range is the number of entries to add, so done counts map straight onto it; the
    // minimum duration keeps it hidden for short writes.
    QProgressDialog progress(text(ImportTexts::Importing), text(ImportTexts::CancelButton), 0,
                             int(plan->counts().entriesAdded), m_parent);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(ProgressDelayMs);
    progress.setAccessibleName(text(ImportTexts::Importing));
    bool cancelled = false;
    // Taken once, so the time and date strings passed to the plan come from the same moment.
    const QDateTime now = m_host.now();
    // The progress callback ignores its second argument and returns false once Cancel has been
    // seen; cancelled keeps that for the message after finishChange.
    const auto write = [&](const Database& db) {
        const bool written =
            plan->write(db, TimeText::longTime(now.time()), TimeText::shortDate(now.date()), [&](qint64 done, qint64) {
                progress.setValue(int(done));
                cancelled = progress.wasCanceled();
                return !cancelled;
            });
        // The bar goes before the box that confirms the change or tells of its failure.
        progress.reset();
        return written;
    };
    const PageChange change{.write = write,
                            .logLines = ImportTexts::logLines(lookup, path, plan->counts()),
                            .storedText = ImportTexts::storedText(lookup, plan->counts())};
    const PageHost::ChangeOutcome outcome = m_host.finishChange(m_parent, change);
    // A refusal that follows Cancel is explained as a cancellation; other refusals get no extra
    // message here.
    if (outcome == PageHost::ChangeOutcome::Refused && cancelled)
        m_host.dialogs().information(m_parent, text(ImportTexts::Cancelled));
    if (outcome != PageHost::ChangeOutcome::Stored)
        return false;
    m_host.rereadPages();
    return true;
}
