#include "clock.h"

#include <QRegularExpression>

namespace platform {

namespace {

class SystemClock : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

SystemClock systemClock;
Clock *currentClock = &systemClock;

} // namespace

Clock *setClock(Clock *clock)
{
    Clock *previous = currentClock == &systemClock ? nullptr : currentClock;
    currentClock = clock ? clock : &systemClock;
    return previous;
}

QString timeFormatWithSeconds(const QLocale &locale)
{
    // Read at every tick, so a new format shows at the next one; worked over
    // only when it differs from the last, as the clock runs all day.
    static QString lastFormat;
    static QString lastResult;
    const QString format = locale.timeFormat(QLocale::LongFormat);
    if (format == lastFormat && !lastResult.isEmpty())
        return lastResult;
    // Drop the zone field (a run of 't' standing alone) with the spaces,
    // brackets or comma that set it apart, e.g. "h:mm:ss AP t", "HH:mm:ss (t)",
    // "t HH:mm:ss" or "HH:mm:ss, t": a comma left behind would dangle.
    static const QRegularExpression zone(QStringLiteral("[\\s,(\\[]*\\bt+\\b[\\s)\\]]*"));
    lastFormat = format;
    lastResult = QString(format).replace(zone, QStringLiteral(" ")).trimmed();
    return lastResult;
}

QString timeText()
{
    const QLocale locale = QLocale::system();
    return locale.toString(currentClock->now().time(), timeFormatWithSeconds(locale));
}

QString dateText()
{
    return QLocale::system().toString(currentClock->now().date(), QLocale::ShortFormat);
}

} // namespace platform
