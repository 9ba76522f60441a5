/*
 * Reads back what the program leaves on disk, for the checks of tests. Zip members and archive
 * comments are read through libzip, and the rows of the password-book and address-book tables are
 * flattened into text lines. It also strips time stamps from event-log lines, lists backup file
 * names, and writes a weak-password list file. Each reader opens its source, copies the content
 * out and closes it again, so nothing stays open between calls.
 */
#include "BookProbe.h"

#include "core/WeakPasswordList.h"
#include "core/EventLog.h"
#include "storage/Database.h"

#include <QDir>
#include <QFile>

#include <zip.h>

namespace BookProbe {

QList<Member> archiveMembers(const QString& path)
{
    QList<Member> members;
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    // An archive that cannot be opened yields an empty list rather than an error.
    if (!archive)
        return members;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        // A member whose details cannot be read is skipped.
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) != 0)
            continue;
        // The buffer is sized from the uncompressed size. A short read empties it, so a check sees
        // no data rather than partial data.
        Member member{QString::fromUtf8(stat.name), stat.comp_method, QByteArray(qsizetype(stat.size), '\0')};
        if (zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0)) {
            if (zip_fread(file, member.data.data(), stat.size) != zip_int64_t(stat.size))
                member.data.clear();
            zip_fclose(file);
        }
        members << member;
    }
    zip_close(archive);
    return members;
}

Archive readArchive(const QString& path)
{
    Archive content;
    const QList<Member> members = archiveMembers(path);
    // The member is filled only when the archive holds exactly one member; otherwise it stays
    // empty.
    if (members.size() == 1)
        content.member = members[0].data;
    int error = 0;
    // The archive is opened a second time for its comment. The raw flag returns the comment bytes
    // without decoding them.
    if (zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error)) {
        int length = 0;
        if (const char* comment = zip_get_archive_comment(archive, &length, ZIP_FL_ENC_RAW))
            content.comment = QByteArray(comment, length);
        zip_close(archive);
    }
    return content;
}

QStringList rows(const Database& db)
{
    QStringList rows;
    for (const char* table : {"Gruppa", "Pass", "Web_Pass", "Mail_Pass", "sqlite_sequence"}) {
        Statement s = db.prepare(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table)));
        while (s.next()) {
            QStringList values;
            // Reads the first eight columns of every row and joins them with '|', behind the table
            // name and a colon.
            for (int column = 0; column < 8; ++column)
                values << s.textAt(column);
            rows << QLatin1String(table) + QLatin1Char(':') + values.join(QLatin1Char('|'));
        }
    }
    return rows;
}

QStringList contactRows(const Database& db)
{
    QStringList rows;
    // quote() keeps NULL distinct from an empty text, and the photo is reduced to its length so
    // the row stays short.
    const char* const tables[][2] = {
        {"Book", "ID_Book, quote(Name), quote(Patronymic), quote(Surname), quote(City), quote(Street), quote(House), "
                 "quote(Housing), quote(Apartment), quote(Comments), length(Photo)"},
        {"CellPhone", "*"},
        {"HomePhone", "*"},
        {"WorkPhone", "*"},
        {"Mail_Book", "*"},
        {"ICQ_Book", "*"},
        {"sqlite_sequence", "*"}};
    for (const auto& [table, columns] : tables) {
        Statement s = db.prepare(QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(columns), QLatin1String(table)));
        while (s.next()) {
            QStringList values;
            for (int column = 0; column < 11; ++column)
                values << s.textAt(column);
            // Trailing empty values are dropped, so a row's text ends at its last non-empty
            // column.
            while (!values.isEmpty() && values.last().isEmpty())
                values.removeLast();
            rows << QLatin1String(table) + QLatin1Char(':') + values.join(QLatin1Char('|'));
        }
    }
    return rows;
}

QStringList events(const EventLog& log)
{
    QStringList lines;
    for (const QString& line : log.lines()) {
        // Keeps the text after the first "  | " and drops any line that lacks it.
        const qsizetype bar = line.indexOf(QStringLiteral("  | "));
        if (bar >= 0)
            lines << line.mid(bar + 4);
    }
    return lines;
}

QStringList backups(const QString& programFolder)
{
    // The folder name is joined directly to BACKUP_PASS, so programFolder must end with a
    // separator.
    return QDir(programFolder + QStringLiteral("BACKUP_PASS")).entryList(QDir::Files);
}

void writeWeakList(const QString& programFolder, const QStringList& passwords)
{
    QFile list(WeakPasswordList::pathIn(programFolder));
    // A file that cannot be written ends the whole test process.
    if (!list.open(QIODevice::WriteOnly))
        qFatal("cannot write the weak list");
    // The UTF-8 byte order mark is written before the encoded list.
    list.write("\xEF\xBB\xBF" + WeakPasswordList::encode(passwords).toUtf8());
}

} // namespace BookProbe
