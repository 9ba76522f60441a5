/*
 * Keeps today's log lines in memory and writes them to the day's scrambled file, named from the
 * injected clock's date. load() reads the file through LogFiles and sets aside an unreadable or
 * oversized one. If that move fails, save() will not write over the damaged file. Between loads,
 * fileContent() encodes appended lines incrementally, keeping the whole 4-byte words already
 * scrambled.
 */
#include "EventLog.h"

#include "LogFiles.h"
#include "LogScrambler.h"
#include "core/DamagedFile.h"
#include "core/PrivateFiles.h"
#include "core/SafeFile.h"
#include "Clock.h"

#include <QDir>

EventLog::EventLog(QString programFolder, QString key, const Clock& clock)
    : m_programFolder(std::move(programFolder)), m_key(std::move(key)), m_clock(clock)
{
}

QString EventLog::dateNameFor(const QDate& date)
{
    return QStringLiteral("%1_%2_%3").arg(date.day()).arg(date.month()).arg(date.year());
}

QString EventLog::fileNameFor(const QDate& date)
{
    return dateNameFor(date) + QStringLiteral(".psg");
}

QString EventLog::todayName() const
{
    return dateNameFor(m_clock.now().date());
}

QString EventLog::folder() const
{
    return m_programFolder + QStringLiteral("LOGS/");
}

// The clock is read on each call, so after midnight load and save use the new day's file.
QString EventLog::todayFilePath() const
{
    return folder() + fileNameFor(m_clock.now().date());
}

EventLog::LoadResult EventLog::load()
{
    // The encoding state is reset along with the lines, since an earlier save's encoding no longer
    // matches them.
    m_lines.clear();
    m_encodedLines = 0;
    m_encodedWords.clear();
    m_bytesAfterWords.clear();
    m_keepDamagedFile = false;
    const QString path = todayFilePath();
    const LogFiles::DayText day = LogFiles::read(path, m_key);
    if (day.status == LogFiles::DayText::Status::Missing)
        return {};
    if (day.status == LogFiles::DayText::Status::Undecodable || day.status == LogFiles::DayText::Status::TooLarge) {
        LoadResult result{false, {}, {}, day.status == LogFiles::DayText::Status::TooLarge};
        result.setAsidePath = DamagedFile::setAside(path, &result.reason);
        // Stays set when the move failed, so save() will not write over the damaged file.
        m_keepDamagedFile = result.setAsidePath.isEmpty();
        return result;
    }
    // Splitting an empty text would give one empty line, so an empty file leaves no lines.
    if (!day.text.isEmpty())
        m_lines = day.text.split(QStringLiteral("\r\n"));
    return {};
}

FileResult EventLog::save()
{
    const QString path = todayFilePath();
    if (m_keepDamagedFile) {
        QString reason;
        if (DamagedFile::setAside(path, &reason).isEmpty())
            return FileResult::failure(QDir::toNativeSeparators(path), reason);
        m_keepDamagedFile = false;
    }
    if (FileResult made = PrivateFiles::makeFolder(folder()); !made.ok())
        return made;
    return SafeFile::write(path, fileContent());
}

QByteArray EventLog::fileContent()
{
    QByteArray fresh = m_bytesAfterWords;
    // Lines only grow between loads, so those from m_encodedLines on are the new ones; every line
    // but the very first is preceded by CR LF.
    for (qsizetype line = m_encodedLines; line < m_lines.size(); ++line) {
        if (line > 0)
            fresh += "\r\n";
        fresh += m_lines[line].toUtf8();
    }
    m_encodedLines = m_lines.size();
    // Only whole words are kept encoded: 10 fresh bytes give 8 scrambled now and 2 carried to the
    // next save.
    const qsizetype words = fresh.size() / 4 * 4;
    m_encodedWords += LogScrambler::hexOfScrambled(LogScrambler::scrambleBytes(fresh.first(words), m_key));
    m_bytesAfterWords = fresh.sliced(words);
    // The carried tail is scrambled anew on each save and not stored, so the file still holds
    // every byte.
    return m_encodedWords + LogScrambler::hexOfScrambled(LogScrambler::scrambleBytes(m_bytesAfterWords, m_key));
}

void EventLog::writeEvent(const QString& text)
{
    const QDateTime now = m_clock.now();
    m_lines << TimeText::longTime(now.time()) + QStringLiteral(" / ") + TimeText::shortDate(now.date()) +
                   QStringLiteral("  | ") + text;
}

void EventLog::appendStartBlock(const QString& time, const QString& date, const QString& text)
{
    m_lines << QString(49, QLatin1Char('=')) << time + QStringLiteral(" / ") + date + QStringLiteral(" | ") + text
            << QString(50, QLatin1Char('-'));
}

void EventLog::appendEndBlock(const QString& time, const QString& date, const QString& text)
{
    m_lines << QString(49, QLatin1Char('-')) << time + QStringLiteral(" / ") + date + QStringLiteral(" | ") + text
            << QString(50, QLatin1Char('='));
}
