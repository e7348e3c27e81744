/*
 * Runs the word-list tool as a separate process and checks its exit code, its error text and the
 * source it writes. initTestCase must come first, since it loads the designed entries that the
 * data functions copy and alter. Each altered list goes through generate(), which writes it to
 * words.txt in a shared temporary directory and starts the tool on it. The last test starts no
 * process: it compares the labels the tool measures with against those of a real main window.
 */
#include "labelfit.h"
#include "mainwindow/frmmain.h"
#include "mainwindowcontrols.h"
#include "platform/widgets/label.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The word-list tool as the build runs it: a list in, the table's source or
// FILE:LINE faults out.
class TestWordList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void faultsNameTheirLine_data();
    void faultsNameTheirLine();
    void listsThatBuild_data();
    void listsThatBuild();
    void aFaultLeavesNoProgram();
    void measuresTheMainWindowsLabels_data();
    void measuresTheMainWindowsLabels();

private:
    // The outcome of one run, whether or not the tool got as far as reading the list.
    struct Run
    {
        // -1 when the list could not be written or the tool failed to start, ran too long or
        // crashed; it matches neither the 0 nor the 1 the tests expect.
        int exitCode;
        QString errors;
    };
    Run generate(const QByteArray &list, const QStringList &stale = {});

    QTemporaryDir m_dir;
    // The designed entries in file order; tests alter copies, so each row starts from the same
    // thirty.
    QList<QByteArray> m_designed;
};

void TestWordList::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QFile designed(QStringLiteral(GLOSSAMER_TEMPLATE));
    QVERIFY(designed.open(QIODevice::ReadOnly));
    for (const QByteArray &line : designed.readAll().split('\n')) {
        // With notes and empty lines dropped, an entry's index alone gives its line in listWith.
        if (!line.isEmpty() && !line.startsWith('#'))
            m_designed.append(line);
    }
    // The rows for 29 and 31 entries, and their line numbers, hold only if the designed list has
    // exactly thirty.
    QCOMPARE(m_designed.size(), 30);
}

TestWordList::Run TestWordList::generate(const QByteArray &list, const QStringList &stale)
{
    // Each run reuses this name; opening for writing empties the file, so a shorter list leaves no
    // tail of the one before.
    QFile file(m_dir.filePath(QStringLiteral("words.txt")));
    if (!file.open(QIODevice::WriteOnly) || file.write(list) != list.size())
        return {-1, file.errorString()};
    // The write may still be in the buffer; closing puts it on disk before the tool reads it.
    file.close();
    QProcess tool;
    tool.start(QStringLiteral(GLOSSAMER_WORDTABLE_TOOL),
               QStringList {file.fileName(), m_dir.filePath(QStringLiteral("table.cpp"))} + stale);
    // One minute, in milliseconds. The wait also fails when the tool never started.
    if (!tool.waitForFinished(60000))
        return {-1, tool.errorString()};
    // The exit code means something only after a normal exit, so a crash is turned into -1.
    return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1,
            QString::fromUtf8(tool.readAllStandardError())};
}

// The designed list under one line of instructions, entry k (0 to 29) on line
// k + 2, with entry `replaced` (if any) in place of the designed one.
static QByteArray listWith(QList<QByteArray> entries, int replaced = -1,
                           const QByteArray &replacement = {})
{
    // The list came by value, so the caller's is untouched.
    if (replaced >= 0)
        entries[replaced] = replacement;
    return "# a list for the test\n" + entries.join('\n') + '\n';
}

