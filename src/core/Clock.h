#pragma once

#include <QDateTime>
#include <QString>

// Time of day and today's date come through here so tests can set them.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

class SystemClock final : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

// The system's long time and short date formats, as the log and entries use them.
namespace TimeText {
QString longTime(const QTime& time);
QString shortDate(const QDate& date);
} // namespace TimeText
