#include "files/QtDateTimeText.h"

#include "files/AlibiRecords.h"

#include <QDateTime>
#include <QLocale>

namespace zw {

DateTimeText qtDateTimeText()
{
    return {
        [] { return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString(); },
        [] {
            // The long format names the time zone too; the files want the clock time only.
            QString format = QLocale::system().timeFormat(QLocale::LongFormat);
            format.remove('t');
            return QLocale::system().toString(QTime::currentTime(), format.trimmed()).toStdString();
        },
        [] {
            // The separator is what follows the hours in the locale's short time format.
            const QString format = QLocale::system().timeFormat(QLocale::ShortFormat);
            qsizetype at = format.indexOf('h', 0, Qt::CaseInsensitive);
            while (at >= 0 && at < format.size() && format[at].toLower() == 'h') ++at;
            const QString separator = at >= 0 && at < format.size() ? QString(format[at]) : QString(":");
            const QDateTime now = QDateTime::currentDateTime();
            return timeDateText(now.time().hour(), now.time().minute(), now.date().day(), now.date().month(),
                                now.date().year(), separator.toStdString());
        }};
}

} // namespace zw
