#include "IniFile.h"

#include "Cp1251.h"
#include "SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

namespace {

// One line of the file as byte positions: its text is [begin, end), its line
// break (if any) [end, next).
struct Line
{
    qsizetype begin = 0;
    qsizetype end = 0;
    qsizetype next = 0;
    bool hasBreak() const { return next > end; }
};

QList<Line> splitLines(const QByteArray& content)
{
    QList<Line> lines;
    qsizetype at = content.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (at < content.size()) {
        const qsizetype newline = content.indexOf('\n', at);
        Line line;
        line.begin = at;
        if (newline < 0) {
            line.end = line.next = content.size();
        } else {
            line.end = newline > at && content[newline - 1] == '\r' ? newline - 1 : newline;
            line.next = newline + 1;
        }
        lines << line;
        at = line.next;
    }
    return lines;
}

QString lineText(const QByteArray& content, const Line& line)
{
    return Cp1251::decodeUtf8OrCp1251(content.mid(line.begin, line.end - line.begin));
}

// The file's own line break, so that added lines match it; CR LF for a new file.
QByteArray lineBreakOf(const QByteArray& content)
{
    const qsizetype newline = content.indexOf('\n');
    return newline > 0 && content[newline - 1] == '\r' ? QByteArray("\r\n")
           : newline >= 0                              ? QByteArray("\n")
                                                       : QByteArray("\r\n");
}

bool isSectionHeader(const QString& line, QString* name)
{
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('[')) || !trimmed.endsWith(QLatin1Char(']')))
        return false;
    *name = trimmed.mid(1, trimmed.size() - 2).trimmed();
    return true;
}

// Splits "key=value"; the key is trimmed, the value keeps everything after '='
// except surrounding blanks, as the Windows profile functions do.
bool splitEntry(const QString& line, QString* key, QString* value)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq <= 0)
        return false;
    *key = line.left(eq).trimmed();
    *value = line.mid(eq + 1).trimmed();
    return true;
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

IniFile::Lookup IniFile::lookupIn(const QByteArray& content, const QString& section, const QString& key)
{
    bool inSection = false;
    for (const Line& line : splitLines(content)) {
        const QString text = lineText(content, line);
        QString name;
        if (isSectionHeader(text, &name)) {
            inSection = sameName(name, section);
            continue;
        }
        QString entryKey, value;
        if (inSection && splitEntry(text, &entryKey, &value) && sameName(entryKey, key))
            return {true, value};
    }
    return {};
}

QByteArray IniFile::withValue(const QByteArray& content, const QString& section, const QString& key,
                              const QString& value)
{
    const QByteArray entry = (key + QLatin1Char('=') + value).toUtf8();
    const QByteArray lineBreak = lineBreakOf(content);
    const QList<Line> lines = splitLines(content);

    qsizetype sectionStart = -1;
    qsizetype sectionEnd = lines.size();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString text = lineText(content, lines[i]);
        QString name;
        if (isSectionHeader(text, &name)) {
            if (sectionStart >= 0) {
                sectionEnd = i;
                break;
            }
            if (sameName(name, section))
                sectionStart = i;
            continue;
        }
        QString entryKey, ignored;
        if (sectionStart >= 0 && splitEntry(text, &entryKey, &ignored) && sameName(entryKey, key))
            return content.left(lines[i].begin) + entry + content.mid(lines[i].end);
    }

    if (sectionStart < 0) {
        QByteArray out = content;
        if (!out.isEmpty() && !out.endsWith('\n'))
            out += lineBreak;
        return out + '[' + section.toUtf8() + ']' + lineBreak + entry + lineBreak;
    }
    // The new key goes after the section's last entry, before the blank lines that close it.
    qsizetype after = sectionEnd - 1;
    while (after > sectionStart && lineText(content, lines[after]).trimmed().isEmpty())
        --after;
    const Line& previous = lines[after];
    if (!previous.hasBreak())
        return content + lineBreak + entry + lineBreak;
    return content.left(previous.next) + entry + lineBreak + content.mid(previous.next);
}

IniFile::Lookup IniFile::read(const QString& section, const QString& key) const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return lookupIn(file.readAll(), section, key);
}

FileResult IniFile::write(const QString& section, const QString& key, const QString& value) const
{
    return write(section, QList<Value>{{key, value}});
}

FileResult IniFile::write(const QString& section, const QList<Value>& values) const
{
    QByteArray content;
    QFile file(m_path);
    if (file.exists()) {
        // Writing over a file that could not be read would lose every other key.
        if (!file.open(QIODevice::ReadOnly))
            return FileResult::failure(QDir::toNativeSeparators(m_path), file.errorString());
        content = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return FileResult::failure(QDir::toNativeSeparators(m_path), file.errorString());
        file.close();
    }
    QByteArray changed = content;
    for (const Value& value : values)
        changed = withValue(changed, section, value.key, value.value);
    // Values written again as they stand leave the file alone: nothing to
    // fail on a full or read-only disk.
    if (file.exists() && changed == content)
        return {};
    return SafeFile::write(m_path, changed);
}
