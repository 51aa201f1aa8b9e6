#include "files/QtDateTimeText.h"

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
        }};
}

} // namespace zw
