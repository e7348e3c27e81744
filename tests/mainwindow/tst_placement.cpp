// Where the main window and the About box are first seen, and where they stay,
// measured from the X server's own frame windows under whichever window
// manager the test desktop runs (GLOSSAMER_WM), against the primary monitor
// that RandR reports, and under a manager that comes after the program.

#include "aboutbox.h"
#include "fakerandom.h"
#include "framewatch.h"
#include "help/frmabout.h"
#include "mainwindow/frmmain.h"
#include "platform/placement/placementlog.h"
#include "platform/placement/x11frameextents.h"
#include "platform/platform.h"
#include "x11test.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QResizeEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QtMath>
#include <chrono>
#include <csignal>
#include <thread>

namespace {

// Moments after it is first seen at which a window's place is reported, and
// held to account as its manager allows.
const qint64 soonAfterMap = 100;
const qint64 aSecondLater = 1000;

// How far the rectangle is from the middle of the primary monitor, in pixels,
// on the worse of the two axes, doubled so that a half pixel counts as 1.
int twiceCentringError(const QRect &outer)
{
    static const QRect primary = x11test::primaryMonitor();
    const QPoint off = x11test::twiceOffCentre(outer, primary);
    return std::max(std::abs(off.x()), std::abs(off.y()));
}

// Shows the main window and waits until it is settled where the manager put
// it: active and centred, and taken in by the manager (a frame the manager
// changes its mind about meanwhile, as fluxbox does, places it again).
bool showSettled(FrmMain *main)
{
    platform::loadAndShow(main);
    const auto *takingIn = main->findChild<QTimer *>(QStringLiteral("takingIn"));
    return takingIn && QTest::qWaitForWindowActive(main)
        && QTest::qWaitFor([main] { return twiceCentringError(x11test::frameRect(main)) <= 2; })
        && QTest::qWaitFor([takingIn] { return !takingIn->isActive(); });
}

// Whether a length the X server has, in device pixels, is one of the window's
// own pixels, to `slack` of them: the manager's frame has whole device
// pixels, and where the window is scaled an odd number of them makes no
// whole number of the window's, so there one of its pixels is the least that
// can be told apart.
bool sameInWindowPixels(int device, int own, const QWidget *window, int slack)
{
    const qreal ratio = window->devicePixelRatioF();
    const int allowed = qCeil(ratio * std::max(slack, ratio > 1 ? 1 : 0));
    return std::abs(device - qRound(own * ratio)) <= allowed;
}

QString windowProperties(const QWidget *window, const QStringList &names)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                QStringList {QStringLiteral("-id"), QString::number(window->winId())} + names);
    xprop.waitForFinished();
    return QString::fromLatin1(xprop.readAllStandardOutput());
}

// Every size a window heard from the server that it has.
class SizesHeard : public QObject
{
public:
    explicit SizesHeard(QWidget *window) { window->installEventFilter(this); }
    QList<QSize> sizes;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize && event->spontaneous())
            sizes << static_cast<QResizeEvent *>(event)->size();
        return false;
    }
};

// Holds the window manager still for as long as it lives, as a manager busy
// with something else would be; or, told a time, for that long only, however
// long the program itself stays busy.
class ManagerStopped
{
public:
    explicit ManagerStopped(pid_t manager)
        : m_manager(manager)
    {
        ::kill(m_manager, SIGSTOP);
    }
    ~ManagerStopped()
    {
        if (m_resumer.joinable())
            m_resumer.join();
        ::kill(m_manager, SIGCONT);
    }
    ManagerStopped(const ManagerStopped &) = delete;
    ManagerStopped &operator=(const ManagerStopped &) = delete;

    void resumeAfter(std::chrono::milliseconds busy)
    {
        m_resumer = std::thread([manager = m_manager, busy] {
            std::this_thread::sleep_for(busy);
            ::kill(manager, SIGCONT);
        });
    }

private:
    pid_t m_manager;
    std::thread m_resumer;
};