void TestWordList::faultsNameTheirLine_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("message");

    // Entry 4 ("bilious") stands on line 6.
    const auto row = [&](const char *name, const QByteArray &entry, const char *message) {
        // The message is decoded as UTF-8 because one row quotes a character outside ASCII.
        QTest::newRow(name) << listWith(m_designed, 4, entry) << 6 << QString::fromUtf8(message);
    };
    row("no bar", "bilious Bad tempered, irritable.",
        "no \"|\" between the word and its definition");
    row("empty word", "|Bad tempered, irritable.", "the word before the \"|\" is empty");
    row("word of spaces", "   | Bad tempered, irritable.", "the word before the \"|\" is empty");
    row("empty definition", "bilious|  ", "the definition after the \"|\" is empty");
    row("tab", "bilious|Bad\ttempered, irritable.", "a control character (U+0009) in the entry");
    // These two bytes are valid UTF-8, so the entry decodes and has to be caught as a control
    // character.
    row("C1 control", "bilious|Bad\xC2\x85tempered.", "a control character (U+0085) in the entry");
    row("escape", "bil\x1Bious|Bad tempered.", "a control character (U+001B) in the entry");
    row("invalid byte", "bili\xFFous|Bad tempered.", "not valid UTF-8: save the file as UTF-8");
    // In UTF-8 the byte F1 opens a four-byte sequence, which the "o" after it cannot continue.
    row("Latin-1 text", "ba\xF1o|Bath.", "not valid UTF-8: save the file as UTF-8");
    // C3 needs a second byte, but the line ends there.
    row("cut sequence", "bilious|Bad tempered \xC3", "not valid UTF-8: save the file as UTF-8");
    // A "/" spread over two bytes; UTF-8 allows only the shortest form.
    row("overlong", "bilious|Bad \xC0\xAF tempered.", "not valid UTF-8: save the file as UTF-8");
    // These bytes would give U+D800, half of a surrogate pair, which UTF-8 excludes.
    row("surrogate", "bilious|Bad \xED\xA0\x80 tempered.",
        "not valid UTF-8: save the file as UTF-8");
    row("word too wide", "Donaudampfschifffahrtsgesellschaft|Danube steamship company.",
        "the word \"Donaudampfschifffahrtsgesellschaft\" does not fit on one line of the word "
        "label: it is 416 pixels wide, the label 321");
    // The expected text stops before the width, as only the start of the error is compared.
    row("word too wide for the strip", "Weltanschauung|A view of the world and of life.",
        "the word \"Weltanschauung\" does not fit on one line of the reduced size's word "
        "label: it is ");
    // A phrase can break at its spaces, so this fault is counted in lines, not in pixels of width.
    row("words that wrap", "the whole kit and caboodle of it|Everything.",
        "the word \"the whole kit and caboodle of it\" does not fit on one line of the word "
        "label: it takes 2 lines");
    // Five lines in 105 pixels are 21 each: three lines (63) would fit in 73, four (84) would not.
    row("definition too long",
        "bilious|Bad tempered, irritable, peevish, cross, cranky, grumpy, testy, tetchy, "
        "ill-humoured, sour, crabbed, choleric, splenetic, liverish and out of sorts all day "
        "long, whatever the weather.",
        "the definition does not fit in the definition label: it takes 5 lines, 105 pixels high, "
        "the label 73");
    // One long word has no space to break at, so it overflows sideways.
    row("definition wider than its label",
        "bilious|Pneumonoultramicroscopicsilicovolcanoconiosis, of the lungs.",
        "the definition does not fit in the definition label: it is ");
    row("letters the font lacks", "\xE6\xBC\xA2\xE5\xAD\x97|Chinese characters.",
        "the labels' font (Liberation Sans) cannot draw \"\xE6\xBC\xA2\" (U+6F22)");

    QList<QByteArray> fewer = m_designed;
    fewer.removeLast();
    QTest::newRow("29 entries") << listWith(fewer) << 30
                                << QStringLiteral("29 entries: the list needs exactly 30");
    QTest::newRow("31 entries") << listWith(m_designed + QList<QByteArray> {"more|One more entry."})
                                << 32
                                << QStringLiteral("entry 31: the list holds exactly 30 entries");
}

void TestWordList::faultsNameTheirLine()
{
    QFETCH(QByteArray, list);
    QFETCH(int, line);
    QFETCH(QString, message);
    const Run run = generate(list);
    QCOMPARE(run.exitCode, 1);
    const QString expected = QStringLiteral("%1:%2: %3")
                                 .arg(m_dir.filePath(QStringLiteral("words.txt")))
                                 .arg(line)
                                 .arg(message);
    QVERIFY2(run.errors.startsWith(expected), qPrintable(run.errors));
    // A single newline means a single message, with nothing reported after it.
    QCOMPARE(run.errors.count(QLatin1Char('\n')), 1);
    // Qt Test runs slots in declared order, so no list that builds has run yet: a table here would
    // come from a faulty list.
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("table.cpp"))));
}

