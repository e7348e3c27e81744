#include "fakeclock.h"
#include "localetext.h"
#include "mainwindow/frmmain.h"
#include "mainwindowcontrols.h"
#include "mainwindowstate.h"
#include "platform/core/timer.h"
#include "platform/widgets/label.h"
#include "platform/widgets/windows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QTest>
#include <QTextStream>

namespace {

const char printFirstTickOption[] = "--print-first-tick";

QDateTime at(int day, int hour, int minute, int second)
{
    return QDateTime(QDate(2026, 12, day), QTime(hour, minute, second));
}

QString caption(const QWidget &form, const char *name)
{
    const auto *label = form.findChild<const platform::Label *>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

// The main window on screen with its clock replaced, in the state the program
// starts in.
class ClockWindow
{
public:
    ClockWindow()
    {
        platform::loadAndShow(&form);
        QVERIFY(QTest::qWaitForWindowExposed(&form));
    }

    QString caption(const char *name) const { return ::caption(form, name); }
    bool isVisible(const char *name) const
    {
        return form.findChild<QWidget *>(QLatin1String(name))->isVisible();
    }
    void chooseReduced()
    {
        chooseMenuItem(&form, "MnuReduced");
        QVERIFY(isVisible("lblTimeSm") && !isVisible("lblTime"));
    }

    FakeClock clock;
    FrmMain form;
};

// Reads the three clock captions when the first timer event reaches Timer1,
// before the timer emits its tick, and the time since the window's creation.
class FirstTickWatch : public QObject
{
public:
    FirstTickWatch(QWidget &form, const QElapsedTimer &sinceCreation)
        : m_form(form)
        , m_sinceCreation(sinceCreation)
    {
        form.findChild<platform::Timer *>(QStringLiteral("Timer1"))->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Timer && !arrived) {
            arrived = true;
            afterMs = m_sinceCreation.elapsed();
            captions = QStringList {caption(m_form, "lblTime"), caption(m_form, "lblTimeSm"),
                                    caption(m_form, "lblDate")};
        }
        return false;
    }

    bool arrived = false;
    qint64 afterMs = 0;
    QStringList captions;

private:
    QWidget &m_form;
    const QElapsedTimer &m_sinceCreation;
};

// Counts the paint events of a window and every widget in it, by name.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *window)
    {
        window->installEventFilter(this);
        for (QWidget *widget : window->findChildren<QWidget *>())
            widget->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_counts[watched->objectName().isEmpty()
                           ? QLatin1String(watched->metaObject()->className())
                           : watched->objectName()];
        return false;
    }

    // "lblTime:1 lblDate:1", readable when a comparison fails.
    QString counts() const
    {
        QStringList parts;
        for (auto it = m_counts.cbegin(); it != m_counts.cend(); ++it)
            parts << QStringLiteral("%1:%2").arg(it.key()).arg(it.value());
        return parts.join(QLatin1Char(' '));
    }
    int count(const QString &name) const { return m_counts.value(name); }
    void clear() { m_counts.clear(); }

private:
    QMap<QString, int> m_counts;
};

// A repaint comes from the event loop some time after the caption changed:
// wait until the label has painted, then let every update queued behind it run.
void waitForRepaint(const PaintCounter &counter, const QString &label)
{
    QTRY_VERIFY(counter.count(label) > 0);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Runs in a child process started with a user's locale: creates the main window,
// ticks once and prints the three captions, one a line.
int printFirstTick(int argc, char **argv)
{
    QApplication app(argc, argv);
    FakeClock clock(at(13, 18, 53, 19));
    FrmMain form;
    if (!tick(form))
        return 1;
    QTextStream(stdout) << caption(form, "lblTime") << '\n'
                        << caption(form, "lblTimeSm") << '\n'
                        << caption(form, "lblDate") << '\n';
    return 0;
}

} // namespace

class TestClock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void timerRunsEverySecondFromCreation();
    void labelsStayBlankUntilTheFirstTick();
    void tickReadsTheTimeTwiceThenTheDate_data();
    void tickReadsTheTimeTwiceThenTheDate();
    void tickShowsTheClockAtThatMoment_data();
    void tickShowsTheClockAtThatMoment();
    void hiddenLabelsAreWritten();
    void tickRepaintsOnlyWhatChanged_data();
    void tickRepaintsOnlyWhatChanged();
    void userLocaleFormats_data();
    void userLocaleFormats();
};

