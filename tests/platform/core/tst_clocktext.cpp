#include "localetext.h"
#include "platform/core/clock.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// A format's pattern letters and its quoted literal text, kept apart so that
// two formats can be compared field by field.
struct FormatParts
{
    QString fields;
    QString literals;
};

FormatParts parts(const QString &format)
{
    FormatParts result;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        else if (quoted)
            result.literals += c;
        else if (c.isLetter())
            result.fields += c;
    }
    return result;
}

bool isSeparator(QChar c)
{
    return c.isSpace() || QStringLiteral(",()[]").contains(c);
}

// How the clock dropped the zone before it scanned the format itself, the
// reference that every locale's format is held to.
QString zoneDroppedByExpression(const QString &format)
{
    static const QRegularExpression zone(QStringLiteral("[\\s,(\\[]*\\bt+\\b[\\s)\\]]*"));
    return QString(format).replace(zone, QStringLiteral(" ")).trimmed();
}

} // namespace

class TestClockText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void timeTextDropsTheZoneWhereverItStands_data();
    void timeTextDropsTheZoneWhereverItStands();
    void zoneGoesWithWhatSetsItApart_data();
    void zoneGoesWithWhatSetsItApart();
    void everyLocaleKeepsItsFieldsButTheZone();
    void dateNamesTheMonthWithoutALocale_data();
    void dateNamesTheMonthWithoutALocale();
    void everyLocaleKeepsItsShortDate();
};

// Where the long format puts its zone: after the time, in brackets, before
// it, after a comma; a quoted literal beside the time stays.
void TestClockText::timeTextDropsTheZoneWhereverItStands_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");

    QTest::newRow("en_US, h:mm:ss AP t") << "en_US" << usTime("6:53:19 PM");
    QTest::newRow("de_DE, HH:mm:ss t") << "de_DE"
                                       << "18:53:19";
    QTest::newRow("ca_ES, H:mm:ss (t)") << "ca_ES"
                                        << "18:53:19";
    QTest::newRow("zh_CN, t HH:mm:ss") << "zh_CN"
                                       << "18:53:19";
    QTest::newRow("be_BY, HH:mm:ss, t") << "be_BY"
                                        << "18:53:19";
    // nn_NO's "'kl'. HH:mm:ss t" lost its "kl." in Qt 6.11's data.
    QTest::newRow("fr_CA, HH 'h' mm 'min' ss 's' t") << "fr_CA"
                                                     << "18 h 53 min 19 s";
    QTest::newRow("nds_DE, 'Klock' H.mm:ss (t)") << "nds_DE"
                                                 << "Klock 18.53:19";
}

void TestClockText::timeTextDropsTheZoneWhereverItStands()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);

    const QLocale userLocale(locale);
    QCOMPARE(userLocale.toString(QTime(18, 53, 19), platform::timeFormatWithSeconds(userLocale)),
             text);
}

// The formats of the table above and those no locale has yet: the zone goes
// with the spaces, brackets or comma around it, wherever it stands, and
// nothing else does. Quoted text is never a zone; the expression took a
// quoted "t" for one.
void TestClockText::zoneGoesWithWhatSetsItApart_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("sameAsExpression");

    const auto row = [](const char *name, const QString &format, const QString &expected,
                        bool sameAsExpression = true) {
        QTest::newRow(name) << format << expected << sameAsExpression;
    };
    row("after, plain space", QStringLiteral("h:mm:ss AP t"), QStringLiteral("h:mm:ss AP"));
    row("after, narrow no-break space", QStringLiteral("h:mm:ss\u202FAP\u202Ft"),
        QStringLiteral("h:mm:ss\u202FAP"));
    row("after, no-break space", QStringLiteral("HH:mm:ss\u00A0tttt"), QStringLiteral("HH:mm:ss"));
    row("after, two spaces", QStringLiteral("HH:mm:ss  tt"), QStringLiteral("HH:mm:ss"));
    row("in round brackets", QStringLiteral("HH:mm:ss (t)"), QStringLiteral("HH:mm:ss"));
    row("in square brackets", QStringLiteral("APh:mm:ss [t]"), QStringLiteral("APh:mm:ss"));
    row("after a comma", QStringLiteral("h:mm:ss AP, t"), QStringLiteral("h:mm:ss AP"));
    row("before", QStringLiteral("t HH:mm:ss"), QStringLiteral("HH:mm:ss"));
    row("before, day period next", QStringLiteral("t APh:mm:ss"), QStringLiteral("APh:mm:ss"));
    row("before, in brackets", QStringLiteral("(ttt) HH:mm:ss"), QStringLiteral("HH:mm:ss"));
    row("between fields", QStringLiteral("HH:mm (t) ss"), QStringLiteral("HH:mm ss"));
    row("twice", QStringLiteral("t HH:mm:ss t t"), QStringLiteral("HH:mm:ss"));
    row("alone", QStringLiteral("t"), QString());
    row("none", QStringLiteral("HH:mm:ss"), QStringLiteral("HH:mm:ss"));
    row("empty", QString(), QString());
    row("quoted word before", QStringLiteral("'kl'. HH:mm:ss t"), QStringLiteral("'kl'. HH:mm:ss"));
    row("quoted words between", QStringLiteral("H 'h' mm 'min' ss 's' t"),
        QStringLiteral("H 'h' mm 'min' ss 's'"));
    row("quoted word with a t", QStringLiteral("H-'a' 'horo' 'kaj' m:ss 'et' t"),
        QStringLiteral("H-'a' 'horo' 'kaj' m:ss 'et'"));
    row("quoted word against the zone", QStringLiteral("H:mm:ss '\u0447'.t"),
        QStringLiteral("H:mm:ss '\u0447'."));
    row("quote within quotes", QStringLiteral("HH 'o''clock' t"), QStringLiteral("HH 'o''clock'"));
    row("quoted t", QStringLiteral("HH:mm:ss 't' t"), QStringLiteral("HH:mm:ss 't'"), false);
    row("quoted run of t", QStringLiteral("HH:mm:ss'tt'"), QStringLiteral("HH:mm:ss'tt'"), false);
    row("quoted zone in brackets", QStringLiteral("HH:mm:ss '(t)' ss"),
        QStringLiteral("HH:mm:ss '(t)' ss"), false);
    row("t within a word", QStringLiteral("HH:mm:ss att tx _t t_ t"),
        QStringLiteral("HH:mm:ss att tx _t t_"));
}

