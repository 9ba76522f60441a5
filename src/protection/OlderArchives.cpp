/*
 * Has the program password bring the backup folder's archives under its key on a slow step, using
 * a scratch file in the program folder. It then warns about those that failed, one native path per
 * line. Nothing more happens when guarded reports a failure or when none failed.
 */
#include "OlderArchives.h"

#include "storage/ProgramPassword.h"
#include "ui/Guarded.h"
#include "ui/PageHost.h"
#include "core/BookMessages.h"

#include <QDir>

namespace OlderArchives {

void secure(PageHost& host, QWidget* parent)
{
    ArchiveRekeying::Outcome outcome;
    const QString scratch = host.programFolder() + QLatin1String(ScratchFileName);
    if (!guarded(host, parent, [&] {
            host.runSlowStep(
                [&] { outcome = host.programPassword().secureOlderArchives(host.backupFolder(), scratch); });
        }))
        return;
    if (outcome.failures.isEmpty())
        return;
    host.dialogs().warning(parent, host.text(BookMessages::ArchivesNotSecured) + QStringLiteral("\r\n") +
                                       QDir::toNativeSeparators(outcome.failures.join(QStringLiteral("\r\n"))));
}

} // namespace OlderArchives
