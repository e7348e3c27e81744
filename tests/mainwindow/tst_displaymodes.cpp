#include <QTest>

class TestDisplayModes : public QObject
{
    Q_OBJECT
};

QTEST_MAIN(TestDisplayModes)
#include "tst_displaymodes.moc"