pid_t managerPid()
{
    return pid_t(qEnvironmentVariableIntValue("GLOSSAMER_WM_PID"));
}

} // namespace

class TestPlacement : public QObject, public x11test::StartsAsTheProgram
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void frameAskedForWithNoWindowComingAndGoing();
    void unreadRequestIsWaitedFor();
    void mainWindowCentredOnItsOuterFrame();
    void centredWhenTheManagerReadsLate();
    void aboutBoxIsADialogOfTheMainWindow();
    void aboutBoxCentredAtEveryOpening();
    void windowTakesTheSizeTheServerHas();
    void windowIsMadeAtItsSize();
    void busyManagerKeepsTheSizeAskedFor();
    void centredOnceFramedByALateManager();

private:
    void verifyCentred(const QWidget *window, bool fromTheFirstMap);
    // Opens the About box from the main window, runs the checks while it is
    // open, and closes it whatever the checks found.
    void withAboutOpen(FrmMain *main, const std::function<void(FrmAbout *)> &checks);

    std::optional<FrameWatch> m_watch;
    // Whether this manager publishes a window's frame before mapping it; only
    // then can the very first sight be centred.
    bool m_framesKnownBeforeMap = false;
};

void TestPlacement::initTestCase()
{
    // The X server's own windows are what the test measures by.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QWidget probe;
    probe.resize(200, 100);
    const auto asked = platform::x11::requestFrameExtents(&probe);
    std::optional<QMargins> told;
    if (!asked.due.hasExpired()
        && QTest::qWaitFor([&] { return platform::x11::frameExtents(&probe).has_value(); }, 1000))
        told = platform::x11::frameExtents(&probe);
    platform::x11::waitForFrameExtents(&probe, asked);
    // A manager may answer with a frame of nothing and draw its title bar
    // once the window is mapped (mutter 48): what it tells is its frame only
    // where it then draws that frame.
    if (told) {
        probe.show();
        QVERIFY(QTest::qWaitForWindowExposed(&probe));
        std::optional<QMargins> drawn;
        m_framesKnownBeforeMap = QTest::qWaitFor(
            [&] {
                const auto seen = platform::x11::placement(&probe);
                drawn = seen ? platform::placement::frameOf(*seen) : std::nullopt;
                return drawn == told;
            },
            2000);
        qInfo("frame told before the map %s, drawn %s",
              qPrintable(platform::placement::describe(told)),
              qPrintable(platform::placement::describe(drawn)));
        // The manager takes the probe's frame away in its own time (mutter
        // 48's frames client), which the next test, counting the top-level
        // windows, must not see.
        const quint32 frame = x11test::frameWindowId(&probe);
        probe.hide();
        if (frame != quint32(probe.winId()))
            QTRY_VERIFY(!x11test::topLevelWindows().contains(frame));
    }
    qInfo("window manager %s %s its frame before the map", qgetenv("GLOSSAMER_WM").constData(),
          m_framesKnownBeforeMap ? "tells" : "does not tell");
}

// The manager is asked for a window's frame with the help of a window of the
// program's that is never shown. Every modal box asks again, and a top-level
// window that came and went could make a tool that walks the windows fail on
// it: one window serves every request.
void TestPlacement::frameAskedForWithNoWindowComingAndGoing()
{
    QWidget first, second;
    first.winId();
    second.winId();
    const auto asked = platform::x11::requestFrameExtents(&first);
    platform::x11::waitForFrameExtents(&first, asked);
    const QList<quint32> before = x11test::topLevelWindows();
    if (asked.echo)
        QVERIFY(before.contains(asked.echo));
    const auto again = platform::x11::requestFrameExtents(&second);
    platform::x11::waitForFrameExtents(&second, again);
    QCOMPARE(x11test::topLevelWindows(), before);
    QCOMPARE(again.echo, asked.echo);
}

