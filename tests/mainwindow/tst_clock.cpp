#include <QTest>

class TestClock : public QObject
{
    Q_OBJECT
};

QTEST_MAIN(TestClock)
#include "tst_clock.moc"
