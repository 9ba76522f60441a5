#include "Clock.h"

#include <QLocale>

namespace TimeText {

QString longTime(const QTime& time)
{
    // The long format carries a time zone name on some systems; a log line wants the clock only.
    QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    format.remove(QLatin1Char('t'));
    return QLocale::system().toString(time, format.trimmed());
}

QString shortDate(const QDate& date)
{
    return QLocale::system().toString(date, QLocale::ShortFormat);
}

} // namespace TimeText
