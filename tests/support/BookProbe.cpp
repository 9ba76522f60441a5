#include "BookProbe.h"

#include "passbook/WeakPasswordList.h"
#include "protection/EventLog.h"
#include "storage/Database.h"

#include <QDir>
#include <QFile>

#include <zip.h>

namespace BookProbe {

Archive readArchive(const QString& path)
{
    Archive content;
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!archive)
        return content;
    int length = 0;
    if (const char* comment = zip_get_archive_comment(archive, &length, ZIP_FL_ENC_RAW))
        content.comment = QByteArray(comment, length);
    zip_stat_t stat;
    if (zip_get_num_entries(archive, 0) == 1 && zip_stat_index(archive, 0, 0, &stat) == 0) {
        content.member = QByteArray(qsizetype(stat.size), '\0');
        if (zip_file_t* file = zip_fopen_index(archive, 0, 0)) {
            zip_fread(file, content.member.data(), stat.size);
            zip_fclose(file);
        }
    }
    zip_close(archive);
    return content;
}

QStringList rows(const Database& db)
{
    QStringList rows;
    for (const char* table : {"Gruppa", "Pass", "Web_Pass", "Mail_Pass", "sqlite_sequence"}) {
        Statement s = db.prepare(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table)));
        while (s.next()) {
            QStringList values;
            for (int column = 0; column < 8; ++column)
                values << s.textAt(column);
            rows << QLatin1String(table) + QLatin1Char(':') + values.join(QLatin1Char('|'));
        }
    }
    return rows;
}

QStringList events(const EventLog& log)
{
    QStringList lines;
    for (const QString& line : log.lines()) {
        const qsizetype bar = line.indexOf(QStringLiteral("  | "));
        if (bar >= 0)
            lines << line.mid(bar + 4);
    }
    return lines;
}

QStringList backups(const QString& programFolder)
{
    return QDir(programFolder + QStringLiteral("BACKUP_PASS")).entryList(QDir::Files);
}

void writeWeakList(const QString& programFolder, const QStringList& passwords)
{
    QFile list(WeakPasswordList::pathIn(programFolder));
    if (!list.open(QIODevice::WriteOnly))
        qFatal("cannot write the weak list");
    list.write("\xEF\xBB\xBF" + WeakPasswordList::encode(passwords).toUtf8());
}

} // namespace BookProbe
