/*
 * Checks the main window in two ways: some tests build it inside the test process, the others run
 * the built program as a child process and read its exit status or log. In-process tests create a
 * FakeRandom before the window, so the words drawn are fixed, then load and show it through
 * platform::loadAndShow and read its labels and geometry. Child-process tests go through
 * startActive, which returns once xdotool has found and activated the window, and then drive it by
 * keystrokes. An X server and xdotool are therefore needed.
 */
#include "fakerandom.h"
#include "mainwindow/frmmain.h"
#include "platform/platform.h"
#include "vocabulary/wordtable.h"
#include "x11test.h"

#include <QLabel>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <algorithm>

namespace {

// Finds the label by object name anywhere below the window. The result is dereferenced at once, so
// the name must belong to an existing QLabel.
QString labelText(const QWidget *window, const char *name)
{
    return window->findChild<QLabel *>(QLatin1String(name))->text();
}

// Returns an empty string while the process has no visible window, which is what startActive polls
// on. Trimming removes the newline that would otherwise end the id passed back to xdotool.
QString visibleWindowOf(qint64 pid)
{
    QProcess search;
    search.start(QStringLiteral("xdotool"),
                 {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                  QStringLiteral("--pid"), QString::number(pid)});
    search.waitForFinished();
    return QString::fromLatin1(search.readAllStandardOutput()).trimmed();
}

// Starts the program as a user does and gives its window the keyboard.
void startActive(QProcess &glossamer)
{
    glossamer.start(QStringLiteral(GLOSSAMER_PROGRAM), {});
    // A failed check here returns from this helper only, not from the test that called it, so
    // callers look at QTest::currentTestFailed() before going on.
    QVERIFY(glossamer.waitForStarted());
    QString windowId;
    QTRY_VERIFY_WITH_TIMEOUT(!(windowId = visibleWindowOf(glossamer.processId())).isEmpty(), 20000);
    QCOMPARE(
        QProcess::execute(QStringLiteral("xdotool"),
                          {QStringLiteral("windowactivate"), QStringLiteral("--sync"), windowId}),
        0);
}

// The frame rectangle at the moment the window is first exposed: what the user first sees.
class FirstSight : public QObject
{
public:
    explicit FirstSight(QWidget *window)
        : m_window(window)
    {
        // Asking for the id forces the native window into being; before that windowHandle() is
        // null and there is nothing to filter. It also means the filter is in place before the
        // window is shown.
        window->winId();
        window->windowHandle()->installEventFilter(this);
    }
    QRect frame;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // A default QRect is null, so the first real rectangle is kept and later exposes, perhaps
        // after a move, can't overwrite it.
        if (event->type() == QEvent::Expose && frame.isNull())
            frame = x11test::frameRect(m_window);
        // False lets the event travel on, so watching doesn't stop the window from being painted.
        return false;
    }

private:
    QWidget *m_window;
};

} // namespace

// Qt Test runs each private slot as a test; one ending in _data supplies the rows for the slot of
// the same name, which then runs once per row.
class TestFrmMain : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstSeenCentredOnItsOuterFrame();
    void showsADrawnWordWithItsOwnDefinition();
    void newWordDrawsAgain();
    void eachWayOutEndsWithStatusZero_data();
    void eachWayOutEndsWithStatusZero();
    void decisionsLoggedOnlyWhenAsked_data();
    void decisionsLoggedOnlyWhenAsked();
};

