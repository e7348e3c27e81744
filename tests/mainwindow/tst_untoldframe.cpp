// Under a compositor that publishes no frame extents and whose frame window
// is larger than the frame it shows (weston draws a shadow there), the outer
// size cannot be known; whatever the window makes of it, every display
// command leaves a client area that holds the controls it shows.

#include "fakeclock.h"
#include "fakerandom.h"
#include "mainwindow/frmmain.h"
#include "mainwindowcontrols.h"
#include "mainwindowstate.h"
#include "platform/placement/x11frameextents.h"
#include "platform/platform.h"
#include "x11test.h"

#include <QGuiApplication>
#include <QTest>

class TestUntoldFrame : public QObject, public x11test::StartsAsTheProgram
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void controlsKeepTheirRoom_data();
    void controlsKeepTheirRoom();
};

void TestUntoldFrame::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
}

void TestUntoldFrame::controlsKeepTheirRoom_data()
{
    QTest::addColumn<QStringList>("commands");

    QTest::newRow("Reduced size") << QStringList {QStringLiteral("MnuReduced")};
    QTest::newRow("Reduced size, Remove Menu")
        << QStringList {QStringLiteral("MnuReduced"), QStringLiteral("SubMnuNoTitle")};
    QTest::newRow("Reduced size, Full size")
        << QStringList {QStringLiteral("MnuReduced"), QStringLiteral("MnuFull")};
    QTest::newRow("Full size, Remove Menu")
        << QStringList {QStringLiteral("MnuFull"), QStringLiteral("SubMnuNoTitle")};
}

void TestUntoldFrame::controlsKeepTheirRoom()
{
    QFETCH(QStringList, commands);
    FakeClock clock;
    FakeRandom random;
    FrmMain main;
    platform::loadAndShow(&main);
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    // Taken into the compositor's frame window, and that window's size learnt.
    QTRY_VERIFY(x11test::frameWindowRect(&main).size() != main.size()
                && platform::toPixels(main.outerWidth()) != main.width());
    const auto placed = platform::x11::placement(&main);
    QVERIFY(placed.has_value());
    qInfo("frame window %s, client %s, frame extents %s; the window takes its outer size "
          "as %dx%d",
          qPrintable(x11test::describe(x11test::frameWindowRect(&main))),
          qPrintable(x11test::describe(placed->client)),
          platform::x11::frameExtents(&main) ? "published" : "not published",
          platform::toPixels(main.outerWidth()), platform::toPixels(main.outerHeight()));

    for (const QString &command : commands)
        chooseMenuItem(&main, command);
    const QWidget *area = main.clientArea();
    QTRY_VERIFY2(controlsOutside(area).isEmpty(),
                 qPrintable(controlsOutside(area).join(u' ')
                            + QLatin1String(" outside a client area of ")
                            + x11test::describe(area->rect())));
    // And the X server has the window at that size.
    QTRY_COMPARE_WITH_TIMEOUT(platform::x11::placement(&main)->client.size(), main.size(), 15000);
    qInfo("client area %s", qPrintable(x11test::describe(area->rect())));
}

QTEST_MAIN(TestUntoldFrame)
#include "tst_untoldframe.moc"