void TestClock::timerRunsEverySecondFromCreation()
{
    FrmMain form;
    auto *timer = form.findChild<platform::Timer *>(QStringLiteral("Timer1"));
    QVERIFY(timer);
    QCOMPARE(timer->parent(), &form);
    QCOMPARE(timer->interval(), 1000);
    QVERIFY(!timer->isSingleShot());
    QVERIFY(timer->isActive());
}

// The one check in real time: the first tick comes by itself, one interval
// after the window was created, and fills all three labels at once. What the
// labels showed is read at the moment the timer's event arrives, before the
// tick handles it, so the check holds however slowly the run goes.
void TestClock::labelsStayBlankUntilTheFirstTick()
{
    QElapsedTimer sinceCreation;
    sinceCreation.start();
    FakeClock clock;
    FrmMain form;
    FirstTickWatch watch(form, sinceCreation);
    platform::loadAndShow(&form);
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QTRY_VERIFY_WITH_TIMEOUT(watch.arrived, 10000);
    // A coarse timer may fire up to 5% early.
    QVERIFY2(watch.afterMs >= 950, qPrintable(QString::number(watch.afterMs)));
    QCOMPARE(watch.captions, (QStringList {QString(), QString(), QString()}));
    QTRY_COMPARE(caption(form, "lblTime"), usTime("6:53:19 PM"));
    QCOMPARE(caption(form, "lblTimeSm"), usTime("6:53:19 PM"));
    QCOMPARE(caption(form, "lblDate"), QStringLiteral("12/13/26"));
}

// Each row gives the clock's three readings in one tick; the clock turns over
// a second, or midnight, between two of them.
void TestClock::tickReadsTheTimeTwiceThenTheDate_data()
{
    QTest::addColumn<QList<QDateTime>>("readings");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("timeSm");
    QTest::addColumn<QString>("date");

    QTest::newRow("steady") << QList {at(13, 18, 53, 19), at(13, 18, 53, 19), at(13, 18, 53, 19)}
                            << usTime("6:53:19 PM") << usTime("6:53:19 PM") << "12/13/26";
    QTest::newRow("second turns between the times")
        << QList {at(13, 18, 53, 19), at(13, 18, 53, 20), at(13, 18, 53, 20)}
        << usTime("6:53:19 PM") << usTime("6:53:20 PM") << "12/13/26";
    QTest::newRow("midnight between the times")
        << QList {at(13, 23, 59, 59), at(14, 0, 0, 0), at(14, 0, 0, 0)} << usTime("11:59:59 PM")
        << usTime("12:00:00 AM") << "12/14/26";
    // The old day's last second beside the new day's date, never a time of the
    // new day beside the old date.
    QTest::newRow("midnight before the date")
        << QList {at(13, 23, 59, 59), at(13, 23, 59, 59), at(14, 0, 0, 0)} << usTime("11:59:59 PM")
        << usTime("11:59:59 PM") << "12/14/26";
}

void TestClock::tickReadsTheTimeTwiceThenTheDate()
{
    QFETCH(QList<QDateTime>, readings);
    QFETCH(QString, time);
    QFETCH(QString, timeSm);
    QFETCH(QString, date);

    ClockWindow window;
    window.clock.setReadings(readings);
    const int readsBefore = window.clock.readCount();
    QVERIFY(tick(window.form));

    QCOMPARE(window.clock.readCount() - readsBefore, 3);
    QCOMPARE(window.caption("lblTime"), time);
    QCOMPARE(window.caption("lblTimeSm"), timeSm);
    QCOMPARE(window.caption("lblDate"), date);
}

// Two ticks; the second shows the clock as it reads then, whatever the first
// showed: no second is made up, and a clock set back or forward shows at once.
void TestClock::tickShowsTheClockAtThatMoment_data()
{
    QTest::addColumn<QDateTime>("first");
    QTest::addColumn<QDateTime>("second");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("date");

    QTest::newRow("late tick") << at(13, 18, 53, 19) << at(13, 18, 53, 23) << usTime("6:53:23 PM")
                               << "12/13/26";
    QTest::newRow("clock set back an hour")
        << at(13, 18, 53, 19) << at(13, 17, 53, 20) << usTime("5:53:20 PM") << "12/13/26";
    QTest::newRow("after midnight")
        << at(13, 23, 59, 59) << at(14, 0, 0, 0) << usTime("12:00:00 AM") << "12/14/26";
}

void TestClock::tickShowsTheClockAtThatMoment()
{
    QFETCH(QDateTime, first);
    QFETCH(QDateTime, second);
    QFETCH(QString, time);
    QFETCH(QString, date);

    ClockWindow window;
    window.clock.set(first);
    QVERIFY(tick(window.form));
    window.clock.set(second);
    QVERIFY(tick(window.form));

    QCOMPARE(window.caption("lblTime"), time);
    QCOMPARE(window.caption("lblTimeSm"), time);
    QCOMPARE(window.caption("lblDate"), date);
}

