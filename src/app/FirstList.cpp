/*
 * Starts a background read of the first entry list under the database password and hands it over
 * once, if it still matches the window's connection.
 */
#include "FirstList.h"

#include "core/PasswordSideFile.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "storage/DatabaseConnection.h"

#include <QFileInfo>

void FirstList::start(const QString& programFolder, const Settings& settings)
{
    const QString path = programFolder + QStringLiteral("Kelmora.ABS");
    // No read is started when the book is not a regular file or a password side file lies beside
    // it.
    if (!QFileInfo(path).isFile() || QFileInfo::exists(programFolder + QLatin1String(PasswordSideFile::FileName)))
        return;
    EntryListPrefetch::Request request;
    request.databasePath = path;
    request.groupId = settings.value(Keys::Gruppa);
    request.sortOrder = settings.value(Keys::Sortirovka);
    request.languageIndex = settings.value(Keys::Language);
    m_prefetch = std::make_unique<EntryListPrefetch>(std::move(request),
                                                     DatabaseKey::passphrase(settings.value(Keys::DatabasePassword)));
}

std::optional<EntryList> FirstList::take(const DatabaseConnection& database, qint64 groupId, int sortOrder,
                                         int languageIndex)
{
    // Moving the prefetch out makes take one-shot: a second call, or one after drop, gets nothing,
    // and the prefetch is released when this returns.
    const std::unique_ptr<EntryListPrefetch> prefetch = std::move(m_prefetch);
    // The list was read beside the window's connection: a row that one has
    // changed since it opened may be missing from it.
    if (!prefetch || !database.isConnected() || database.db().rowsChangedSinceOpen() != 0)
        return std::nullopt;
    return prefetch->take(groupId, sortOrder, languageIndex);
}
