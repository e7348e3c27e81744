#include <QTest>

class TestFrmAbout : public QObject
{
    Q_OBJECT
};

QTEST_MAIN(TestFrmAbout)
#include "tst_frmabout.moc"