// A request the manager has not read is waited for even when an earlier one
// is still unread too, as after a wait that ran out on a stopped manager.
void TestPlacement::unreadRequestIsWaitedFor()
{
    if (managerPid() <= 0)
        QSKIP("the desktop does not say which process is its window manager");
    QWidget first, second;
    first.winId();
    second.winId();
    ManagerStopped stopped(managerPid());
    const auto asked = platform::x11::requestFrameExtents(&first);
    if (!asked.echo)
        QSKIP("this manager is not asked for frames");
    auto again = platform::x11::requestFrameExtents(&second);
    again.due = QDeadlineTimer(50);
    platform::x11::waitForFrameExtents(&second, again);
    QVERIFY(again.due.hasExpired());
}

void TestPlacement::verifyCentred(const QWidget *window, bool fromTheFirstMap)
{
    QTRY_VERIFY(m_watch->mappedAt(window).has_value());
    const qint64 mapped = *m_watch->mappedAt(window);
    QTRY_VERIFY_WITH_TIMEOUT(m_watch->elapsed() > mapped + aSecondLater + 100, 5000);

    // Every moment is reported under every manager. Where the manager told
    // the frame in time, the window is centred from the first sight. Where it
    // draws the frame only after the map, the window is centred once the
    // program has taken it in: the move is asked for at the first sight in a
    // frame, and mutter 48 takes up to 155 ms to honour it.
    const auto *takingIn = window->findChild<QTimer *>(QStringLiteral("takingIn"));
    QVERIFY(takingIn);
    const qint64 whileTakenIn = takingIn->interval();
    const qint64 due = fromTheFirstMap ? 0 : whileTakenIn;
    // The server counts device pixels, `ratio` to each of the program's on a
    // scaled desktop, and the manager's frame has whole ones: there the
    // program's pixel is the least that can be told apart.
    const qreal ratio = window->devicePixelRatioF();
    const int pixel = qCeil(ratio);
    for (const qint64 after : {qint64(0), soonAfterMap, whileTakenIn, aSecondLater}) {
        const auto outer = m_watch->outerAt(window, after);
        QVERIFY(outer.has_value());
        const int error = twiceCentringError(*outer);
        qInfo("%s %lld ms after the map: outer %dx%d at %d,%d, %.1f px off centre",
              qPrintable(window->objectName()), after, outer->width(), outer->height(), outer->x(),
              outer->y(), error / 2.0);
        if (after >= due)
            QVERIFY2(error <= 2 * pixel,
                     qPrintable(QStringLiteral("%1 ms after the map").arg(after)));
    }
    // The window knows the outer size the server has.
    const auto outer = m_watch->outerAt(window, aSecondLater);
    const auto *form = qobject_cast<const platform::Form *>(window);
    QVERIFY(std::abs(qRound(platform::toPixels(form->outerWidth()) * ratio) - outer->width())
            <= pixel);
    QVERIFY(std::abs(qRound(platform::toPixels(form->outerHeight()) * ratio) - outer->height())
            <= pixel);
}

void TestPlacement::withAboutOpen(FrmMain *main, const std::function<void(FrmAbout *)> &checks)
{
    withAboutBox(main, checks);
    QTRY_VERIFY(!aboutBox());
}

void TestPlacement::mainWindowCentredOnItsOuterFrame()
{
    FakeRandom random;
    m_watch.emplace();
    FrmMain main;
    platform::loadAndShow(&main);
    verifyCentred(&main, m_framesKnownBeforeMap);
}

// On a loaded machine the manager may read the request for the frame tens of
// milliseconds late: the window waits for its answer rather than showing off
// centre until the frame is seen.
void TestPlacement::centredWhenTheManagerReadsLate()
{
    if (!m_framesKnownBeforeMap)
        QSKIP("this manager does not tell the frame before the map");
    if (managerPid() <= 0)
        QSKIP("the desktop does not say which process is its window manager");
    FakeRandom random;
    m_watch.emplace();
    std::optional<ManagerStopped> busy(std::in_place, managerPid());
    busy->resumeAfter(std::chrono::milliseconds(60));
    FrmMain main;
    platform::loadAndShow(&main);
    busy.reset();
    verifyCentred(&main, true);
}

