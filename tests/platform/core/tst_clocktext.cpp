#include "platform/core/clock.h"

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

} // namespace

class TestClockText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void timeTextDropsTheZoneWhereverItStands_data();
    void timeTextDropsTheZoneWhereverItStands();
    void everyLocaleKeepsItsFieldsButTheZone();
};

// Where the long format puts its zone: after the time, in brackets, before
// it, after a comma; a quoted literal beside the time stays.
void TestClockText::timeTextDropsTheZoneWhereverItStands_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");

    QTest::newRow("en_US, h:mm:ss AP t") << "en_US"
                                         << "6:53:19 PM";
    QTest::newRow("de_DE, HH:mm:ss t") << "de_DE"
                                       << "18:53:19";
    QTest::newRow("ca_ES, H:mm:ss (t)") << "ca_ES"
                                        << "18:53:19";
    QTest::newRow("zh_CN, t HH:mm:ss") << "zh_CN"
                                       << "18:53:19";
    QTest::newRow("be_BY, HH:mm:ss, t") << "be_BY"
                                        << "18:53:19";
    QTest::newRow("nn_NO, 'kl'. HH:mm:ss t") << "nn_NO"
                                             << "kl. 18:53:19";
}

void TestClockText::timeTextDropsTheZoneWhereverItStands()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);

    const QLocale userLocale(locale);
    QCOMPARE(userLocale.toString(QTime(18, 53, 19), platform::timeFormatWithSeconds(userLocale)),
             text);
}

// Only the zone goes, with whatever set it apart: every other field and every
// literal of the long format stays, and nothing dangles at either end.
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
        QVERIFY2(after.fields.contains(QLatin1Char('s')), context.constData());
        QVERIFY2(!after.fields.contains(QLatin1Char('t')), context.constData());
        QVERIFY2(after.fields == QString(before.fields).remove(QLatin1Char('t')),
                 context.constData());
        QVERIFY2(after.literals == before.literals, context.constData());
        QVERIFY2(!format.isEmpty() && !isSeparator(format.front()) && !isSeparator(format.back()),
                 context.constData());
    }
}

QTEST_GUILESS_MAIN(TestClockText)
#include "tst_clocktext.moc"
