// What the program reaches of Qt's accessibility bridge on each Qt, and
// whether it answers the application's parent on a bus that came back: the
// Qts it was made for, one newer than the newest (or older than the oldest)
// left alone with a line saying so, and the Qt the suite runs with known.

#include "platform/accessibility/bridgehandle.h"
#include "platform/accessibility/bridgeinternals.h"

#include <QAccessible>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTest>

extern quintptr qtHookData[];

using platform::BridgeHandle;
using platform::BridgeInternals;

class TestBridgeInternals : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void eachQtItsOwn_data();
    void eachQtItsOwn();
    void runningQtIsKnown();
    void unknownQtIsLeftAlone();
};

void TestBridgeInternals::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("glossamer.accessibility.info=true"));
}

void TestBridgeInternals::eachQtItsOwn_data()
{
    QTest::addColumn<QString>("qt");
    QTest::addColumn<bool>("known");
    QTest::addColumn<QByteArray>("connectionClass");
    QTest::addColumn<bool>("parentIsFirstDesktop");

    const QByteArray keeper64("DBusConnection");
    const QByteArray keeper65("QAtSpiDBusConnection");
    QTest::newRow("6.4.2, Debian 12") << "6.4.2" << true << keeper64 << false;
    QTest::newRow("6.4.0") << "6.4.0" << true << keeper64 << false;
    QTest::newRow("6.5.3") << "6.5.3" << true << keeper65 << false;
    QTest::newRow("6.8.2, Debian 13") << "6.8.2" << true << keeper65 << false;
    QTest::newRow("6.10.1, not tried") << "6.10.1" << true << keeper65 << false;
    QTest::newRow("6.11.2, Debian testing") << "6.11.2" << true << keeper65 << true;
    QTest::newRow("6.11, no patch level") << "6.11" << true << keeper65 << true;
    QTest::newRow("6.12.0, newer than the newest") << "6.12.0" << false << QByteArray() << false;
    QTest::newRow("7.0.0") << "7.0.0" << false << QByteArray() << false;
    QTest::newRow("6.3.2, older than the oldest") << "6.3.2" << false << QByteArray() << false;
}

// Decided by the version alone; a Qt it does not know says so, once.
void TestBridgeInternals::eachQtItsOwn()
{
    QFETCH(QString, qt);
    QFETCH(bool, known);
    QFETCH(QByteArray, connectionClass);
    QFETCH(bool, parentIsFirstDesktop);

    const QVersionNumber version = QVersionNumber::fromString(qt);
    const BridgeInternals internals = platform::bridgeInternals(version);
    QCOMPARE(internals.known, known);
    QCOMPARE(internals.connectionClass, connectionClass);
    QCOMPARE(internals.parentIsFirstDesktop, parentIsFirstDesktop);

    if (!known)
        QTest::ignoreMessage(QtInfoMsg,
                             QRegularExpression(QLatin1String("^Qt ")
                                                + QRegularExpression::escape(qt)
                                                + QLatin1String(" is not a Qt this program knows "
                                                                "\\(6\\.4 to 6\\.11\\): its "
                                                                "accessibility bridge is left")));
    QCOMPARE(platform::bridgeInternalsLogged(version).known, known);
}

// Each release's Qt takes the path made for it. A newer one fails here until
// it has been tried with the buses started again under the program.
void TestBridgeInternals::runningQtIsKnown()
{
    const QVersionNumber running = QLibraryInfo::version();
    QVERIFY2(
        platform::bridgeInternals(running).known,
        qPrintable(QStringLiteral("Qt %1 is not in bridgeinternals.cpp").arg(running.toString())));
    QVERIFY(running >= QVersionNumber(6, 4));
    QVERIFY(QVersionNumber(running.majorVersion(), running.minorVersion())
            <= platform::newestKnownQt());
}

// On a Qt it does not know, the program reaches nothing of the bridge: Qt's
// hooks for following objects stay as they were, and joining another bus
// does nothing.
void TestBridgeInternals::unknownQtIsLeftAlone()
{
    const quintptr hooksBefore[] = {qtHookData[3], qtHookData[4]};
    const BridgeHandle handle
        = BridgeHandle::capture(platform::bridgeInternals(QVersionNumber(6, 12)));
    QCOMPARE(qtHookData[3], hooksBefore[0]);
    QCOMPARE(qtHookData[4], hooksBefore[1]);
    QVERIFY(!handle.reachable());
    QCOMPARE(handle.join(QStringLiteral("unix:path=/nonexistent")), BridgeHandle::Joined::Not);
}

QTEST_MAIN(TestBridgeInternals)
#include "tst_bridgeinternals.moc"