void TestWordList::listsThatBuild_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QByteArray>("entry");

    QTest::newRow("the designed list") << listWith(m_designed)
                                       << QByteArray("{QStringLiteral(\"faze\"), "
                                                     "QStringLiteral(\"To disturb; upset\")},");
    // What editors save: a BOM, CR LF, spaces around the bar, empty lines.
    QList<QByteArray> edited = m_designed;
    // The BOM must be the file's first bytes, so this list is joined directly instead of through
    // listWith, which puts a line in front. The closing CR meets the joining newline to make CR
    // LF.
    edited[0] = "\xEF\xBB\xBF# instructions\r\n\r\n  a\xC3\xB1o | A\xC3\xB1o: year.\r";
    // The literal is split after 9F because the "e" is a hex digit and would be read as part of
    // the escape.
    edited[1] = "Stra\xC3\x9F"
                "e|Street, in German: \"die Stra\xC3\x9F"
                "e\".\r\n# more notes\r";
    edited[2] = "\xCE\xBB\xCE\xAD\xCE\xBE\xCE\xB7|Word, in Greek; \\ as in C.\r";
    QTest::newRow("Spanish, German and Greek")
        << edited.join('\n')
        << QByteArray("{QStringLiteral(\"\\U000003bb\\U000003ad\\U000003be\\U000003b7\"), "
                      "QStringLiteral(\"Word, in Greek; \\\\ as in C.\")},");
    // The same list, looked at for another entry. \U takes exactly eight digits, so the "e" after
    // 000000df stays a letter.
    QTest::newRow("quotes") << edited.join('\n')
                            << QByteArray(
                                   "{QStringLiteral(\"Stra\\U000000dfe\"), QStringLiteral("
                                   "\"Street, in German: \\\"die Stra\\U000000dfe\\\".\")},");
}

void TestWordList::listsThatBuild()
{
    QFETCH(QByteArray, list);
    QFETCH(QByteArray, entry);
    const Run run = generate(list);
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    QFile table(m_dir.filePath(QStringLiteral("table.cpp")));
    QVERIFY(table.open(QIODevice::ReadOnly));
    const QByteArray source = table.readAll();
    QVERIFY2(source.contains(entry), source.constData());
    // Thirty entries of two strings each; a note taken for an entry would raise the count.
    QCOMPARE(source.count("QStringLiteral("), 60);
}

// The tool gets the path of an already built program as an extra argument and must delete that
// file when the list is faulty; otherwise an old program would outlive the failed build.
void TestWordList::aFaultLeavesNoProgram()
{
    const QString program = m_dir.filePath(QStringLiteral("glossamer"));
    QFile stale(program);
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.close();
    // "query" has no bar, which is enough to make the list faulty.
    QCOMPARE(generate(listWith(m_designed, 0, "query"), {program}).exitCode, 1);
    QVERIFY(!QFile::exists(program));
}

void TestWordList::measuresTheMainWindowsLabels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("reduced");
    QTest::newRow("word") << QStringLiteral("lblWord") << false;
    QTest::newRow("definition") << QStringLiteral("lblDef") << false;
    QTest::newRow("strip's word") << QStringLiteral("lblWordSm") << true;
}

// The tool builds its own copies of the labels that show an entry; they must
// be the window's.
void TestWordList::measuresTheMainWindowsLabels()
{
    QFETCH(QString, name);
    QFETCH(bool, reduced);
    // A new window for each row, so the reduced size chosen in one does not carry over.
    FrmMain window;
    if (reduced)
        chooseMenuItem(&window, "MnuReduced");
    const auto *shown = window.findChild<platform::Label *>(name);
    QVERIFY(shown);
    const auto measured = name == QLatin1String("lblWord") ? wordlist::newWordLabel()
        : name == QLatin1String("lblDef")                  ? wordlist::newDefinitionLabel()
                                                           : wordlist::newStripWordLabel();
    // Size, margins, font and wrapping together decide whether an entry fits; a difference in one
    // could let the tool pass text that the window cuts off.
    QCOMPARE(measured->size(), shown->size());
    QCOMPARE(measured->contentsRect(), shown->contentsRect());
    QCOMPARE(measured->font(), shown->font());
    QCOMPARE(measured->alignment(), shown->alignment());
    QCOMPARE(measured->wordWrap(), shown->wordWrap());
}

// FrmMain is a widget and needs the application object this macro creates.
QTEST_MAIN(TestWordList)
#include "tst_wordlist.moc"
