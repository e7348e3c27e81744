#include "aboutbox.h"
#include "help/frmabout.h"
#include "mainwindow/frmmain.h"
#include "mainwindowcontrols.h"
#include "mainwindowstate.h"
#include "modalcloser.h"
#include "platform/platform.h"
#include "x11test.h"

#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QtMath>
#include <memory>
#include <optional>

// A desktop whose settings daemon changes the scale while the program runs,
// as a user does in the display settings, or as GNOME's does once while a
// session starts: XSETTINGS Xft/DPI, which Qt takes for the screen's device
// pixel ratio. Every window must then be laid out as a start at the new scale
// lays it out, whole, with its centre where it was. Runs on a desktop started
// with --xsettings-dpi 96 (scripts/virtual-display), which it changes with
// --set-dpi; and once with Qt rounding the ratio to whole numbers, where 144
// dpi makes a ratio of 2 and fonts of 72 dpi, and a twip another number of
// pixels.
// And in Plasma's Wayland session, where KWin resizes XWayland's windows for
// the new scale itself and Plasma merges a new Xft.dpi into the X resources,
// which Qt reads only at start: there every window must stay whole at the
// scale Qt keeps, as a start at that scale lays it out (--set-scale).
// And in GNOME's session, where the monitor's scale changes as GNOME's
// display settings change it (--set-scale) and Qt follows gsd-xsettings'
// Xft/DPI.

namespace {

bool qtKeepsItsScale()
{
    return qEnvironmentVariable("GLOSSAMER_WM") == u"kwin-wayland";
}

bool onGnome()
{
    return qEnvironmentVariable("GLOSSAMER_WM") == u"gnome";
}

// A desktop that has a scale for its monitor is set to it, dpi / 96.
bool setDesktopDpi(int dpi)
{
    const QStringList change = qtKeepsItsScale() || onGnome()
        ? QStringList {QStringLiteral("--set-scale"), QString::number(dpi / 96.0)}
        : QStringList {QStringLiteral("--set-dpi"), QString::number(dpi)};
    return QProcess::execute(qEnvironmentVariable("GLOSSAMER_VIRTUAL_DISPLAY"), change) == 0;
}

// The dpi X programs are told for the desktop's: mutter 50 scales XWayland
// by the next whole scale up, which gsd-xsettings tells as Xft/DPI, so at
// 1.5 they have 192, on a screen a third larger than at 2 (2560x1600 for a
// 1920x1200 monitor).
int dpiTold(int dpi)
{
    return onGnome() ? 96 * qCeil(dpi / 96.0) : dpi;
}

// Whether two lengths in device pixels are the same length in the program's
// pixels: the manager's frame has whole device pixels, which at 2 or 1.5 make
// half or a third of one of the program's, rounded one way or the other as
// the window's place on the screen falls.
bool sameToAPixel(const QSize &a, const QSize &b, qreal ratio, int pixels = 1)
{
    const int pixel = qCeil(ratio * pixels);
    return qAbs(a.width() - b.width()) <= pixel && qAbs(a.height() - b.height()) <= pixel;
}

// The window's client area as the X server has it, against the size Qt's
// widget believes in, in device pixels: equal when nothing is cut off or
// left over, but for rounding.
QString wholeness(const QWidget *window)
{
    const QSize server = x11test::clientRect(window).size();
    const QSize believed = window->size() * window->devicePixelRatioF();
    // Qt converts the place and size the server tells, in device pixels, to
    // its own pixels edge by edge: a window at an odd place may come out a
    // pixel larger.
    const int rounding = qCeil(window->devicePixelRatioF());
    return qAbs(server.width() - believed.width()) <= rounding
            && qAbs(server.height() - believed.height()) <= rounding
        ? QString()
        : QStringLiteral("the server has %1x%2, the widget %3x%4")
              .arg(server.width())
              .arg(server.height())
              .arg(believed.width())
              .arg(believed.height());
}

// Whether two pictures of a window show the same: of one size to a pixel,
// and but for a few pixels (the clock's tick between the two) alike.
bool sameDrawing(const QImage &a, const QImage &b)
{
    // At 1.5 a window's device pixels round either way.
    const QSize common = a.size().boundedTo(b.size());
    if (a.isNull() || b.isNull() || (a.size() - common).width() > 1
        || (a.size() - common).height() > 1 || (b.size() - common).width() > 1
        || (b.size() - common).height() > 1)
        return false;
    qint64 differing = 0;
    for (int y = 0; y < common.height(); ++y) {
        for (int x = 0; x < common.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y);
    }
    return differing * 50 < qint64(common.width()) * common.height();
}

// Twice the centre, so that a half pixel counts.
QPoint twiceCentre(const QRect &r)
{
    return {2 * r.x() + r.width(), 2 * r.y() + r.height()};
}

// A window's outer rectangle and the monitor it is on, in device pixels.
struct Place
{
    QRect outer;
    QRect monitor;
};

// Twice where a window's centre is kept, now `outer` large on `monitor`, in
// device pixels. On GNOME where mutter keeps every window as the scale
// changes: at the same share of the room the monitor leaves around it (a
// centred window stays centred; mutter 50 at 1.5 gives XWayland a larger
// screen, at 2 the same as at 1); elsewhere where it was.
QPoint twiceCentreKept(const Place &before, const QSize &outer, const QRect &monitor)
{
    if (!onGnome())
        return twiceCentre(before.outer);
    // On one axis: the window from `from`, `length` long, on a monitor from
    // `at`, `room` long; then `newLength` long on one from `newAt`.
    const auto kept
        = [](int from, int length, int at, int room, int newAt, int newLength, int newRoom) {
              const qreal share = room == length ? 0.5 : qreal(from - at) / (room - length);
              return 2 * newAt + qRound(2 * share * (newRoom - newLength)) + newLength;
          };
    const QRect &was = before.outer;
    return {kept(was.x(), was.width(), before.monitor.x(), before.monitor.width(), monitor.x(),
                 outer.width(), monitor.width()),
            kept(was.y(), was.height(), before.monitor.y(), before.monitor.height(), monitor.y(),
                 outer.height(), monitor.height())};
}

void waitTakenIn(QWidget *window)
{
    const auto *takingIn = window->findChild<QTimer *>(QStringLiteral("takingIn"));
    QVERIFY(takingIn);
    // The taking in starts once the window is first seen in a frame, as it
    // is mapped: a window Qt shows may not be on the screen yet.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTRY_VERIFY(!takingIn->isActive());
}

} // namespace