void TestPlacement::aboutBoxIsADialogOfTheMainWindow()
{
    FakeRandom random;
    FrmMain main;
    platform::loadAndShow(&main);
    QVERIFY(QTest::qWaitForWindowActive(&main));
    withAboutOpen(&main, [&](FrmAbout *about) {
        const QString props = windowProperties(
            about,
            {QStringLiteral("WM_TRANSIENT_FOR"), QStringLiteral("_NET_WM_WINDOW_TYPE"),
             QStringLiteral("_NET_WM_STATE"), QStringLiteral("_NET_WM_ALLOWED_ACTIONS")});
        qInfo("%s", qPrintable(props));
        QVERIFY(props.contains(
            QStringLiteral("WM_TRANSIENT_FOR(WINDOW): window id # 0x%1").arg(main.winId(), 0, 16)));
        QVERIFY(props.contains(
            QLatin1String("_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_DIALOG")));
        QVERIFY(props.contains(QLatin1String("_NET_WM_STATE_MODAL")));
        QCOMPARE(about->windowModality(), Qt::ApplicationModal);
        const Qt::WindowFlags buttons = Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint
            | Qt::WindowMaximizeButtonHint | Qt::WindowSystemMenuHint;
        QCOMPARE(about->windowFlags() & buttons, Qt::WindowFlags());
    });
}

void TestPlacement::aboutBoxCentredAtEveryOpening()
{
    FakeRandom random;
    FrmMain main;
    platform::loadAndShow(&main);
    QVERIFY(QTest::qWaitForWindowActive(&main));
    for (int opening = 1; opening <= 2; ++opening) {
        QVERIFY(QTest::qWaitForWindowActive(&main));
        m_watch.emplace();
        withAboutOpen(&main, [&](FrmAbout *about) {
            verifyCentred(about, m_framesKnownBeforeMap);
            QCOMPARE(about->clientArea()->size(),
                     QSize(platform::toPixels(6045), platform::toPixels(4095)));
        });
    }
}

// A manager's notice may tell a size the window no longer has: one that
// answers an older request and comes after the answer to the last, or one of
// a size the manager kept. The window ends up with the size the X server has,
// where the server has it, whatever place the notice told.
void TestPlacement::windowTakesTheSizeTheServerHas()
{
    FakeRandom random;
    FrmMain main;
    QVERIFY(showSettled(&main));
    const QSize real = main.size();
    const QRect frame = x11test::frameRect(&main);
    const QSize stale = real - QSize(40, 30);

    // Qt believes the notice. Of the notices waiting for it, Qt reads only the
    // last, and fluxbox's own can come with ours: so ours goes again until heard.
    SizesHeard heard(&main);
    QVERIFY(QTest::qWaitFor([&] {
        if (heard.sizes.contains(stale))
            return true;
        x11test::sendGeometryNotice(&main,
                                    QRect(main.geometry().topLeft() + QPoint(30, 20), stale));
        return false;
    }));
    QTRY_COMPARE(main.size(), real);
    QCOMPARE(x11test::frameRect(&main), frame);
    const QSize told(platform::toPixels(main.outerWidth()), platform::toPixels(main.outerHeight()));
    QVERIFY2(sameInWindowPixels(frame.width(), told.width(), &main, 0)
                 && sameInWindowPixels(frame.height(), told.height(), &main, 0),
             qPrintable(QStringLiteral("outer %1x%2 device pixels, %3x%4 of the window's")
                            .arg(frame.width())
                            .arg(frame.height())
                            .arg(told.width())
                            .arg(told.height())));
}

