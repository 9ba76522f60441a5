/*
 * Keeps today's log as lines in memory: load reads and decodes the day's file, writeEvent and the
 * block methods append, and save encodes the whole list back. The path is taken from the clock at
 * each call, so a run past midnight saves into the new day's file.
 */
#include "EventLog.h"

#include "LogScrambler.h"
#include "platform/Clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

EventLog::EventLog(QString programFolder, QString key, const Clock& clock)
    : m_programFolder(std::move(programFolder)), m_key(std::move(key)), m_clock(clock)
{
}

QString EventLog::fileNameFor(const QDate& date)
{
    // Day, month and year without leading zeros, separated by underscores.
    return QStringLiteral("%1_%2_%3.psg").arg(date.day()).arg(date.month()).arg(date.year());
}

QString EventLog::folder() const
{
    // Plain concatenation: the program folder must end with a separator.
    return m_programFolder + QStringLiteral("LOGS/");
}

QString EventLog::todayFilePath() const
{
    return folder() + fileNameFor(m_clock.now().date());
}

EventLog::LoadResult EventLog::load()
{
    m_lines.clear();
    const QString path = todayFilePath();
    QFile file(path);
    // No file yet is a success with no lines.
    if (!file.exists())
        return {};
    std::optional<QString> text;
    if (file.open(QIODevice::ReadOnly))
        text = LogScrambler::decodeLogFile(QString::fromLatin1(file.readAll()).trimmed(), m_key);
    file.close();
    if (!text) {
        QString aside = path + QStringLiteral(".bad");
        // An unreadable or undecodable file is set aside as .bad, then .bad2, .bad3 and so on,
        // never overwriting an earlier one, and today starts empty.
        for (int n = 2; QFileInfo::exists(aside); ++n)
            aside = path + QStringLiteral(".bad%1").arg(n);
        QFile::rename(path, aside);
        return {false, aside};
    }
    // Splitting an empty text would give one empty line, so it is skipped.
    if (!text->isEmpty())
        m_lines = text->split(QStringLiteral("\r\n"));
    return {};
}

QString EventLog::save() const
{
    if (!QDir().mkpath(folder()))
        return QStringLiteral("Cannot create the folder %1").arg(QDir::toNativeSeparators(folder()));
    const QString path = todayFilePath();
    // QSaveFile writes a temporary file and replaces the log only on commit, so a failed write
    // leaves the old one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), file.errorString());
    file.write(LogScrambler::encodeLogFile(m_lines.join(QStringLiteral("\r\n")), m_key).toLatin1());
    if (!file.commit())
        return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), file.errorString());
    return {};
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
