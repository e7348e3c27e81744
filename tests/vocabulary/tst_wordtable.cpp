/*
 * Checks the word table compiled into the program and the function that turns a number from 0 up
 * to, but not including, 1 into a position in it. Positions run from 1 to 30 in both, so a draw
 * can be passed straight to WordTable::at. The rows concentrate on the ends of each range, where
 * an error of one would show.
 */
#include "vocabulary/wordtable.h"

#include <QSet>
#include <QTest>
#include <cmath>

using vocabulary::WordTable;

class TestWordTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void entriesAreWellFormed();
    void entriesAtTheEdgesAndWithoutFullStop_data();
    void entriesAtTheEdgesAndWithoutFullStop();
    void drawPosition_data();
    void drawPosition();
    void everyPositionCanBeDrawn();
};

void TestWordTable::entriesAreWellFormed()
{
    QCOMPARE(WordTable::size(), 30);
    QSet<QString> words;
    for (int position = 1; position <= WordTable::size(); ++position) {
        const QString word = WordTable::at(position).word;
        const QString definition = WordTable::at(position).definition;
        QVERIFY2(word.size() >= 3 && word.size() <= 12, qPrintable(word));
        QVERIFY2(word == word.toLower() && !word.contains(QLatin1Char(' ')), qPrintable(word));
        // The bounds are exact: "To disturb; upset" has 17 characters and the definition of
        // "swath" has 88.
        QVERIFY2(definition.size() >= 17 && definition.size() <= 88, qPrintable(definition));
        // Printable ASCII only, from the space up to "~".
        for (const QChar c : word + definition)
            QVERIFY(c.unicode() >= 0x20 && c.unicode() < 0x7f);
        words.insert(word);
    }
    // A set keeps one copy of a repeated word, so equal sizes mean that no word occurs twice.
    QCOMPARE(words.size(), WordTable::size());
}

void TestWordTable::entriesAtTheEdgesAndWithoutFullStop_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("definition");
    QTest::newRow("first") << 1 << "query"
                           << "Question or inquiry, often expressing a mental reservation.";
    QTest::newRow("no full stop") << 20 << "faze"
                                  << "To disturb; upset";
    QTest::newRow("longest") << 25 << "swath"
                             << "Strip or space the width of a mowing machine. Also, figuratively, "
                                "a forceful impression.";
    QTest::newRow("no full stop either") << 29 << "randy"
                                         << "Vulgar; crude; lustful";
    QTest::newRow("last") << 30 << "sovereignty"
                          << "Supreme authority; freedom from external control.";
}

void TestWordTable::entriesAtTheEdgesAndWithoutFullStop()
{
    QFETCH(int, position);
    QFETCH(QString, word);
    QFETCH(QString, definition);
    // Converted so that QCOMPARE gets the same type on both sides.
    QCOMPARE(QString(WordTable::at(position).word), word);
    QCOMPARE(QString(WordTable::at(position).definition), definition);
}

void TestWordTable::drawPosition_data()
{
    QTest::addColumn<float>("r");
    QTest::addColumn<int>("position");
    const float largestBelowOne = std::nextafter(1.0f, 0.0f);
    QTest::newRow("zero") << 0.0f << 1;
    QTest::newRow("smallest above zero") << std::nextafter(0.0f, 1.0f) << 1;
    // The last float before position 2 begins.
    QTest::newRow("just below a thirtieth") << std::nextafter(1.0f / 30.0f, 0.0f) << 1;
    // Half of thirty is 15 full steps, which puts the draw in the sixteenth.
    QTest::newRow("one half") << 0.5f << 16;
    // Rounding up to 1 here would give 31, past the end of the table.
    QTest::newRow("largest below one") << largestBelowOne << 30;
    // 16777216 is 2 to the 24th, and a float holds this difference exactly instead of rounding it
    // to 1.
    QTest::newRow("largest the generator gives") << 1.0f - 1.0f / 16777216.0f << 30;
}

void TestWordTable::drawPosition()
{
    QFETCH(float, r);
    QFETCH(int, position);
    QCOMPARE(int(vocabulary::drawPosition(r)), position);
}

// For k = 0 the draw is 0.5 / 30, about 0.017, giving 1; for k = 29 it is about 0.983, giving 30.
// Middles stay clear of the boundaries, where float rounding could tip a draw into the next
// position.
void TestWordTable::everyPositionCanBeDrawn()
{
    // The middle of each thirtieth of [0, 1) lands on its own position.
    for (int k = 0; k < WordTable::size(); ++k)
        QCOMPARE(int(vocabulary::drawPosition((float(k) + 0.5f) / 30.0f)), k + 1);
}

// Nothing here needs an application object or a display.
QTEST_APPLESS_MAIN(TestWordTable)
#include "tst_wordtable.moc"
