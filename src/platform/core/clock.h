#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace platform {

// The system clock, replaceable so tests can set the time.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

// Installs a clock (nullptr: the system clock again) and returns the one it replaces.
Clock *setClock(Clock *clock);

// Each call reads the clock afresh and formats with the user's current locale.
QString timeText();
QString dateText();

// The locale's time format with hours, minutes and seconds and without a time
// zone; the long format names a zone and the short one drops the seconds.
QString timeFormatWithSeconds(const QLocale &locale);

// A time format without its zone field (a run of 't' standing alone) and the
// spaces, brackets or comma that set it apart, e.g. "h:mm:ss AP t",
// "HH:mm:ss (t)", "t HH:mm:ss" or "HH:mm:ss, t": a comma left behind would
// dangle. Quoted text is the locale's own words and stays.
QString timeFormatWithoutZone(const QString &format);

// The locale's short date format; for the C locale (no locale chosen, as
// under C.UTF-8) the day, the month's short name and the year, "19 Dec 2026",
// as Qt 6.4 and 6.8 give it.
QString shortDateFormat(const QLocale &locale);

} // namespace platform