class TestScaleChange : public QObject, public x11test::StartsAsTheProgram
{
    Q_OBJECT

private:
    std::unique_ptr<FrmMain> form;
    // The desktop's scale at the start, in dpi.
    int startDpi = 96;

    // Changes the desktop's scale, and waits until Qt has it where it follows it.
    void changeScale(int dpi)
    {
        QVERIFY(setDesktopDpi(dpi));
        if (qtKeepsItsScale()) {
            // KWin's resize and the new resources are on the server: the
            // program has them to handle.
            x11test::sync();
            return;
        }
        // However Qt rounds the ratio, it gives the rest to the logical dpi.
        const QScreen *screen = QGuiApplication::primaryScreen();
        QTRY_COMPARE(qRound(screen->devicePixelRatio() * screen->logicalDotsPerInchY()),
                     dpiTold(dpi));
    }

    // The main window a start at the scale there is now shows, in the layout,
    // on the X server.
    QSize freshClientSize(const char *layout = nullptr)
    {
        FrmMain fresh;
        platform::loadAndShow(&fresh);
        if (!QTest::qWaitForWindowExposed(&fresh))
            return {};
        if (layout)
            choose(&fresh, layout);
        // The size the command set, once the server has it.
        const QSize asked = fresh.size() * fresh.devicePixelRatioF();
        QSize size;
        const bool laidOut = QTest::qWaitFor(
            [&] {
                size = x11test::clientRect(&fresh).size();
                return sameToAPixel(size, asked, fresh.devicePixelRatioF())
                    && wholeness(&fresh).isEmpty() && controlsOutside(fresh.clientArea()).isEmpty();
            },
            10000);
        return laidOut ? size : QSize();
    }

    // A command, and the smaller size it sets once its controls are laid out.
    static void choose(const QWidget *window, const char *item)
    {
        chooseMenuItem(window, item);
        QCoreApplication::sendPostedEvents();
    }

    // Drawn again at the new scale: what the screen shows is what the window
    // draws now, not its old picture in a corner, nor controls left undrawn.
    // Looked at before any other window covers it: its exposure would draw it
    // whole.
    static void checkDrawnAgain(QWidget *window)
    {
        // On GNOME once the program has laid it out in the title bar
        // gnome-shell draws anew a few milliseconds after the change, which
        // draws it again: the picture changes meanwhile.
        const auto *rescaling = window->findChild<QTimer *>(QStringLiteral("rescaling"));
        if (onGnome() && rescaling) {
            QTRY_VERIFY(rescaling->isActive());
            QTRY_VERIFY(!rescaling->isActive());
        }
        QTRY_VERIFY2(sameDrawing(x11test::windowImage(window), window->grab().toImage()),
                     "the screen shows another picture than the window draws");
    }

