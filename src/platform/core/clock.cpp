#include "clock.h"

namespace platform {

namespace {

class SystemClock : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

SystemClock systemClock;
Clock *currentClock = &systemClock;

// A letter, digit or underscore: what a zone field must not touch to stand alone.
bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

bool opensZone(QChar c)
{
    return c.isSpace() || c == QLatin1Char(',') || c == QLatin1Char('(') || c == QLatin1Char('[');
}

bool closesZone(QChar c)
{
    return c.isSpace() || c == QLatin1Char(')') || c == QLatin1Char(']');
}

} // namespace

Clock *setClock(Clock *clock)
{
    Clock *previous = currentClock == &systemClock ? nullptr : currentClock;
    currentClock = clock ? clock : &systemClock;
    return previous;
}

// Scanned by hand: a regular expression's engine and its pages cost more
// memory than the whole rest of the clock.
QString timeFormatWithoutZone(const QString &format)
{
    const qsizetype size = format.size();
    QString result;
    qsizetype kept = 0; // the format before this is in the result or dropped
    bool quoted = false;
    for (qsizetype i = 0; i < size;) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (quoted || c != QLatin1Char('t') || (i > 0 && isWordCharacter(format.at(i - 1)))) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < size && format.at(end) == QLatin1Char('t'))
            ++end;
        if (end < size && isWordCharacter(format.at(end))) {
            i = end;
            continue;
        }
        qsizetype begin = i;
        while (begin > kept && opensZone(format.at(begin - 1)))
            --begin;
        while (end < size && closesZone(format.at(end)))
            ++end;
        result += QStringView(format).sliced(kept, begin - kept);
        result += QLatin1Char(' ');
        kept = i = end;
    }
    result += QStringView(format).sliced(kept);
    return result.trimmed();
}

QString timeFormatWithSeconds(const QLocale &locale)
{
    // Worked out afresh at every tick, so a change of the user's format shows
    // at the next one; a scan of a dozen characters once a second is nothing
    // beside drawing the labels.
    return timeFormatWithoutZone(locale.timeFormat(QLocale::LongFormat));
}

QString timeText()
{
    const QLocale locale = QLocale::system();
    return locale.toString(currentClock->now().time(), timeFormatWithSeconds(locale));
}

QString shortDateFormat(const QLocale &locale)
{
    // Qt 6.11's C locale writes the month as a bare number between spaces,
    // "19 12 2026", a date no one writes; its month names are still there.
    if (locale.language() == QLocale::C)
        return QStringLiteral("d MMM yyyy");
    return locale.dateFormat(QLocale::ShortFormat);
}

QString dateText()
{
    const QLocale locale = QLocale::system();
    return locale.toString(currentClock->now().date(), shortDateFormat(locale));
}

} // namespace platform