// lblTimeSm is hidden in the full layout; lblTime and lblDate in the reduced one.
void TestClock::hiddenLabelsAreWritten()
{
    ClockWindow window;
    QVERIFY(!window.isVisible("lblTimeSm"));
    QVERIFY(tick(window.form));
    QCOMPARE(window.caption("lblTimeSm"), usTime("6:53:19 PM"));

    window.chooseReduced();
    QVERIFY(!window.isVisible("lblDate"));
    window.clock.set(at(14, 0, 0, 1));
    QVERIFY(tick(window.form));
    QCOMPARE(window.caption("lblTime"), usTime("12:00:01 AM"));
    QCOMPARE(window.caption("lblDate"), QStringLiteral("12/14/26"));
}

void TestClock::tickRepaintsOnlyWhatChanged_data()
{
    QTest::addColumn<bool>("reduced");
    QTest::addColumn<QDateTime>("next");
    QTest::addColumn<QString>("paints");

    QTest::newRow("full, next second") << false << at(13, 18, 53, 20) << "lblTime:1";
    QTest::newRow("full, next day") << false << at(14, 0, 0, 0) << "lblDate:1 lblTime:1";
    QTest::newRow("reduced, next second") << true << at(13, 18, 53, 20) << "lblTimeSm:1";
    QTest::newRow("reduced, next day") << true << at(14, 0, 0, 0) << "lblTimeSm:1";
}

void TestClock::tickRepaintsOnlyWhatChanged()
{
    QFETCH(bool, reduced);
    QFETCH(QDateTime, next);
    QFETCH(QString, paints);

    ClockWindow window;
    if (reduced)
        window.chooseReduced();
    const QString shownTime = reduced ? QStringLiteral("lblTimeSm") : QStringLiteral("lblTime");
    PaintCounter counter(&window.form);
    QVERIFY(tick(window.form));
    waitForRepaint(counter, shownTime);

    counter.clear();
    window.clock.set(next);
    QVERIFY(tick(window.form));
    waitForRepaint(counter, shownTime);
    QCOMPARE(counter.counts(), paints);

    // The same second again (a tick can come early): nothing changes, nothing paints.
    counter.clear();
    QVERIFY(tick(window.form));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCOMPARE(counter.counts(), QString());
}

void TestClock::userLocaleFormats_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("date");

    QTest::newRow("en_US") << QStringList {QStringLiteral("LANG=en_US.UTF-8")}
                           << usTime("6:53:19 PM") << "12/13/26";
    QTest::newRow("de_DE") << QStringList {QStringLiteral("LANG=de_DE.UTF-8")} << "18:53:19"
                           << "13.12.26";
    // Times and dates follow the user's time locale, not the language.
    QTest::newRow("en_US with de_DE times")
        << QStringList {QStringLiteral("LANG=en_US.UTF-8"), QStringLiteral("LC_TIME=de_DE.UTF-8")}
        << "18:53:19"
        << "13.12.26";
    // No locale chosen: the C locale's times, and a date that names its month.
    QTest::newRow("C.UTF-8") << QStringList {QStringLiteral("LANG=C.UTF-8")} << "18:53:19"
                             << "13 Dec 2026";
    QTest::newRow("no locale set") << QStringList() << "18:53:19"
                                   << "13 Dec 2026";
}

// The system locale is read once per process, when the application starts, so
// each user's locale gets a process of its own.
void TestClock::userLocaleFormats()
{
    QFETCH(QStringList, environment);
    QFETCH(QString, time);
    QFETCH(QString, date);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"LC_ALL", "LC_TIME", "LC_MESSAGES", "LANG", "LANGUAGE"})
        env.remove(QLatin1String(name));
    for (const QString &setting : environment)
        env.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    QProcess child;
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QLatin1String(printFirstTickOption)});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    const QStringList captions
        = QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'));
    QCOMPARE(captions, (QStringList {time, time, date, QString()}));
}

int main(int argc, char *argv[])
{
    if (argc == 2 && qstrcmp(argv[1], printFirstTickOption) == 0)
        return printFirstTick(argc, argv);

    // Qt reads the system locale once, at the start: this process shows the
    // clock as a user in the United States sees it.
    qputenv("LC_ALL", "en_US.UTF-8");
    QApplication app(argc, argv);
    TestClock test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_clock.moc"
