/*
 * Checks a program folder after a killed run: it opens the database as the program would, reads
 * its state and password verifier, tests backup archives, and lists stray files and logs that no
 * longer decode. observe and checkArchive share openAsTheProgram, which tries the fixed database
 * password first and only then keys derived from the side file's salt and parameters with each
 * candidate password. integrityOf runs SQLite's integrity check on whichever connection opened.
 * Results are text: observe gathers problems in Observed::problems, checkArchive returns an empty
 * string when all is well, and leftovers and damagedLogs return names.
 */
#include "CrashChecks.h"

#include "core/KeyDerivation.h"
#include "core/LogScrambler.h"
#include "core/PasswordSideFile.h"
#include "storage/BlockStore.h"
#include "storage/Database.h"

#include "core/SettingsKeys.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <zip.h>

namespace CrashChecks {

namespace {

QString databasePassword()
{
    return QString::fromUtf8(Keys::DatabasePassword.defaultValue);
}

// Turns a DatabaseError from open into false so that callers can try one key after another; any
// other exception still propagates.
bool tryOpen(Database& db, const QString& path, const DatabaseKey& key)
{
    try {
        db.open(path, key);
        return true;
    } catch (const DatabaseError&) {
        return false;
    }
}

// Opens with the database password or a derived key; the password that opened it, if derived.
bool openAsTheProgram(Database& db, const QString& path, const std::optional<PasswordSideFile>& side,
                      const QStringList& passwords, bool* derived, QString* password)
{
    *derived = false;
    // The database password goes first, so a database that still opens with it counts as not
    // derived even when a side file exists.
    if (tryOpen(db, path, DatabaseKey::passphrase(databasePassword())))
        return true;
    // Without a side file there is no salt or KDF parameters, so program passwords cannot be
    // turned into keys.
    if (!side)
        return false;
    // Candidates are tried in list order; the first that opens wins and is reported through
    // `password`.
    for (const QString& candidate : passwords) {
        if (tryOpen(db, path, DatabaseKey::raw(KeyDerivation::deriveKey(candidate, side->salt, side->params)))) {
            *derived = true;
            *password = candidate;
            return true;
        }
    }
    return false;
}

QString integrityOf(const Database& db)
{
    // SQLite answers with a single row "ok" when the file is sound, otherwise with one row per
    // problem; joining them gives callers one string to compare with "ok".
    Statement check = db.prepare(QStringLiteral("PRAGMA integrity_check"));
    QStringList said;
    while (check.next())
        said << check.textAt(0);
    return said.join(QLatin1Char(' '));
}

} // namespace

Observed observe(const QString& databasePath, const QString& sidePath, const QStringList& passwords)
{
    Observed seen;
    const std::optional<PasswordSideFile> side = PasswordSideFile::read(sidePath);
    Database db;
    QString derivedWith;
    // The message tells whether a side file was there, since that decides whether any derived key
    // was tried at all.
    if (!openAsTheProgram(db, databasePath, side, passwords, &seen.derivedKey, &derivedWith)) {
        seen.problems << (side ? QStringLiteral("the database opens with no key (side file present)")
                               : QStringLiteral("the database opens with no key (no side file)"));
        return seen;
    }
    seen.opened = true;
    // Any DatabaseError while reading ends the observation, leaving `opened` true and the state
    // partly filled.
    try {
        seen.integrity = integrityOf(db);
        seen.integrityOk = seen.integrity == QLatin1String("ok");
        if (!seen.integrityOk)
            seen.problems << QStringLiteral("integrity check: ") + seen.integrity.left(300);
        // BookState::read appends its own findings to the same problem list.
        seen.state = BookState::read(db, &seen.problems);
        seen.verifier = BlockStore(db).programPassword();
    } catch (const DatabaseError& error) {
        seen.problems << QStringLiteral("reading the database: ") + error.text();
        return seen;
    }
    // With a derived key, the password that opened the file is the one in effect, and the stored
    // verifier has to agree with it.
    if (seen.derivedKey) {
        seen.state.password = derivedWith;
        if (!KeyDerivation::matches(seen.verifier, derivedWith))
            seen.problems << QStringLiteral("under the key of \"%1\" the verifier does not match it").arg(derivedWith);
    } else if (!seen.verifier.isEmpty()) {
        // A setting cut off before its re-key, or a removal cut off after it: the
        // next start asks for this password and finishes the change.
        for (const QString& candidate : passwords) {
            // There is no break, so if several candidates match the verifier, the last one in the
            // list is kept.
            if (KeyDerivation::matches(seen.verifier, candidate))
                seen.state.password = candidate;
        }
        // No candidate matched, so the state's password stays empty.
        if (seen.state.password.isEmpty())
            seen.problems << QStringLiteral("a verifier that matches no password ever set");
    }
    return seen;
}

QString checkArchive(const QString& path, const QStringList& passwords)
{
    int error = 0;
    // ZIP_CHECKCONS makes libzip run extra consistency checks on the archive as it opens.
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive)
        return QStringLiteral("not a valid zip (libzip error %1)").arg(error);
    QString problem;
    QByteArray member;
    QByteArray comment;
    // Exactly one member is accepted; an archive with two gives "2 members".
    if (zip_get_num_entries(archive, 0) != 1) {
        problem = QStringLiteral("%1 members").arg(zip_get_num_entries(archive, 0));
    } else if (QByteArray(zip_get_name(archive, 0, 0)) != "Kelmora.ABS") {
        problem = QStringLiteral("the member is not Kelmora.ABS");
    } else {
        zip_stat_t stat;
        // The stat has to succeed first, because its size sizes the read buffer.
        zip_file_t* file = zip_stat_index(archive, 0, 0, &stat) == 0 ? zip_fopen_index(archive, 0, 0) : nullptr;
        if (!file) {
            problem = QStringLiteral("the member cannot be read");
        } else {
            member.resize(qsizetype(stat.size));
            // Reading to the end makes libzip check the CRC.
            const zip_int64_t got = zip_fread(file, member.data(), stat.size);
            // After the full size, one more read has to return 0: more data, or a CRC failure at
            // the end, makes the member count as damaged.
            char extra = 0;
            if (got != zip_int64_t(stat.size) || zip_fread(file, &extra, 1) != 0)
                problem = QStringLiteral("the member reads short or fails its CRC");
            zip_fclose(file);
        }
        int length = 0;
        // The comment is taken as raw bytes so that the side-file parser sees it unchanged.
        const char* text = zip_get_archive_comment(archive, &length, ZIP_FL_ENC_RAW);
        comment = text ? QByteArray(text, length) : QByteArray();
    }
    // The archive was only read, so it is closed without writing anything.
    zip_discard(archive);
    if (!problem.isEmpty())
        return problem;