void TestFrmMain::firstSeenCentredOnItsOuterFrame()
{
    FakeRandom random;
    FrmMain window;
    // Must come before loadAndShow, or the first expose could pass unseen.
    FirstSight firstSight(&window);
    platform::loadAndShow(&window);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(!firstSight.frame.isNull());

    // The load step's own arithmetic, in single precision, unrounded.
    const float top = float(platform::screenHeight() - window.outerHeight()) / 2.0f;
    // Halving an odd difference leaves a half: 4815 / 2 is 2407.5, whose remainder by 1 is the 0.5
    // that the half-twip case looks for. An outer size larger than the screen gives a negative
    // result, the off-screen case.
    const float left = float(platform::screenWidth() - window.outerWidth()) / 2.0f;
    QCOMPARE(window.outerTop(), top);
    QCOMPARE(window.outerLeft(), left);

    // The screen this run was given decides which case it exercises.
    const QByteArray expected = qgetenv("GLOSSAMER_CENTRING_CASE");
    // With the variable unset or holding any other value, the last branch applies: both positions
    // must be positive and whole.
    if (expected == "half-twip")
        QVERIFY(std::fmod(left, 1.0f) == 0.5f || std::fmod(top, 1.0f) == 0.5f);
    else if (expected == "off-screen")
        QVERIFY(left < 0 && top < 0);
    else
        QVERIFY(left > 0 && top > 0 && std::fmod(left, 1.0f) == 0 && std::fmod(top, 1.0f) == 0);

    // The window manager's frame, as the X server has it, sits where the
    // window was placed, the first time it is seen and after.
    const QRect outer(platform::toPixels(left), platform::toPixels(top),
                      platform::toPixels(window.outerWidth()),
                      platform::toPixels(window.outerHeight()));
    QCOMPARE(firstSight.frame, outer);
    QCOMPARE(x11test::frameRect(&window), outer);
    qInfo("outer frame %dx%d px at %d,%d; client area %dx%d px below a %d px menu bar",
          outer.width(), outer.height(), outer.x(), outer.y(), window.clientArea()->width(),
          window.clientArea()->height(), window.menuBar()->height());

    QCOMPARE(window.clientArea()->size(),
             QSize(platform::toPixels(5820), platform::toPixels(3300)));
    QVERIFY(window.menuBar()->isVisible());
}

void TestFrmMain::showsADrawnWordWithItsOwnDefinition()
{
    FakeRandom random({0.5f});
    FrmMain window;
    platform::loadAndShow(&window);
    // The fixed draw of 0.5 is expected to land on entry 16, so adding or removing words in the
    // table can break this test.
    const vocabulary::WordEntry &entry = vocabulary::WordTable::at(16);
    QCOMPARE(random.log(), QStringLiteral("SN"));
    QCOMPARE(labelText(&window, "lblWord"), QString(entry.word));
    QCOMPARE(labelText(&window, "lblWordSm"), QString(entry.word));
    QCOMPARE(labelText(&window, "lblDef"), QString(entry.definition));
    // Blank until the clock's first tick, which needs the event loop to run.
    QCOMPARE(labelText(&window, "lblTime"), QString());
    QCOMPARE(labelText(&window, "lblDate"), QString());
    // The wait runs the event loop, so the blank clock checks have to stay above it.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.findChild<QPushButton *>(QStringLiteral("cmdExit"))->hasFocus());
}

void TestFrmMain::newWordDrawsAgain()
{
    // The second value is the largest float below 1, so the two draws probe the lowest and highest
    // results of a generator that never reaches 1.
    FakeRandom random({0.0f, std::nextafter(1.0f, 0.0f)});
    FrmMain window;
    platform::loadAndShow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(labelText(&window, "lblWord"), QStringLiteral("query"));

    QVERIFY(x11test::keys(QStringLiteral("alt+f")));
    // Waits for the menu to open, since an "n" arriving earlier would not choose an entry from it.
    QTRY_VERIFY(QApplication::activePopupWidget());
    QVERIFY(x11test::keys(QStringLiteral("n")));
    QTRY_COMPARE(labelText(&window, "lblWord"), QStringLiteral("sovereignty"));
    QCOMPARE(labelText(&window, "lblWordSm"), QStringLiteral("sovereignty"));
    QCOMPARE(labelText(&window, "lblDef"),
             QStringLiteral("Supreme authority; freedom from external control."));
    // One "SN" for the load and one for the menu command; an extra or missing draw changes the
    // string.
    QCOMPARE(random.log(), QStringLiteral("SNSN"));
}

