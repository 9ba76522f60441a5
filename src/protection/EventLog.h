#pragma once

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
        bool ok = true;
        // Where an unreadable file was moved so that the next save cannot overwrite it.
        QString setAsidePath;
    };
    // Replaces the lines by today's file, or by nothing. A damaged file is set
    // aside and the log starts empty.
    LoadResult load();

    // Writes all lines to today's file. Returns an empty text on success, else
    // the system's error; the lines in memory stay as they are either way.
    QString save() const;

    // "time / date  | text"
    void writeEvent(const QString& text);
    void appendStartBlock(const QString& time, const QString& date, const QString& text);
    void appendEndBlock(const QString& time, const QString& date, const QString& text);

    const QStringList& lines() const { return m_lines; }
    QString folder() const;
    QString todayFilePath() const;
    // "5_3_2024.psg" for the 5th of March 2024.
    static QString fileNameFor(const QDate& date);

private:
    QString m_programFolder;
    QString m_key;
    const Clock& m_clock;
    QStringList m_lines;
};
