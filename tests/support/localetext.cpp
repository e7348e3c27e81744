#include "localetext.h"

#include <QLocale>

namespace {

// What stands between the minutes and the day period in the locale's own
// short format, "h:mm AP" or "h:mm\u202FAP".
QString dayPeriodSpace()
{
    const QString format
        = QLocale(QLocale::English, QLocale::UnitedStates).timeFormat(QLocale::ShortFormat);
    const qsizetype minutes = format.indexOf(QLatin1String("mm")) + 2;
    const qsizetype dayPeriod = format.indexOf(QLatin1String("AP"), minutes, Qt::CaseInsensitive);
    return minutes >= 2 && dayPeriod > minutes ? format.mid(minutes, dayPeriod - minutes)
                                               : QStringLiteral("<no AP in \"%1\">").arg(format);
}

} // namespace

QString usTime(const char *plain)
{
    return QString::fromLatin1(plain).replace(QLatin1Char(' '), dayPeriodSpace());
}
