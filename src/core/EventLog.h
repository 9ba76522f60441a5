#pragma once

#include "core/FileResult.h"

#include <QDate>
#include <QString>
#include <QStringList>

class Clock;

// Today's log: the day's lines in memory, loaded from and saved to the day's
// scrambled file LOGS/<day>_<month>_<year>.psg.
class EventLog final
{
public:
    EventLog(QString programFolder, QString key, const Clock& clock);

    struct LoadResult
    {
        // False when today's file could not be read.
        bool ok = true;
        // Where the unreadable file was moved; empty when it could not be moved.
        QString setAsidePath;
        // Why it could not be moved.
        QString reason;
        // The file was far larger than any day's log and was not read.
        bool tooLarge = false;
    };
    // Replaces the lines by today's file, or by nothing. A damaged file, or
    // one far larger than any day's log, is set aside and the log starts
    // empty. A damaged file that cannot be moved is never written over: see
    // save().
    LoadResult load();

    // Writes all lines to today's file; the lines in memory stay as they are
    // either way. Lines already encoded by an earlier save are not encoded
    // again: a save after each change costs the new lines, and the write. While a damaged file that could not be set
    // aside lies in today's place, the save tries once more to set it aside and otherwise refuses, leaving the file as
    // it is.
    [[nodiscard]] FileResult save();
    // True while the damaged file still lies in today's place.
    bool keepsDamagedFile() const { return m_keepDamagedFile; }

    // "time / date  | text"
    void writeEvent(const QString& text);
    void appendStartBlock(const QString& time, const QString& date, const QString& text);
    void appendEndBlock(const QString& time, const QString& date, const QString& text);

    const QStringList& lines() const { return m_lines; }
    QString folder() const;
    QString todayFilePath() const;
    // "5_3_2024" for the 5th of March 2024.
    static QString dateNameFor(const QDate& date);
    // "5_3_2024.psg" for the 5th of March 2024.
    static QString fileNameFor(const QDate& date);
    QString todayName() const;
    // The key every log file is scrambled with.
    const QString& key() const { return m_key; }

private:
    QString m_programFolder;
    QString m_key;
    const Clock& m_clock;
    // The file's content for all lines. The scrambler works on whole 4-byte
    // words of the lines' UTF-8 text: the words already encoded are kept, and
    // the bytes after them wait for the lines that follow.
    QByteArray fileContent();

    QStringList m_lines;
    bool m_keepDamagedFile = false;
    qsizetype m_encodedLines = 0;
    QByteArray m_encodedWords;
    QByteArray m_bytesAfterWords;
};
