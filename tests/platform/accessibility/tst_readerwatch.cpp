#include "platform/accessibility/readerwatch.h"

#include <QTest>

class TestReaderWatch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readerHearsShowing_data();
    void readerHearsShowing();
};

// A reader started after the program is told the news again once it listens
// for a control becoming showing: not at the first state it listens for (Orca
// asks for "active" first, and the bus would not hand it a showing yet).
void TestReaderWatch::readerHearsShowing_data()
{
    QTest::addColumn<QString>("event");
    QTest::addColumn<bool>("hears");
    QTest::newRow("showing") << "object:state-changed:showing" << true;
    QTest::newRow("every state") << "object:state-changed" << true;
    QTest::newRow("every state, colon") << "object:state-changed:" << true;
    QTest::newRow("every object event") << "object" << true;
    QTest::newRow("as the bus spells it") << "Object:StateChanged:Showing" << true;
    QTest::newRow("another state") << "object:state-changed:active" << false;
    QTest::newRow("a longer state") << "object:state-changed:showingx" << false;
    QTest::newRow("part of a word") << "object:state" << false;
    QTest::newRow("window") << "window:activate" << false;
    QTest::newRow("nothing") << "" << false;
}

void TestReaderWatch::readerHearsShowing()
{
    QFETCH(QString, event);
    QFETCH(bool, hears);
    QCOMPARE(platform::ReaderWatch::hearsShowing(event), hears);
}

QTEST_MAIN(TestReaderWatch)
#include "tst_readerwatch.moc"