    // A window the program placed keeps its centre where it was `before` the
    // change; a note, which Qt lays out again itself as the scale changes,
    // keeping its top-left, is only held to stay on the screen.
    void checkLaidOutAgain(const QWidget *window, const QSize &fresh,
                           const std::optional<Place> &before)
    {
        QTRY_VERIFY2(wholeness(window).isEmpty(), qPrintable(wholeness(window)));
        // KWin may hold a window a pixel or two taller than asked, for the
        // decoration it drew at the other scale.
        const int pixels = qtKeepsItsScale() ? 2 : 1;
        QSize server;
        QTRY_VERIFY2(sameToAPixel(server = x11test::clientRect(window).size(), fresh,
                                  window->devicePixelRatioF(), pixels),
                     qPrintable(QStringLiteral("%1x%2 device pixels, a start at this scale %3x%4")
                                    .arg(server.width())
                                    .arg(server.height())
                                    .arg(fresh.width())
                                    .arg(fresh.height())));
        const auto *asForm = qobject_cast<const platform::Form *>(window);
        if (asForm)
            QTRY_VERIFY2(controlsOutside(asForm->clientArea()).isEmpty(),
                         qPrintable(controlsOutside(asForm->clientArea()).join(u' ')));
        const QRect outer = x11test::frameRect(window);
        QVERIFY2(QRect(QPoint(), window->screen()->geometry().size() * window->devicePixelRatioF())
                     .contains(outer),
                 qPrintable(x11test::describe(outer)));
        if (!before)
            return;
        QPoint moved;
        // Within a device pixel or two of rounding: a frame of an odd number
        // of device pixels has no whole half in the new scale's pixels. Once
        // the window is in the frame the manager draws anew at the new scale
        // (gnome-shell's title bar grows a moment after the change).
        const QRect monitor = x11test::primaryMonitor();
        const auto offKept = [&] {
            const QRect now = x11test::frameRect(window);
            return twiceCentre(now) - twiceCentreKept(*before, now.size(), monitor);
        };
        // On GNOME within mutter's own rounding too: it places the window in
        // its logical pixels, two device pixels each at 2, dropping the rest.
        const qreal rounding = 4 * window->devicePixelRatioF() + (onGnome() ? 8 : 0);
        QTRY_VERIFY2((moved = offKept()).manhattanLength() <= rounding,
                     qPrintable(QStringLiteral("centre moved by %1,%2 half device pixels")
                                    .arg(moved.x())
                                    .arg(moved.y())));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(qEnvironmentVariableIsSet("GLOSSAMER_VIRTUAL_DISPLAY"));
        const QScreen *screen = QGuiApplication::primaryScreen();
        startDpi = qRound(screen->devicePixelRatio() * screen->logicalDotsPerInchY());
    }

    void cleanup()
    {
        form.reset();
        changeScale(startDpi);
    }

    void mainWindowLaidOutAgain_data()
    {
        QTest::addColumn<QByteArray>("layout");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        for (const char *layout : {"MnuFull", "MnuReduced"}) {
            QTest::addRow("%s, 96 to 192 dpi", layout) << QByteArray(layout) << 96 << 192;
            QTest::addRow("%s, 96 to 144 dpi", layout) << QByteArray(layout) << 96 << 144;
            QTest::addRow("%s, 192 to 96 dpi", layout) << QByteArray(layout) << 192 << 96;
        }
    }

    void mainWindowLaidOutAgain()
    {
        QFETCH(QByteArray, layout);
        QFETCH(int, from);
        QFETCH(int, to);
        changeScale(from);
        form = std::make_unique<FrmMain>();
        platform::loadAndShow(form.get());
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        waitTakenIn(form.get());
        choose(form.get(), layout);
        QTRY_VERIFY(wholeness(form.get()).isEmpty());
        const QSize before = x11test::clientRect(form.get()).size();
        const Place place {x11test::frameRect(form.get()), x11test::primaryMonitor()};

        changeScale(to);
        checkDrawnAgain(form.get());
        // Where Qt keeps its scale, the window keeps the size it had (KWin
        // also goes on telling the frame it drew at the old scale), and KWin
        // keeps its place in its own, scaled, coordinates: the X server's
        // centre is then the one KWin moved it to.
        if (qtKeepsItsScale())
            checkLaidOutAgain(form.get(), before, std::nullopt);
        // On GNOME mutter moves the window itself as the scale changes, in
        // steps (moved at its old size, then resized), and gnome-shell then
        // draws its title bar anew, over the client it keeps in place: the
        // centre is held all the same.
        else
            checkLaidOutAgain(form.get(), freshClientSize(layout.constData()), place);
        // And the commands go on from there as at a start at this scale, on
        // GNOME once the layouts of the change are over.
        if (const auto *rescaling = form->findChild<QTimer *>(QStringLiteral("rescaling"));
            onGnome() && rescaling)
            QTRY_VERIFY(!rescaling->isActive());
        choose(form.get(), "MnuFull");
        // Whole once the manager has the size (QTRY would look again after,
        // and on GNOME catch the window between two of mutter's steps); the
        // size it ends with is held below.
        QVERIFY2(QTest::qWaitFor([&] { return wholeness(form.get()).isEmpty(); }),
                 qPrintable(wholeness(form.get())));
        QTRY_VERIFY(controlsOutside(form->clientArea()).isEmpty());
        if (qtKeepsItsScale())
            return;
        const QSize full = freshClientSize("MnuFull");
        QSize server;
        QTRY_VERIFY2(sameToAPixel(server = x11test::clientRect(form.get()).size(), full,
                                  form->devicePixelRatioF()),
                     qPrintable(QStringLiteral("%1x%2 device pixels, expected %3x%4")
                                    .arg(server.width())
                                    .arg(server.height())
                                    .arg(full.width())
                                    .arg(full.height())));
    }

