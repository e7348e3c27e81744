/*
 * Checks the wording of the help notes and what each item of the help menu brings up. The first
 * test compares the notes with literal texts and needs no window. The second builds a main window
 * for each row, in the full or the reduced layout, triggers one item and looks at two observers: a
 * recorder for message boxes and a closer for modal windows. An item must reach just the one meant
 * for it and leave the main window as it was.
 */
#include "fakeclock.h"
#include "fakerandom.h"
#include "help/frmabout.h"
#include "help/helpnotes.h"
#include "mainwindow/frmmain.h"
#include "mainwindowcontrols.h"
#include "mainwindowstate.h"
#include "modalcloser.h"
#include "platform/platform.h"
#include "recordingmessagebox.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

class TestHelpNotes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void notesReadExactly_data();
    void notesReadExactly();
    void eachItemShowsItsOwnNote_data();
    void eachItemShowsItsOwnNote();
};

// The product's own words, pinned here once; every other test reads them from help::.
void TestHelpNotes::notesReadExactly_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expectedTitle");
    QTest::addColumn<QString>("expectedText");

    // Fills the first two columns with the note as the program has it and returns the row, so that
    // the caller adds the two expected ones with <<. The values must come in the order of the
    // columns above.
    const auto note = [](const char *name, const help::Note &note) -> QTestData & {
        return QTest::newRow(name) << note.title << note.text;
    };
    note("what", help::whatNote())
        << QStringLiteral("What does Glossamer do?")
        << QStringLiteral("Increase your vocabulary by learning one new word a day. Keep Glossamer "
                          "on the screen for easy reference throughout the day. Try to use the "
                          "new word in daily conversation today.");
    // The notes name the files where this build installs them.
    const QString dataDir = QStringLiteral(GLOSSAMER_DATADIR);
    note("auto-start", help::autoStartNote())
        << QStringLiteral("How do I auto-start Glossamer?")
        << QStringLiteral("Add Glossamer to the startup applications of your desktop, or copy the "
                          "file %1/applications/org.glossamer.Glossamer.desktop into the folder "
                          "~/.config/autostart. Glossamer will start automatically every time you "
                          "log in.")
               .arg(dataDir);
    note("reduced size option", help::reducedSizeNote())
        << QStringLiteral("What does the \"Reduced size\" option do?")
        << QStringLiteral("Reduces the size of the program and displays only the time and the "
                          "word for the day. Drag the program to an area of the screen where it "
                          "can be seen throughout the day.");
    note("custom", help::customNote())
        << QStringLiteral("Will you make me a custom Glossamer?")
        << QStringLiteral("Yes! Use a text editor to open the file TEMPLATE.TXT in the folder "
                          "%1/glossamer. Follow the instructions on the top of the template form.")
               .arg(dataDir);
}

void TestHelpNotes::notesReadExactly()
{
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QString, expectedTitle);
    QFETCH(QString, expectedText);
    QCOMPARE(title, expectedTitle);
    QCOMPARE(text, expectedText);
}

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
        // Adds one row for the current layout, with the layout in its name, such as "what,
        // reduced", so that the two rows for an item can be told apart. The expected title and
        // text come from the note itself.
        const auto row
            = [&](const char *name, const char *item, const char *caption, const help::Note &note) {
                  QTest::addRow("%s, %s", name, layout)
                      << reduced << QString::fromLatin1(item) << QString::fromLatin1(caption)
                      << note.title << note.text;
              };
        row("what", "SubMnuWhat", "&What does Glossamer do?", help::whatNote());
        row("auto-start", "SubMnuAuto", "&How do I auto-start Glossamer?", help::autoStartNote());
        // The item says "Reduced Size", the note's title "Reduced size".
        row("reduced size option", "SubMnuOption", "What &does the \"Reduced Size\" option do?",
            help::reducedSizeNote());
        row("custom", "SubMnuCustom", "Will you make me a &custom Glossamer?", help::customNote());
        // The null title is the mark for this case: eachItemShowsItsOwnNote() tests it with
        // isNull() and then expects the About box.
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

    // Declared before the window, the fakes are destroyed after it.
    FakeClock clock;
    FakeRandom random({0.4f});
    FrmMain window;
    platform::loadAndShow(&window);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The layout is switched before the first snapshot, so the change it makes is not put down to
    // the help item.
    if (reduced)
        chooseMenuItem(&window, "MnuReduced");
    QAction *action = window.findChild<QAction *>(item);
    QVERIFY(action);
    QCOMPARE(action->text(), caption);

    // The clock is not under test: a tick between the two snapshots would read as a change.
    window.findChild<QTimer *>(QStringLiteral("Timer1"))->stop();
    const QStringList before = mainWindowState(&window);
    // Both observers must be in place before trigger(), which runs the item's code at once and
    // does not return while a modal box is open. sawAbout stays false if the modal window is of
    // another class, as the cast then gives null.
    RecordingMessageBox box;
    bool sawAbout = false;
    ModalCloser closer([&](QWidget *modal) { sawAbout = qobject_cast<FrmAbout *>(modal); });
    action->trigger();

    if (title.isNull()) {
        QVERIFY(sawAbout);
        QCOMPARE(box.calls().size(), 0);
    } else {
        // A note has to go through the recorder, once, and open no modal window of its own; the
        // About box above is the reverse.
        QVERIFY(!closer.sawModal());
        QCOMPARE(box.calls().size(), 1);
        QCOMPARE(box.calls().first().title, title);
        QCOMPARE(box.calls().first().prompt, text);
        QCOMPARE(box.calls().first().style, 64);
    }
    QCOMPARE(mainWindowState(&window), before);
}

QTEST_MAIN(TestHelpNotes)
#include "tst_helpnotes.moc"
