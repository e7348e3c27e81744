#include "fakeclock.h"
#include "fakerandom.h"
#include "help/frmabout.h"
#include "mainwindow/frmmain.h"
#include "mainwindowstate.h"
#include "platform/platform.h"
#include "recordingmessagebox.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

namespace {

// The About item opens a modal box; this closes it as soon as it shows, so the
// menu handler returns. Tells whether it saw one.
class AboutCloser : public QObject
{
public:
    AboutCloser()
    {
        auto *poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, &AboutCloser::closeIfOpen);
        poll->start(10);
    }
    bool sawAbout = false;

private:
    void closeIfOpen()
    {
        const auto windows = QApplication::topLevelWidgets();
        for (QWidget *window : windows)
            if (auto *about = qobject_cast<FrmAbout *>(window); about && about->isVisible()) {
                sawAbout = true;
                platform::unload(about);
            }
    }
};

} // namespace

class TestHelpNotes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eachItemShowsItsOwnNote_data();
    void eachItemShowsItsOwnNote();
};

void TestHelpNotes::eachItemShowsItsOwnNote_data()
{
    QTest::addColumn<bool>("reduced");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");

    // The notes do not depend on the layout the window is in.
    for (const bool reduced : {false, true}) {
        const char *layout = reduced ? "reduced" : "full";
        QTest::addRow("what, %s", layout)
            << reduced << QStringLiteral("SubMnuWhat") << QStringLiteral("&What does Glossamer do?")
            << QStringLiteral("What does Glossamer do?")
            << QStringLiteral("Increase your vocabulary by learning one new word a day. Keep "
                              "Glossamer on the screen for easy reference throughout the day. "
                              "Try to use the new word in daily conversation today.");
        QTest::addRow("auto-start, %s", layout)
            << reduced << QStringLiteral("SubMnuAuto")
            << QStringLiteral("&How do I auto-start Glossamer?")
            << QStringLiteral("How do I auto-start Glossamer?")
            << QStringLiteral("Create a shortcut in your STARTUP group in the start menu. "
                              "Glossamer will start automatically every time you start "
                              "Windows 95.");
        // The item says "Reduced Size", the note's title "Reduced size".
        QTest::addRow("reduced size option, %s", layout)
            << reduced << QStringLiteral("SubMnuOption")
            << QStringLiteral("What &does the \"Reduced Size\" option do?")
            << QStringLiteral("What does the \"Reduced size\" option do?")
            << QStringLiteral("Reduces the size of the program and displays only the time and "
                              "the word for the day. Drag the program to an area of the screen "
                              "where it can be seen throughout the day.");
        QTest::addRow("custom, %s", layout)
            << reduced << QStringLiteral("SubMnuCustom")
            << QStringLiteral("Will you make me a &custom Glossamer?")
            << QStringLiteral("Will you make me a custom Glossamer?")
            << QStringLiteral("Yes! Use the Windows Notepad to open the file TEMPLATE.TXT in "
                              "your Glossamer directory. Follow the instructions on the top of "
                              "the template form.");
        QTest::addRow("about shows no note, %s", layout)
            << reduced << QStringLiteral("SubMnuAbout") << QStringLiteral("&About") << QString()
            << QString();
    }
}

void TestHelpNotes::eachItemShowsItsOwnNote()
{
    QFETCH(bool, reduced);
    QFETCH(QString, item);
    QFETCH(QString, caption);
    QFETCH(QString, title);
    QFETCH(QString, text);

    FakeClock clock;
    FakeRandom random({0.4f});
    FrmMain window;
    platform::loadAndShow(&window);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (reduced)
        window.findChild<QAction *>(QStringLiteral("MnuReduced"))->trigger();
    QAction *action = window.findChild<QAction *>(item);
    QVERIFY(action);
    QCOMPARE(action->text(), caption);

    // The clock is not under test: a tick between the two snapshots would read as a change.
    window.findChild<QTimer *>(QStringLiteral("Timer1"))->stop();
    const QStringList before = mainWindowState(&window);
    RecordingMessageBox box;
    AboutCloser closer;
    action->trigger();

    if (title.isNull()) {
        QVERIFY(closer.sawAbout);
        QCOMPARE(box.calls().size(), 0);
    } else {
        QVERIFY(!closer.sawAbout);
        QCOMPARE(box.calls().size(), 1);
        QCOMPARE(box.calls().first().title, title);
        QCOMPARE(box.calls().first().prompt, text);
        QCOMPARE(box.calls().first().style, 64);
    }
    QCOMPARE(mainWindowState(&window), before);
}

QTEST_MAIN(TestHelpNotes)
#include "tst_helpnotes.moc"