    // The member is unpacked into a temporary folder so that the archive file is never touched;
    // `db` is declared later, so it closes before the folder is removed.
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("Kelmora.ABS"));
    QFile out(copy);
    if (!out.open(QIODevice::WriteOnly) || out.write(member) != member.size())
        return QStringLiteral("cannot unpack the member");
    out.close();
    std::optional<PasswordSideFile> side;
    // An empty comment means no side file, and the database inside must then open with the
    // database password.
    if (!comment.isEmpty()) {
        side = PasswordSideFile::parse(comment);
        if (!side)
            return QStringLiteral("the comment is no side file");
    }
    Database db;
    bool derived = false;
    QString password;
    if (!openAsTheProgram(db, copy, side, passwords, &derived, &password))
        return QStringLiteral("the database inside opens with no key");
    // A comment and a derived key have to come together: a comment present while the database
    // password opened the copy is a mismatch, and so is the reverse.
    if (derived != bool(side))
        return QStringLiteral("the comment does not match the key");
    const QString integrity = integrityOf(db);
    if (integrity != QLatin1String("ok"))
        return QStringLiteral("integrity check of the database inside: ") + integrity.left(300);
    return {};
}

QStringList leftovers(const QString& programFolder, bool passwordSet)
{
    // Log names are two groups of one or two digits and one group of four, joined by underscores,
    // with ".psg"; archive names are BACKUP_NOT_WRITE or three groups of one or two digits.
    static const QRegularExpression logName(QStringLiteral("^[0-9]{1,2}_[0-9]{1,2}_[0-9]{4}\\.psg$"));
    static const QRegularExpression archiveName(
        QStringLiteral("^BACKUP_(NOT_WRITE|[0-9]{1,2}_[0-9]{1,2}_[0-9]{1,2})\\.zip$"));
    QStringList allowed{QStringLiteral("Kelmora.ABS"), QStringLiteral("Parameters.ini"), QStringLiteral("Pass.bd"),
                        QStringLiteral("LOGS"), QStringLiteral("BACKUP_PASS")};
    // The side file belongs in the folder only while a program password is set.
    if (passwordSet)
        allowed << QLatin1String(PasswordSideFile::FileName);
    // Hidden and system entries are included so that stray hidden files are reported too.
    const QDir::Filters all = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    QStringList found;
    for (const QFileInfo& file : QDir(programFolder).entryInfoList(all)) {
        if (allowed.contains(file.fileName()))
            continue;
        // The size and the first bytes tell a cold rollback journal from a hot one.
        QFile content(file.filePath());
        // An unreadable file gets an empty head rather than being skipped.
        const QByteArray head = content.open(QIODevice::ReadOnly) ? content.read(8).toHex() : QByteArray();
        found << QStringLiteral("%1 (%2 bytes, %3)").arg(file.fileName()).arg(file.size()).arg(QLatin1String(head));
    }
    // Inside LOGS and BACKUP_PASS, every name that does not fit its pattern is reported with its
    // folder in front; a missing folder lists nothing.
    for (const auto& [folder, pattern] :
         {std::pair{QStringLiteral("LOGS"), &logName}, std::pair{QStringLiteral("BACKUP_PASS"), &archiveName}}) {
        for (const QString& name : QDir(programFolder + QLatin1Char('/') + folder).entryList(all)) {
            if (!pattern->match(name).hasMatch())
                found << folder + QLatin1Char('/') + name;
        }
    }
    return found;
}

QStringList damagedLogs(const QString& programFolder, const QString& key)
{
    QStringList damaged;
    const QDir logs(programFolder + QStringLiteral("/LOGS"));
    // Only .psg files are decoded here; other names in LOGS are reported by leftovers.
    for (const QString& name : logs.entryList({QStringLiteral("*.psg")}, QDir::Files | QDir::Hidden)) {
        QFile file(logs.filePath(name));
        // A file that cannot be opened is counted as damaged, just like one that fails to decode.
        if (!file.open(QIODevice::ReadOnly) || !LogScrambler::decodeLogFile(QString::fromLatin1(file.readAll()), key))
            damaged << name;
    }
    return damaged;
}

} // namespace CrashChecks