// A manager may answer the window's request for its frame by handing it back
// the size it had when the manager read it (openbox does, and Qt follows), so
// the window must already have its size when it asks.
void TestPlacement::windowIsMadeAtItsSize()
{
    FakeRandom random;
    m_watch.emplace();
    FrmMain main;
    QTRY_VERIFY(m_watch->createdSize(&main).has_value());
    QCOMPARE(*m_watch->createdSize(&main), main.size() * main.devicePixelRatioF());
}

// Until a busy manager has answered a request (mutter can take longer than
// the window waits for it to go quiet), the X server still has the old size:
// the window must not ask for that again, which would undo its request.
void TestPlacement::busyManagerKeepsTheSizeAskedFor()
{
    const pid_t manager = managerPid();
    if (manager <= 0)
        QSKIP("the desktop does not say which process is its window manager");
    FakeRandom random;
    FrmMain main;
    QVERIFY(showSettled(&main));
    QSignalSpy checked(main.findChild<QTimer *>(QStringLiteral("sizeCheck")), &QTimer::timeout);
    QVERIFY(checked.isValid());
    const int height = main.outerHeight();

    {
        // A notice from before the request sets the window waiting for quiet.
        x11test::sendGeometryNotice(&main, main.geometry());
        ManagerStopped stopped(manager);
        main.Restore();
        const QSize asked = main.size();
        QVERIFY(checked.wait());
        QCOMPARE(main.size(), asked);
    }
    QCOMPARE(main.outerHeight(), height + 200);
    QTRY_VERIFY2(sameInWindowPixels(x11test::frameRect(&main).height(),
                                    platform::toPixels(height + 200), &main, 1),
                 qPrintable(QStringLiteral("outer height %1 device pixels")
                                .arg(x11test::frameRect(&main).height())));
}

// A manager that comes after the program (an autostart entry run before it)
// takes in a window that is already on screen: the window is centred on the
// frame it got while it takes the window in. A manager just started is busy:
// mutter 48 takes 65 to 155 ms to honour a move asked for at once (KWin 10 to
// 35), so the bound is the program's own time for taking a window in rather
// than one a manager is quick enough for only most of the time.
void TestPlacement::centredOnceFramedByALateManager()
{
    if (qEnvironmentVariableIsEmpty("GLOSSAMER_WM_DELAY"))
        QSKIP("the manager of this desktop was there before the program");
    FakeRandom random;
    m_watch.emplace();
    FrmMain main;
    const auto *takingIn = main.findChild<QTimer *>(QStringLiteral("takingIn"));
    QVERIFY(takingIn);
    const qint64 whileTakenIn = takingIn->interval();
    platform::loadAndShow(&main);
    QTRY_VERIFY_WITH_TIMEOUT(x11test::frameWindowId(&main) != quint32(main.winId()), 20000);
    QTRY_VERIFY(m_watch->mappedAt(&main).has_value());
    const qint64 framed = *m_watch->mappedAt(&main);
    // A window not centred in time is watched a second longer, so that a
    // failure tells a late move from none.
    QTRY_VERIFY(m_watch->elapsed() > framed + aSecondLater + 100);
    qint64 centredAfter = -1;
    for (qint64 after = 0; after <= aSecondLater && centredAfter < 0; after += 5) {
        if (twiceCentringError(*m_watch->outerAt(&main, after)) <= 2)
            centredAfter = after;
    }
    const auto outer = m_watch->outerAt(&main, whileTakenIn);
    QVERIFY(outer.has_value());
    const int error = twiceCentringError(*outer);
    qInfo("framed %lld ms after the watch began, centred %lld ms later; at %lld ms: outer %dx%d "
          "at %d,%d, %.1f px off centre",
          framed, centredAfter, whileTakenIn, outer->width(), outer->height(), outer->x(),
          outer->y(), error / 2.0);
    QVERIFY(error <= 2);
}

QTEST_MAIN(TestPlacement)
#include "tst_placement.moc"
