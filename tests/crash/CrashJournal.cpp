/*
 * Encodes, parses and durably appends the harness journal's tab-separated lines. escape and
 * unescape keep tabs and line breaks out of fields, so splitting a line on newlines and then on
 * tabs gives back the original fields. format builds one line, read parses a whole file, and
 * Writer appends each line and syncs it before returning.
 */
#include "CrashJournal.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace CrashJournal {

// The backslash is doubled as well, so that a literal backslash followed by t stays distinct from
// an escaped tab; a field "a<tab>b" becomes "a\tb".
QString escape(const QString& field)
{
    QString out;
    for (const QChar ch : field) {
        if (ch == QLatin1Char('\\'))
            out += QLatin1String("\\\\");
        else if (ch == QLatin1Char('\t'))
            out += QLatin1String("\\t");
        else if (ch == QLatin1Char('\n'))
            out += QLatin1String("\\n");
        else if (ch == QLatin1Char('\r'))
            out += QLatin1String("\\r");
        else
            out += ch;
    }
    return out;
}

QString unescape(const QString& field)
{
    QString out;
    for (qsizetype i = 0; i < field.size(); ++i) {
        // A lone backslash at the very end of a field is kept as it is.
        if (field[i] != QLatin1Char('\\') || i + 1 == field.size()) {
            out += field[i];
            continue;
        }
        const QChar next = field[++i];
        // Any other escaped character stands for itself, so "\\" gives back one backslash.
        out += next == QLatin1Char('t')   ? QChar(QLatin1Char('\t'))
               : next == QLatin1Char('n') ? QChar(QLatin1Char('\n'))
               : next == QLatin1Char('r') ? QChar(QLatin1Char('\r'))
                                          : next;
    }
    return out;
}

// The kind and the sequence number are written unescaped; only the fields are escaped.
QString format(const QString& kind, qint64 seq, const QStringList& fields)
{
    QStringList all{kind, QString::number(seq)};
    for (const QString& field : fields)
        all << escape(field);
    return all.join(QLatin1Char('\t')) + QLatin1Char('\n');
}

QList<Line> read(const QString& path)
{
    QFile file(path);
    QList<Line> lines;
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    const QList<QByteArray> raw = file.readAll().split('\n');
    // The last piece follows the last newline: empty, or a line cut off.
    for (qsizetype i = 0; i + 1 < raw.size(); ++i) {
        const QStringList parts = QString::fromUtf8(raw[i]).split(QLatin1Char('\t'));
        // A line without a sequence field is skipped.
        if (parts.size() < 2)
            continue;
        // A sequence that is not a number reads as 0.
        Line line{parts[0], parts[1].toLongLong(), {}};
        for (qsizetype p = 2; p < parts.size(); ++p)
            line.fields << unescape(parts[p]);
        lines << line;
    }
    return lines;
}

Writer::Writer(const QString& path)
{
    // O_APPEND puts every write at the end of the file, even when another process has appended in
    // the meantime; on failure m_fd stays -1, which isOpen reports.
    m_fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
}

Writer::~Writer()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void Writer::append(const QString& kind, qint64 seq, const QStringList& fields)
{
    const QByteArray bytes = format(kind, seq, fields).toUtf8();
    // A journal line that does not reach the disk would make every check after it meaningless.
    if (::write(m_fd, bytes.constData(), static_cast<size_t>(bytes.size())) != bytes.size() || ::fsync(m_fd) != 0) {
        std::perror("crash journal");
        // A write on a descriptor that failed to open also lands here, so the process stops
        // instead of running on without a journal.
        std::abort();
    }
}

} // namespace CrashJournal