    // A change that comes while the program starts (GNOME's settings daemon
    // publishes the scale of the session a moment after its X server comes
    // up): the native window exists, its frame asked for, and is not shown yet.
    void changeBeforeTheFirstShow()
    {
        form = std::make_unique<FrmMain>();
        QVERIFY(form->windowHandle());
        changeScale(192);
        QTRY_COMPARE(form->devicePixelRatioF(),
                     QGuiApplication::primaryScreen()->devicePixelRatio());
        platform::loadAndShow(form.get());
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QTRY_VERIFY2(wholeness(form.get()).isEmpty(), qPrintable(wholeness(form.get())));
        waitTakenIn(form.get());
        QCOMPARE(x11test::clientRect(form.get()).size(), freshClientSize());
        QVERIFY(controlsOutside(form->clientArea()).isEmpty());
        // Centred on the screen as at any start.
        QPoint off;
        QTRY_VERIFY2(
            (off
             = x11test::twiceOffCentre(x11test::frameRect(form.get()), x11test::primaryMonitor()))
                    .manhattanLength()
                <= 4 * form->devicePixelRatioF(),
            qPrintable(
                QStringLiteral("%1,%2 half device pixels off centre").arg(off.x()).arg(off.y())));
    }

    void aboutBoxLaidOutAgain()
    {
        form = std::make_unique<FrmMain>();
        platform::loadAndShow(form.get());
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QSize fresh;
        withAboutBox(form.get(), [&](FrmAbout *box) {
            waitTakenIn(box);
            const Place place {x11test::frameRect(box), x11test::primaryMonitor()};
            changeScale(192);
            checkDrawnAgain(box);
            FrmAbout other;
            platform::loadAndShow(&other);
            // As the manager left it once it took it in: gnome-shell draws
            // the title bar anew meanwhile.
            waitTakenIn(&other);
            QTRY_VERIFY(wholeness(&other).isEmpty());
            fresh = x11test::clientRect(&other).size();
            other.close();
            // KWin and mutter place a dialog whose size changes again
            // themselves, over its main window: there its place is the
            // manager's.
            const QString manager = qEnvironmentVariable("GLOSSAMER_WM");
            const bool placedByTheManager
                = manager == u"kwin" || manager == u"mutter" || qtKeepsItsScale();
            checkLaidOutAgain(box, fresh, placedByTheManager ? std::nullopt : std::optional(place));
        });
        QVERIFY(fresh.isValid());
    }

    // A note is laid out again as one opened at the new scale: its text
    // wrapped to the screen's width in the program's pixels.
    void helpNoteLaidOutAgain()
    {
        form = std::make_unique<FrmMain>();
        platform::loadAndShow(form.get());
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        bool checked = false;
        whileModalOpen(form.get(), "SubMnuWhat", [&] {
            auto *note = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(note);
            QTRY_VERIFY(x11test::frameRect(note).isValid());
            changeScale(192);
            checkDrawnAgain(note);
            const std::unique_ptr<QMessageBox> fresh(platform::createMessageBox(
                note->text(), platform::Information, note->windowTitle(), nullptr));
            fresh->setWindowModality(Qt::NonModal);
            fresh->show();
            QVERIFY(QTest::qWaitForWindowExposed(fresh.get()));
            QTRY_VERIFY(wholeness(fresh.get()).isEmpty());
            checkLaidOutAgain(note, x11test::clientRect(fresh.get()).size(), std::nullopt);
            checked = true;
        });
        QVERIFY(checked);
    }
};

QTEST_MAIN(TestScaleChange)
#include "tst_scalechange.moc"