void TestFrmMain::eachWayOutEndsWithStatusZero_data()
{
    QTest::addColumn<QStringList>("keys");
    // The Exit button holds the focus, so Space presses it.
    QTest::newRow("Exit button") << QStringList {QStringLiteral("space")};
    QTest::newRow("File > Exit") << QStringList {QStringLiteral("alt+f"), QStringLiteral("x")};
    QTest::newRow("closing the window") << QStringList {QStringLiteral("alt+F4")};
}

void TestFrmMain::eachWayOutEndsWithStatusZero()
{
    QFETCH(QStringList, keys);
    QProcess glossamer;
    startActive(glossamer);
    if (QTest::currentTestFailed())
        return;

    for (const QString &key : keys)
        QVERIFY(x11test::keys(key));
    // Returns false if the program is still running after ten seconds, so a key that fails to
    // close it fails the test instead of hanging it.
    QVERIFY(glossamer.waitForFinished(10000));
    // Checked before the exit code, which means nothing after a crash.
    QCOMPARE(glossamer.exitStatus(), QProcess::NormalExit);
    QCOMPARE(glossamer.exitCode(), 0);
}

void TestFrmMain::decisionsLoggedOnlyWhenAsked_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<QStringList>("categories");
    QTest::addColumn<QStringList>("said");

    // Empty lists demand silence: one line with the program's prefix would make the categories
    // differ.
    QTest::newRow("no rules") << QString() << QStringList() << QStringList();
    QTest::newRow("placement on") << QStringLiteral("glossamer.placement.debug=true")
                                  << QStringList {QStringLiteral("glossamer.placement")}
                                  << QStringList {QStringLiteral("frmMain frame learnt:"),
                                                  QStringLiteral(
                                                      "frmMain first seen in a frame: placing it"),
                                                  QStringLiteral("frmMain seen: client ")};
}

// The program as a user starts it to report a problem: each line under the
// category turned on, none under the others, nothing at all without rules.
void TestFrmMain::decisionsLoggedOnlyWhenAsked()
{
    QFETCH(QString, rules);
    QFETCH(QStringList, categories);
    QFETCH(QStringList, said);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Puts the category at the start of each line, which the parsing further down depends on.
    environment.insert(QStringLiteral("QT_MESSAGE_PATTERN"),
                       QStringLiteral("%{category}: %{message}"));
    // Rules inherited from the tester's own environment would otherwise turn logging on in the row
    // that expects none.
    environment.remove(QStringLiteral("QT_LOGGING_RULES"));
    if (!rules.isEmpty())
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), rules);
    QProcess glossamer;
    glossamer.setProcessEnvironment(environment);
    // Closed once shown: the program has handled the map before the key.
    startActive(glossamer);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(x11test::keys(QStringLiteral("alt+F4")));
    QVERIFY(glossamer.waitForFinished(10000));

    const QStringList lines = QString::fromLocal8Bit(glossamer.readAllStandardError())
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList ours;
    QStringList seen;
    for (const QString &line : lines) {
        // Skips messages from Qt and other libraries, which share standard error.
        if (!line.startsWith(QLatin1String("glossamer.")))
            continue;
        ours.append(line);
        // Takes the text before the first colon, so "glossamer.placement: frmMain frame learnt:
        // ..." yields "glossamer.placement" despite the later colon.
        const QString category = line.section(QLatin1Char(':'), 0, 0);
        if (!seen.contains(category))
            seen.append(category);
    }
    // Categories are kept once each in order of first appearance, so a row naming several must
    // list them in that order.
    QCOMPARE(seen, categories);
    for (const QString &words : said) {
        // Matches by substring, so the expected words may leave out the changing numbers; on
        // failure, the collected lines are printed.
        QVERIFY2(std::any_of(ours.cbegin(), ours.cend(),
                             [&](const QString &line) { return line.contains(words); }),
                 qPrintable(words + QLatin1String(" not in:\n") + ours.join(QLatin1Char('\n'))));
    }
}

QTEST_MAIN(TestFrmMain)
#include "tst_frmmain.moc"
