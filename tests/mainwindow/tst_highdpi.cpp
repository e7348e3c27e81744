#include "mainwindow/frmmain.h"
#include "mainwindowcontrols.h"
#include "mainwindowstate.h"
#include "platform/platform.h"
#include "x11test.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

// The layout is given in twips, so the device pixel ratio may only change how
// many device pixels a twip takes: every place and size in twips stays, and the
// window and what it draws grow by the ratio, text included. The ratio is fixed
// when the application starts, so CTest runs this suite once per desktop: with
// QT_SCALE_FACTOR set to 1, 1.5 and 2, and on a desktop whose Xft.dpi is 144,
// which Qt turns into a ratio of 144 / 96 = 1.5 (not into larger fonts).
// And once on two monitors of different scales (QT_SCREEN_SCALE_FACTORS), over
// which the window is dragged.

namespace {

// The desktop's font resolution, Xft.dpi in the X resources; 96 unless set.
double desktopDpi()
{
    QProcess xrdb;
    xrdb.start(QStringLiteral("xrdb"), {QStringLiteral("-query")});
    if (!xrdb.waitForFinished())
        return 96;
    const QStringList lines = QString::fromLatin1(xrdb.readAllStandardOutput()).split(u'\n');
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1String("Xft.dpi:")))
            return line.section(u':', 1).trimmed().toDouble();
    }
    return 96;
}

// The window's own X window, the manager's frame left out, in device pixels
// as the X server has it.
QSize serverSize(const QWidget *window)
{
    QProcess xwininfo;
    xwininfo.start(QStringLiteral("xwininfo"),
                   {QStringLiteral("-id"), QString::number(window->winId())});
    if (!xwininfo.waitForFinished())
        return {};
    QSize size;
    const QStringList lines = QString::fromLatin1(xwininfo.readAllStandardOutput()).split(u'\n');
    for (const QString &line : lines) {
        const QString value = line.section(u':', 1).trimmed();
        if (line.trimmed().startsWith(QLatin1String("Width:")))
            size.setWidth(value.toInt());
        else if (line.trimmed().startsWith(QLatin1String("Height:")))
            size.setHeight(value.toInt());
    }
    return size;
}

} // namespace

class TestHighDpi : public QObject, public x11test::StartsAsTheProgram
{
    Q_OBJECT

private:
    double factor = 1;
    FrmMain *form = nullptr;

    QWidget *control(const QString &name) const
    {
        auto *widget = form->findChild<QWidget *>(name);
        if (!widget)
            qFatal("no control named %s", qPrintable(name));
        return widget;
    }

    // A length in twips, in device pixels at this factor, within so many
    // logical pixels (each is `factor` device pixels) of rounding.
    bool devicePixelsFit(int devicePixels, int twips, int logicalPixels = 1) const
    {
        return qAbs(devicePixels - twips * factor / 15.0) <= logicalPixels * factor;
    }

private Q_SLOTS:
    void initTestCase()
    {
        factor = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble()
            * desktopDpi() / 96;
        QVERIFY(factor >= 1);
        qInfo("device pixel ratio expected: %g", factor);
    }

    void init()
    {
        form = new FrmMain;
        platform::loadAndShow(form);
        QVERIFY(QTest::qWaitForWindowExposed(form));
    }

    void cleanup()
    {
        delete form;
        form = nullptr;
    }

    void theFactorReachesTheWindow() { QCOMPARE(form->devicePixelRatio(), factor); }

    void aTwipStaysFifteenthOfALogicalPixel()
    {
        QCOMPARE(platform::twipsPerPixel(), 15.0);
        // The screen in twips shrinks with the factor: the same layout takes
        // a larger share of it, as it would on a smaller screen.
        const QSize native = form->screen()->geometry().size() * factor;
        QVERIFY(devicePixelsFit(native.width(), platform::screenWidth()));
        QVERIFY(devicePixelsFit(native.height(), platform::screenHeight()));
    }

