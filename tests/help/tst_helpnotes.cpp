#include <QTest>

class TestHelpNotes : public QObject
{
    Q_OBJECT
};

QTEST_MAIN(TestHelpNotes)
#include "tst_helpnotes.moc"
