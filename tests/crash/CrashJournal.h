#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The journal of the crash harness: one line per event, fields separated by
// tabs. The driver writes "B <seq> <op> <args…>" before it makes a change and
// "D <seq>" once the page has reported it done, or "F <seq> <why>" when the page
// refused it; the runner writes "R <seq> applied|dropped" when a kill left a
// change open. Every line reaches the disk before the driver goes on.
namespace CrashJournal {

struct Line
{
    QString kind; // B, D, F, R or S
    qint64 seq = 0;
    QStringList fields; // after the sequence number
};

QString escape(const QString& field);
QString unescape(const QString& field);
QString format(const QString& kind, qint64 seq, const QStringList& fields = {});
// Lines that end without a newline (cut off by the kill) are left out.
QList<Line> read(const QString& path);

// Appends lines to the journal, each one synced to the disk.
class Writer final
{
public:
    explicit Writer(const QString& path);
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    void append(const QString& kind, qint64 seq, const QStringList& fields = {});

private:
    int m_fd = -1;
};

} // namespace CrashJournal
