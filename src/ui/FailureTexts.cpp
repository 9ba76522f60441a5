/*
 * Builds the failure sentences the window shows. Each function takes a catalogue sentence by
 * number in the given language, then either appends paths with native separators and the system's
 * reason on separate CR LF lines, or fills them into the sentence's placeholders. Which sentence
 * is used depends on what is passed in: whether a file was set aside, the kind of path, the type
 * of the exception, or the archive's failure. The functions share no state beyond the CR LF
 * string.
 */
#include "FailureTexts.h"

#include "core/BackupMessages.h"
#include "core/BookMessages.h"
#include "core/FailureMessages.h"
#include "core/FileMessages.h"
#include "core/FileResult.h"
#include "core/MessageCatalogue.h"
#include "core/PasswordGenerator.h"
#include "storage/Database.h"
#include "storage/ProgramPassword.h"

#include <QDir>

namespace {

constexpr int BackupNotWrittenMessage = 328;
constexpr int BackupReasonMessage = 329;
constexpr int SettingsWriteFailedMessage = 330;
constexpr int LogSaveFailedMessage = 331;
constexpr int DamagedLogSetAsideMessage = 332;
constexpr int DamagedLogKeptMessage = 333;
constexpr int DamagedLogNotSavedMessage = 334;
constexpr int UnreadableDatabaseMessage = 339;
constexpr int DamagedSideFileMessage = 346;
constexpr int DiskRefusedWriteMessage = 357;

const QString& crlf()
{
    // Built once and returned by reference, so the many concatenations below do not create it
    // again.
    static const QString text = QStringLiteral("\r\n");
    return text;
}

QString fileFailure(int language, int number, const FileResult& result)
{
    // Sentence, path and reason on three lines; a path given as C:/x/log.txt appears as
    // C:\x\log.txt on Windows.
    return message(language, number) + crlf() + QDir::toNativeSeparators(result.path()) + crlf() + result.reason();
}

} // namespace

namespace FailureTexts {

QString backupNotWritten(int language, const QString& folder, const QString& reason)
{
    // The folder gets a line of its own, and a second catalogue sentence introduces the reason,
    // joined to it by one space.
    return message(language, BackupNotWrittenMessage) + crlf() + QDir::toNativeSeparators(folder) + crlf() +
           message(language, BackupReasonMessage) + QLatin1Char(' ') + reason;
}

QString settingsNotSaved(int language, const FileResult& result)
{
    return fileFailure(language, SettingsWriteFailedMessage, result);
}

QString logNotSaved(int language, const FileResult& result, bool keptDamagedFile)
{
    // keptDamagedFile only picks the sentence; the path and the reason follow in either case.
    return fileFailure(language, keptDamagedFile ? DamagedLogNotSavedMessage : LogSaveFailedMessage, result);
}

QString damagedLog(int language, const EventLog::LoadResult& loaded, const QString& todayFile)
{
    // An empty setAsidePath means the damaged file stayed where it was, so today's file and the
    // reason are shown; otherwise only the new location is shown.
    if (loaded.setAsidePath.isEmpty())
        return message(language, DamagedLogKeptMessage) + crlf() + QDir::toNativeSeparators(todayFile) + crlf() +
               loaded.reason;
    // An oversized log gets its own sentence, laid out the same way.
    const int setAside = loaded.tooLarge ? FileMessages::HugeLogSetAside : DamagedLogSetAsideMessage;
    return message(language, setAside) + crlf() + QDir::toNativeSeparators(loaded.setAsidePath);
}

QString databaseNotAFile(int language, Database::FileKind kind, const QString& databaseFile)
{
    // Folder and Unresolvable each have their own sentence; every other kind gets the general one.
    const int number = kind == Database::FileKind::Folder         ? FileMessages::DatabaseNameIsAFolder
                       : kind == Database::FileKind::Unresolvable ? FileMessages::DatabaseNameIsABrokenLink
                                                                  : FileMessages::DatabaseNameIsNoFile;
    return message(language, number) + crlf() + QDir::toNativeSeparators(databaseFile);
}

QString emptyDatabasePassword(int language, const QString& settingsFile, const QString& key)
{
    // Two placeholders are filled: the settings file first, then the key.
    return message(language, FileMessages::EmptyDatabasePassword).arg(QDir::toNativeSeparators(settingsFile), key);
}

QString unreadableDatabase(int language, const QString& databaseFile)
{
    const QString text = message(language, UnreadableDatabaseMessage);
    // An empty sentence is returned unchanged rather than passed to arg(), so a caller can test
    // for it.
    return text.isEmpty() ? text : text.arg(QDir::toNativeSeparators(databaseFile));
}

QString unforeseen(int language, const std::exception& error)
{
    const auto* database = dynamic_cast<const DatabaseError*>(&error);
    int lead = FailureMessages::UnforeseenError;
    // Checked in this order: a Disk database error or a ProtectionFileError, then any other
    // database error, then the random source, then anything else. So a Disk error never gets the
    // general database sentence.
    if ((database && database->kind() == DatabaseError::Kind::Disk) || dynamic_cast<const ProtectionFileError*>(&error))
        lead = DiskRefusedWriteMessage;
    else if (database)
        lead = FailureMessages::DatabaseError;
    else if (dynamic_cast<const PasswordGenerator::RandomSourceError*>(&error))
        lead = FailureMessages::RandomSourceFailed;
    // The exception's text is read as UTF-8 and becomes the detail line.
    return message(language, lead) + crlf() + QString::fromUtf8(error.what());
}

QString damagedSideFile(int language, const QString& sideFile)
{
    return message(language, DamagedSideFileMessage).arg(QDir::toNativeSeparators(sideFile));
}

QString missingSideFile(int language, const QString& sideFile)
{
    return message(language, BookMessages::MissingSideFile).arg(QDir::toNativeSeparators(sideFile));
}

QString unneededSideFile(int language, const ProgramPassword::DamagedSideFile& damaged, const QString& sideFile)
{
    if (damaged.setAsidePath.isEmpty())
        return message(language, FileMessages::DamagedSideFileKept) + crlf() + QDir::toNativeSeparators(sideFile) +
               crlf() + damaged.reason;
    return message(language, FileMessages::DamagedSideFileSetAside) + crlf() +
           QDir::toNativeSeparators(damaged.setAsidePath);
}

QString archiveRefused(int language, const ArchiveBook::Proved& proved, const QString& archive)
{
    const QString shown = QDir::toNativeSeparators(archive);
    // Damaged fills two placeholders, the archive and the reason; WrongPassword fills only the
    // archive.
    switch (proved.failure) {
    case ArchiveBook::Failure::Damaged:
        return message(language, BackupMessages::DamagedArchive).arg(shown, proved.reason);
    case ArchiveBook::Failure::WrongPassword: return message(language, BackupMessages::WrongArchivePassword).arg(shown);
    case ArchiveBook::Failure::Foreign:
    // Foreign and None leave the switch, as would any other value, and get the foreign-archive
    // sentence below.
    case ArchiveBook::Failure::None: break;
    }
    return message(language, BackupMessages::ForeignArchive).arg(shown);
}

} // namespace FailureTexts