    // Fonts are sized in logical pixels like the layout, so every text keeps
    // its size against the boxes it was designed to fit.
    void textKeepsItsSizeAgainstTheLayout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("pixelSize");
        QTest::newRow("lblWord, 18 pt") << QStringLiteral("lblWord") << 24;
        QTest::newRow("lblDef, 13.5 pt") << QStringLiteral("lblDef") << 18;
        QTest::newRow("lblTime, 13.5 pt") << QStringLiteral("lblTime") << 18;
    }

    void textKeepsItsSizeAgainstTheLayout()
    {
        QFETCH(QString, name);
        QFETCH(int, pixelSize);
        QCOMPARE(form->logicalDpiY(), 96);
        QCOMPARE(QFontInfo(control(name)->font()).pixelSize(), pixelSize);
    }

    void controlsKeepTheirTwips_data()
    {
        QTest::addColumn<bool>("reduced");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("twips");

        const auto full = [](const char *name, QRect twips) {
            QTest::addRow("full %s", name) << false << QString::fromLatin1(name) << twips;
        };
        full("fraWord", {120, 120, 5535, 2175});
        full("lblWord", {120, 240, 4815, 495});
        full("lblDef", {120, 960, 5295, 1095});
        full("fraTime", {120, 2400, 4335, 735});
        full("lblTime", {2280, 240, 1935, 375});
        full("lblDate", {120, 240, 2055, 375});
        full("cmdExit", {4560, 2640, 1095, 375});
        const auto reduced = [](const char *name, QRect twips) {
            QTest::addRow("reduced %s", name) << true << QString::fromLatin1(name) << twips;
        };
        // Placed at top 40 (and left 2000, height 350), which fall between
        // pixels: read back on the nearest whole pixel, the same at every factor.
        reduced("lblTimeSm", {120, 45, 1575, 375});
        reduced("lblWordSm", {1995, 45, 1800, 345});
    }

    void controlsKeepTheirTwips()
    {
        QFETCH(bool, reduced);
        QFETCH(QString, name);
        QFETCH(QRect, twips);
        if (reduced)
            chooseMenuItem(form, "MnuReduced");
        QWidget *widget = control(name);
        QVERIFY(widget->isVisible());

        QCOMPARE(platform::bounds(widget), twips);
        // What the control draws has the factor's pixels: at 2, twice as
        // many each way, not the 1x picture stretched.
        const QPixmap drawn = widget->grab();
        QCOMPARE(drawn.devicePixelRatio(), factor);
        QVERIFY2(devicePixelsFit(drawn.width(), twips.width())
                     && devicePixelsFit(drawn.height(), twips.height()),
                 qPrintable(
                     QStringLiteral("%1x%2 device pixels").arg(drawn.width()).arg(drawn.height())));
    }

    void windowKeepsItsTwips_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("outerWidth");
        QTest::addColumn<int>("outerHeight");

        QTest::newRow("full") << QStringLiteral("MnuFull") << 5880 << 3930;
        QTest::newRow("reduced") << QStringLiteral("MnuReduced") << 3915 << 1100;
    }

    void windowKeepsItsTwips()
    {
        QFETCH(QString, layout);
        QFETCH(int, outerWidth);
        QFETCH(int, outerHeight);
        chooseMenuItem(form, layout);

        QCOMPARE(form->outerWidth(), outerWidth);
        QCOMPARE(form->outerHeight(), outerHeight);
        // On the X server, frame included, in device pixels. The window
        // manager draws its frame in device pixels, which need not make whole
        // logical pixels: that may cost one more than placing on whole pixels.
        QRect onScreen;
        QTRY_VERIFY2((onScreen = x11test::frameRect(form)).isValid()
                         && devicePixelsFit(onScreen.width(), outerWidth, 2)
                         && devicePixelsFit(onScreen.height(), outerHeight, 2),
                     qPrintable(QStringLiteral("%1x%2 device pixels")
                                    .arg(onScreen.width())
                                    .arg(onScreen.height())));
    }

    // Whatever frame the manager draws, the X window holds the whole window
    // at the factor: not the 1x window in a corner of a larger one, nor a
    // larger window cut to the 1x size.
    void windowWholeOnTheServer_data() { windowKeepsItsTwips_data(); }

    void windowWholeOnTheServer()
    {
        QFETCH(QString, layout);
        chooseMenuItem(form, layout);
        QVERIFY(controlsOutside(form->clientArea()).isEmpty());
        const QSize expected = form->size() * factor;
        QSize onServer;
        QTRY_VERIFY2((onServer = serverSize(form)).isValid()
                         && qAbs(onServer.width() - expected.width()) <= factor
                         && qAbs(onServer.height() - expected.height()) <= factor,
                     qPrintable(QStringLiteral("%1x%2 device pixels, %3x%4 expected")
                                    .arg(onServer.width())
                                    .arg(onServer.height())
                                    .arg(expected.width())
                                    .arg(expected.height())));
    }

    // The manager's frame has as many device pixels on every monitor, and so
    // fewer of the program's pixels on a monitor of a larger scale: dragged
    // to a monitor of another scale, the window reads its frame again in that
    // scale, and a command's size is the design's there, in its device pixels.
    void frameReadInTheScaleOfTheMonitorReached()
    {
        const QList<QScreen *> screens = QGuiApplication::screens();
        if (screens.size() != 2 || screens[0]->devicePixelRatio() == screens[1]->devicePixelRatio())
            QSKIP("two monitors of different scales needed");
        // Dragged once the manager has taken the window in: until then a
        // frame it changes its mind about puts the window back in its place.
        const auto *takingIn = form->findChild<QTimer *>(QStringLiteral("takingIn"));
        QVERIFY(takingIn);
        QTRY_VERIFY(!takingIn->isActive());
        QScreen *first = form->screen();
        QScreen *second = screens[0] == first ? screens[1] : screens[0];
        for (QScreen *monitor : {second, first, second}) {
            const QString name = monitor->name();
            // Dragged by its title bar: the manager moves the frame, and tells the window.
            const QPoint to = monitor->geometry().topLeft() + QPoint(100, 100);
            QCOMPARE(
                QProcess::execute(QStringLiteral("xdotool"),
                                  {QStringLiteral("windowmove"), QString::number(form->winId()),
                                   QString::number(to.x()), QString::number(to.y())}),
                0);
            QTRY_COMPARE(form->screen(), monitor);
            factor = monitor->devicePixelRatio();
            for (const auto &[layout, width, height] :
                 {std::tuple("MnuReduced", 3915, 1100), std::tuple("MnuFull", 5880, 3930)}) {
                chooseMenuItem(form, layout);
                QRect onScreen;
                QTRY_VERIFY2((onScreen = x11test::frameRect(form)).isValid()
                                 && devicePixelsFit(onScreen.width(), width, 2)
                                 && devicePixelsFit(onScreen.height(), height, 2),
                             qPrintable(QStringLiteral("%1 on %2: %3x%4 device pixels")
                                            .arg(QLatin1String(layout), name)
                                            .arg(onScreen.width())
                                            .arg(onScreen.height())));
                QVERIFY(controlsOutside(form->clientArea()).isEmpty());
            }
        }
    }

    void windowStartsCentredWithItsClientArea()
    {
        const QRect client = platform::bounds(form->clientArea());
        QCOMPARE(client.size(), QSize(5820, 3300));

        QRect onScreen;
        const QRect screen = form->screen()->geometry();
        const QPoint screenCentre(qRound(screen.width() * factor / 2),
                                  qRound(screen.height() * factor / 2));
        QTRY_VERIFY2(
            ((onScreen = x11test::frameRect(form)).center() - screenCentre).manhattanLength()
                <= 2 * factor,
            qPrintable(QStringLiteral("centre at %1,%2")
                           .arg(onScreen.center().x())
                           .arg(onScreen.center().y())));
    }
};

QTEST_MAIN(TestHighDpi)
#include "tst_highdpi.moc"