void TestClockText::zoneGoesWithWhatSetsItApart()
{
    QFETCH(QString, format);
    QFETCH(QString, expected);
    QFETCH(bool, sameAsExpression);

    QCOMPARE(platform::timeFormatWithoutZone(format), expected);
    if (sameAsExpression)
        QCOMPARE(zoneDroppedByExpression(format), expected);
    else
        QVERIFY(zoneDroppedByExpression(format) != expected);
}

// Only the zone goes, with whatever set it apart: every other field and every
// literal of the long format stays, nothing dangles at either end, and the
// result is the one the expression gave.
void TestClockText::everyLocaleKeepsItsFieldsButTheZone()
{
    const auto locales
        = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    QVERIFY(locales.size() > 100);
    for (const QLocale &locale : locales) {
        const QString longFormat = locale.timeFormat(QLocale::LongFormat);
        const QString format = platform::timeFormatWithSeconds(locale);
        const QByteArray context = (locale.name() + QLatin1String(": \"") + longFormat
                                    + QLatin1String("\" -> \"") + format + QLatin1Char('"'))
                                       .toUtf8();

        const FormatParts before = parts(longFormat);
        const FormatParts after = parts(format);
        QVERIFY2(after.fields.contains(QLatin1Char('h')) || after.fields.contains(QLatin1Char('H')),
                 context.constData());
        QVERIFY2(after.fields.contains(QLatin1Char('m')), context.constData());
        QVERIFY2(after.fields.contains(QLatin1Char('s')), context.constData());
        QVERIFY2(!after.fields.contains(QLatin1Char('t')), context.constData());
        QVERIFY2(after.fields == QString(before.fields).remove(QLatin1Char('t')),
                 context.constData());
        QVERIFY2(after.literals == before.literals, context.constData());
        QVERIFY2(!format.isEmpty() && !isSeparator(format.front()) && !isSeparator(format.back()),
                 context.constData());
        QVERIFY2(format == zoneDroppedByExpression(longFormat), context.constData());
    }
}

// The C locale is the one of no locale at all (C.UTF-8, or nothing set);
// every other keeps the date it gives.
void TestClockText::dateNamesTheMonthWithoutALocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");

    QTest::newRow("C") << QLocale::c() << "13 Dec 2026";
    QTest::newRow("en_US") << QLocale(QStringLiteral("en_US")) << "12/13/26";
    QTest::newRow("de_DE") << QLocale(QStringLiteral("de_DE")) << "13.12.26";
    QTest::newRow("en_GB") << QLocale(QStringLiteral("en_GB")) << "13/12/2026";
}

void TestClockText::dateNamesTheMonthWithoutALocale()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);

    QCOMPARE(locale.toString(QDate(2026, 12, 13), platform::shortDateFormat(locale)), text);
}

void TestClockText::everyLocaleKeepsItsShortDate()
{
    const auto locales
        = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    for (const QLocale &locale : locales) {
        if (locale.language() == QLocale::C)
            continue;
        QVERIFY2(platform::shortDateFormat(locale) == locale.dateFormat(QLocale::ShortFormat),
                 qPrintable(locale.name()));
    }
}

QTEST_GUILESS_MAIN(TestClockText)
#include "tst_clocktext.moc"
