// Full size, Reduced size, Remove Menu and Restore, driven the way a user
// drives them: through the real menu with the keyboard and with real clicks and
// double-clicks, under a window manager, with the window's true outer rectangle
// read from the X server.

#include "fakeclock.h"
#include "fakerandom.h"
#include "mainwindow/frmmain.h"
#include "mainwindowcontrols.h"
#include "mainwindowstate.h"
#include "managernotices.h"
#include "platform/platform.h"
#include "vocabulary/wordtable.h"
#include "x11test.h"

#include <QAction>
#include <QApplication>
#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>
#include <optional>

namespace {

enum class State { Start, FullShown, FullHidden, ReducedShown, ReducedHidden };
enum class Command { FullSize, ReducedSize, RemoveMenu, Restore };
enum class Gesture { Click, DoubleClick };

// The strip's outer height, in twips.
constexpr int stripHeight = 1100;

// The name under which a test addresses the bare client area.
const char *const clientArea = "client area";

// Where the shown controls of a layout end, right and below, in pixels, as
// their twips are placed: the word frame's right edge and the time frame's
// lower border in the full layout; the small word's right edge and the small
// time's foot in the strip.
QSize layoutEnd(bool full)
{
    using platform::toPixels;
    return full ? QSize(toPixels(120) + toPixels(5535), toPixels(2400) + toPixels(735))
                : QSize(toPixels(2000) + toPixels(1800), toPixels(40) + toPixels(375));
}

// The outer size, in twips, each layout is designed for, with the menu bar and without.
QSize designed(bool full, bool bar)
{
    return full ? QSize(5880, bar ? 3930 : 3730)
                : QSize(3915, bar ? stripHeight : stripHeight - 200);
}

// Counts the mouse-button and key releases that the program has taken in, so
// a test knows when a gesture has been handled, also when it should do nothing.
class ReleaseCounter : public QObject
{
public:
    int mouse = 0;
    int keys = 0;
    // Those held with the last key pressed.
    Qt::KeyboardModifiers pressModifiers;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Every input event reaches a native window first; count it there only.
        if (watched->isWindowType()) {
            if (event->type() == QEvent::MouseButtonRelease)
                ++mouse;
            else if (event->type() == QEvent::KeyRelease)
                ++keys;
            else if (event->type() == QEvent::KeyPress)
                pressModifiers = static_cast<QKeyEvent *>(event)->modifiers();
        }
        return false;
    }
};

// A window's outer rectangle as the X server has it, in the window's own
// pixels, which the program sizes and places it in.
QRect outerRect(const QWidget *window)
{
    return x11test::inWindowPixels(x11test::frameRect(window), window);
}

// The least outer height, in the program's pixels, that the window manager
// lets a window have: that of a window that asks for a client one pixel tall.
// KWin keeps a client at least as tall as its decoration's top and bottom
// borders together (74 px of outer height with Breeze), more than the strip's
// 1,100 twips.
int leastOuterHeight()
{
    QWidget probe;
    // A window without a place of its own waits for the user to place it under twm.
    probe.setGeometry(100, 100, 200, 1);
    probe.show();
    if (!QTest::qWaitForWindowExposed(&probe)
        || !QTest::qWaitFor([&] { return outerRect(&probe).height() > probe.height(); }))
        return 0;
    // A busy KWin can be seen framing the window before it holds it at its
    // least height. It answers requests in order, so once it has answered a
    // later one, it has taken the window in.
    ManagerNotices notices(&probe);
    x11test::askSize(&probe, QSize(200, 1));
    if (!notices.waitForNext(5000))
        qWarning("the manager did not answer a request for one pixel");
    // fluxbox can still be seen with the frame window it first drew, taller
    // than the frame it settles on: read it once the frame the X server has
    // is the one the manager told the window of.
    if (!QTest::qWaitFor(
            [&] { return outerRect(&probe).height() == probe.frameGeometry().height(); }, 2000))
        qWarning("the frame window and the frame told differ: %d and %d px",
                 outerRect(&probe).height(), probe.frameGeometry().height());
    return outerRect(&probe).height();
}

} // namespace

Q_DECLARE_METATYPE(State)
Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(Gesture)
Q_DECLARE_METATYPE(QList<Command>)

class TestDisplayModes : public QObject, public x11test::StartsAsTheProgram
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void stateTable_data();
    void stateTable();
    void menuCommandsOutOfReachWithoutMenuBar_data();
    void menuCommandsOutOfReachWithoutMenuBar();
    void menuKeysBringBackRemovedMenuBar_data();
    void menuKeysBringBackRemovedMenuBar();
    void menuBarRemovalKeepsOuterSize();
    void maximisedWindowTakesCommandSize_data();
    void maximisedWindowTakesCommandSize();
    void restoreAddsTwoHundredEveryTime_data();
    void restoreAddsTwoHundredEveryTime();
    void removeMenuThenRestoreGivesHeightBack_data();
    void removeMenuThenRestoreGivesHeightBack();
    void clicksAndDoubleClicks_data();
    void clicksAndDoubleClicks();
    void pressAndReleaseApart_data();
    void pressAndReleaseApart();
    void stripShowsTimeAndWord();
    void newWordInStrip();
    void exitButtonHasTheFocusOnlyWhileShown();
    void stripHeldAtManagersLeastHeight_data();
    void stripHeldAtManagersLeastHeight();
    void layoutWholeUnderItsFrame_data();
    void layoutWholeUnderItsFrame();
    void commandsExactAfterManagerReplaced();
    // Ends the program, after which no event is delivered: keep it last.
    void exitButtonIsNoTrigger();

private:
    [[nodiscard]] bool showForm();
    template<class T = QWidget> T *control(const char *name) const;
    QAction *action(const char *name) const;
    QMenu *menu(const char *name) const;
    bool isFull() const;
    bool barShown() const;
    QStringList visibleControls() const;
    QSize outer() const;
    // The outer rectangle the X server has, in the program's pixels.
    QRect frame() const;
    QRect expectedFrame(const QPoint &topLeft, int width, int height) const;
    bool placedAsItKnows() const;
    QPoint clientPoint(int left, int top) const;
    QPoint targetPoint(const QString &target) const;

    [[nodiscard]] bool enter(State state);
    int fittedWidth(int twips, bool full) const;
    int fittedHeight(int twips, bool full, bool bar) const;
    QSize fitted(const QSize &twips) const;
    QSize expectedOuter(State state) const;
    [[nodiscard]] bool gesture(Gesture kind, const QPoint &at);
    [[nodiscard]] bool breakClickChain();
    [[nodiscard]] bool choose(const char *menuName, const char *itemName);
    [[nodiscard]] bool give(Command command);
    [[nodiscard]] bool run(Command command);
    void commandHandled();

    std::unique_ptr<FakeClock> m_clock;
    std::unique_ptr<FakeRandom> m_random;
    std::unique_ptr<FrmMain> m_form;
    ReleaseCounter m_releases;
    // The outer size that the last command run() left, read as its handler returned.
    QSize m_atOnce;
    // The least outer height the window manager allows, in pixels.
    int m_leastOuterHeight = 0;
    // The manager's frame around the client, both sides together, and the
    // menu bar's height, in the program's pixels, as the X server and the
    // window have them.
    QSize m_frameAround;
    int m_barHeight = 0;
    QFont m_desktopFont;
    // When set, each command's handler is followed by a wait for the
    // manager's notice, with the program kept from its event loop.
    std::optional<ManagerNotices> m_notices;
    std::optional<bool> m_managerAnswered;
};

void TestDisplayModes::initTestCase()
{
    // The X server's own windows are what the test measures by.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    qApp->installEventFilter(&m_releases);
    m_leastOuterHeight = leastOuterHeight();
    qInfo("the manager's least outer height: %d px", m_leastOuterHeight);
    m_desktopFont = QApplication::font();
}

void TestDisplayModes::init()
{
    // Qt Test runs no cleanup after an init that failed. The fakes stand in
    // for the program's clock and generator in turn, each putting back the
    // one before it: the last row's go first, the window that uses them
    // before them, or the next would be put back as one already freed.
    m_form.reset();
    m_random.reset();
    m_clock.reset();
    m_clock = std::make_unique<FakeClock>();
    m_random = std::make_unique<FakeRandom>(QList<float> {0.0f});
    QVERIFY(showForm());
}

// Shows a new main window and waits until the manager has framed it where
// it belongs; learns the frame and the menu bar it has.
bool TestDisplayModes::showForm()
{
    m_form = std::make_unique<FrmMain>();
    platform::loadAndShow(m_form.get());
    if (!QTest::qWaitForWindowActive(m_form.get()))
        return false;
    // Centred on the frame the manager really drew (some tell it only after
    // the map), and where and as large as the window has it.
    const QRect screen = m_form->screen()->geometry();
    const auto centred = [&] {
        const QPoint off = x11test::twiceOffCentre(frame(), screen);
        return std::abs(off.x()) <= 2 && std::abs(off.y()) <= 2;
    };
    // Until the manager has taken the window in, a frame it changes its mind
    // about (fluxbox's) moves the window to its centre by that frame.
    const auto *takingIn = m_form->findChild<QTimer *>(QStringLiteral("takingIn"));
    if (!takingIn || !QTest::qWaitFor(centred)
        || !QTest::qWaitFor([&] { return placedAsItKnows(); })
        || !QTest::qWaitFor([&] { return !takingIn->isActive(); }))
        return false;
    m_frameAround = frame().size() - m_form->size();
    m_barHeight = m_form->menuBar()->height();
    return true;
}

void TestDisplayModes::cleanup()
{
    // A failed test may leave a menu open, and an open menu takes the next clicks.
    while (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    m_notices.reset();
    m_form.reset();
    m_random.reset();
    m_clock.reset();
    QApplication::setFont(m_desktopFont);
}

template<class T> T *TestDisplayModes::control(const char *name) const
{
    return m_form->findChild<T *>(QLatin1String(name));
}

QAction *TestDisplayModes::action(const char *name) const
{
    return control<QAction>(name);
}

QMenu *TestDisplayModes::menu(const char *name) const
{
    return control<QMenu>(name);
}

bool TestDisplayModes::isFull() const
{
    return action("MnuFull")->isChecked();
}

bool TestDisplayModes::barShown() const
{
    const bool menusShown = menu("mnuFile")->menuAction()->isVisible()
        && menu("MnuOptions")->menuAction()->isVisible()
        && menu("mnuHelp")->menuAction()->isVisible();
    return menusShown && m_form->menuBar()->isVisible();
}

QStringList TestDisplayModes::visibleControls() const
{
    QStringList visible;
    for (const QString &name : fullLayoutControls() + reducedLayoutControls()) {
        if (m_form->findChild<QWidget *>(name)->isVisible())
            visible << name;
    }
    return visible;
}

QSize TestDisplayModes::outer() const
{
    return {m_form->outerWidth(), m_form->outerHeight()};
}

QRect TestDisplayModes::frame() const
{
    return outerRect(m_form.get());
}

QRect TestDisplayModes::expectedFrame(const QPoint &topLeft, int width, int height) const
{
    return {topLeft, QSize(platform::toPixels(width), platform::toPixels(height))};
}

// Within a pixel: a manager may round a frame its own way (fluxbox does).
static bool withinAPixel(const QRect &seen, const QRect &expected)
{
    return std::abs(seen.left() - expected.left()) <= 1
        && std::abs(seen.top() - expected.top()) <= 1
        && std::abs(seen.right() - expected.right()) <= 1
        && std::abs(seen.bottom() - expected.bottom()) <= 1;
}

// Waits for the manager's frame to come within a pixel of the rectangle expected.
#define QTRY_FRAMED(expected)                                                                      \
    QTRY_VERIFY2(withinAPixel(frame(), expected),                                                  \
                 qPrintable(x11test::describe(frame()) + QLatin1String(" for ")                    \
                            + x11test::describe(expected)))

// Whether the frame the manager drew is where, and as large as, the window has it.
bool TestDisplayModes::placedAsItKnows() const
{
    const QRect own(platform::toPixels(m_form->outerLeft()), platform::toPixels(m_form->outerTop()),
                    platform::toPixels(m_form->outerWidth()),
                    platform::toPixels(m_form->outerHeight()));
    return withinAPixel(frame(), own);
}

// A point of the client area, in screen coordinates, given in twips.
QPoint TestDisplayModes::clientPoint(int left, int top) const
{
    const QWidget *area = m_form->clientArea();
    return area->mapToGlobal(QPoint(platform::toPixels(left), platform::toPixels(top)));
}

// A point of a frame's own area, in screen coordinates, given in twips.
static QPoint framePoint(const QWidget *frame, int left, int top)
{
    return frame->mapToGlobal(QPoint(platform::toPixels(left), platform::toPixels(top)));
}

// The centre of a label, a spot of a frame between the labels it holds, or a
// spot of the bare client area in the gap that each layout leaves between its
// controls.
QPoint TestDisplayModes::targetPoint(const QString &target) const
{
    if (target == QLatin1String("fraWord"))
        return framePoint(control("fraWord"), 2000, 850); // between the word and its definition
    if (target == QLatin1String("fraTime"))
        return framePoint(control("fraTime"), 2228, 400); // between the date and the time
    if (target != QLatin1String(clientArea))
        return x11test::centreOf(m_form->findChild<QWidget *>(target));
    if (isFull())
        return clientPoint(5100, 2460); // above the Exit button
    // Between the time and the word, halfway down the strip's client area.
    const QWidget *area = m_form->clientArea();
    return area->mapToGlobal(QPoint(platform::toPixels(1850), area->height() / 2));
}

// Puts the window in a state straight through its handlers, and waits until
// the manager has framed it so: in the mode first, since Remove Menu takes 200
// twips from the height the mode left, as a user's Remove Menu would.
bool TestDisplayModes::enter(State state)
{
    if (state == State::Start)
        return true;
    const bool full = state == State::FullShown || state == State::FullHidden;
    const bool hidden = state == State::FullHidden || state == State::ReducedHidden;
    const auto reached = [&](State target) {
        return QTest::qWaitFor(
            [&] { return outer() == expectedOuter(target) && placedAsItKnows(); });
    };
    action(full ? "MnuFull" : "MnuReduced")->trigger();
    if (!reached(full ? State::FullShown : State::ReducedShown))
        return false;
    if (hidden)
        action("SubMnuNoTitle")->trigger();
    return reached(state);
}

// The outer width, in twips, that a command asking for `twips` leaves: that
// width where the frame leaves the layout's controls room, else just enough
// more.
int TestDisplayModes::fittedWidth(int twips, bool full) const
{
    const int room = m_frameAround.width() + layoutEnd(full).width();
    return platform::toPixels(twips) >= room ? twips : platform::toTwips(room);
}

// The outer height likewise, below the menu bar when it is shown, and never
// less than the manager's least height.
int TestDisplayModes::fittedHeight(int twips, bool full, bool bar) const
{
    const int room = m_frameAround.height() + (bar ? m_barHeight : 0) + layoutEnd(full).height();
    const int least = std::max(room, m_leastOuterHeight);
    return platform::toPixels(twips) >= least ? twips : platform::toTwips(least);
}

// The outer size a command asking for `twips` leaves in the window's layout
// and with its menu bar as they are now.
QSize TestDisplayModes::fitted(const QSize &twips) const
{
    return {fittedWidth(twips.width(), isFull()),
            fittedHeight(twips.height(), isFull(), barShown())};
}

// The outer size of a state entered from the start: the mode's designed size
// where it fits, and 200 twips less than that without the menu bar.
QSize TestDisplayModes::expectedOuter(State state) const
{
    const bool full = state == State::FullShown || state == State::FullHidden;
    const bool hidden = state == State::FullHidden || state == State::ReducedHidden;
    const QSize mode = designed(full, true);
    const QSize shown(fittedWidth(mode.width(), full), fittedHeight(mode.height(), full, true));
    return hidden ? QSize(shown.width(), fittedHeight(shown.height() - 200, full, false)) : shown;
}

// Clicks or double-clicks, and waits until the program has taken in every release.
bool TestDisplayModes::gesture(Gesture kind, const QPoint &at)
{
    const int expected = m_releases.mouse + (kind == Gesture::Click ? 1 : 2);
    if (kind == Gesture::Click)
        x11test::click(at);
    else
        x11test::doubleClick(at);
    return QTest::qWaitFor([&] { return m_releases.mouse >= expected; });
}

// Two clicks close together in time and place make a double-click, also across
// two tests. One click on a bare spot that no test aims at keeps the next
// gesture apart from the last one.
bool TestDisplayModes::breakClickChain()
{
    // The top left corner of the client area is bare in both layouts, whatever
    // width the manager's borders leave the client area.
    const QWidget *area = m_form->clientArea();
    const QPoint spot = area->mapToGlobal(QPoint(2, 2));
    if (area->childAt(QPoint(2, 2)))
        return false;
    return gesture(Gesture::Click, spot);
}

// Opens a menu with its access key and chooses an item with its own.
bool TestDisplayModes::choose(const char *menuName, const char *itemName)
{
    QMenu *popup = menu(menuName);
    QAction *item = action(itemName);
    QSignalSpy triggered(item, &QAction::triggered);
    const auto atOnce = connect(item, &QAction::triggered, this, &TestDisplayModes::commandHandled);
    const auto done = qScopeGuard([&] { disconnect(atOnce); });
    // Some managers (twm) give the keyboard to the window under the pointer.
    x11test::moveTo(m_form->clientArea()->mapToGlobal(QPoint(2, 2)));
    const QString menuKey
        = QLatin1String("alt+") + popup->title().section(QLatin1Char('&'), 1).left(1);
    const QString itemKey = item->text().section(QLatin1Char('&'), 1).left(1).toLower();
    return x11test::keys(menuKey.toLower()) && QTest::qWaitFor([&] { return popup->isVisible(); })
        && x11test::keys(itemKey)
        && QTest::qWaitFor([&] { return triggered.count() == 1 && !popup->isVisible(); });
}

// Runs a command and, where the test asks, makes sure the manager answered it
// before the program went on.
bool TestDisplayModes::run(Command command)
{
    m_atOnce = QSize();
    m_managerAnswered.reset();
    if (m_notices)
        m_notices->clear();
    return give(command)
        && (!m_notices
            || (QTest::qWaitFor([&] { return m_managerAnswered.has_value(); })
                && *m_managerAnswered));
}

// Connected after the program's own handler, so it runs as that returns. A
// window sends a smaller size once the command's controls are laid out, in a
// call the handler queued: the wait for the manager is queued after it.
void TestDisplayModes::commandHandled()
{
    m_atOnce = outer();
    if (m_notices)
        QMetaObject::invokeMethod(
            this, [this] { m_managerAnswered = m_notices->waitForNext(5000); },
            Qt::QueuedConnection);
}

bool TestDisplayModes::give(Command command)
{
    switch (command) {
    case Command::FullSize:
        return choose("MnuOptions", "MnuFull");
    case Command::ReducedSize:
        return choose("MnuOptions", "MnuReduced");
    case Command::RemoveMenu:
        return choose("MnuOptions", "SubMnuNoTitle");
    case Command::Restore: {
        const auto atOnce = connect(m_form.get(), &platform::Form::dblClick, this,
                                    &TestDisplayModes::commandHandled);
        const auto done = qScopeGuard([&] { disconnect(atOnce); });
        return breakClickChain()
            && gesture(Gesture::DoubleClick, targetPoint(QLatin1String(clientArea)));
    }
    }
    return false;
}

void TestDisplayModes::stateTable_data()
{
    QTest::addColumn<State>("state");
    QTest::addColumn<Command>("command");
    QTest::addColumn<bool>("full");
    QTest::addColumn<bool>("bar");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");

    using C = Command;
    using S = State;
    QTest::newRow("start, Full size") << S::Start << C::FullSize << true << true << 5880 << 3930;
    QTest::newRow("start, Reduced size")
        << S::Start << C::ReducedSize << false << true << 3915 << 1100;
    QTest::newRow("Full shown, Full size")
        << S::FullShown << C::FullSize << true << true << 5880 << 3930;
    QTest::newRow("Full shown, Reduced size")
        << S::FullShown << C::ReducedSize << false << true << 3915 << 1100;
    QTest::newRow("Full shown, Remove Menu")
        << S::FullShown << C::RemoveMenu << true << false << 5880 << 3730;
    QTest::newRow("Full shown, Restore")
        << S::FullShown << C::Restore << true << true << 5880 << 4130;
    QTest::newRow("Full hidden, Restore")
        << S::FullHidden << C::Restore << true << true << 5880 << 3930;
    QTest::newRow("Reduced shown, Full size")
        << S::ReducedShown << C::FullSize << true << true << 5880 << 3930;
    QTest::newRow("Reduced shown, Reduced size")
        << S::ReducedShown << C::ReducedSize << false << true << 3915 << 1100;
    QTest::newRow("Reduced shown, Remove Menu")
        << S::ReducedShown << C::RemoveMenu << false << false << 3915 << 900;
    QTest::newRow("Reduced shown, Restore")
        << S::ReducedShown << C::Restore << false << true << 3915 << 1300;
    QTest::newRow("Reduced hidden, Restore")
        << S::ReducedHidden << C::Restore << false << true << 3915 << 1100;
}

void TestDisplayModes::stateTable()
{
    QFETCH(State, state);
    QFETCH(Command, command);
    QFETCH(bool, full);
    QFETCH(bool, bar);
    QFETCH(int, width);
    QFETCH(int, height);

    QVERIFY(enter(state));
    const QPoint topLeft = frame().topLeft();
    const float left = m_form->outerLeft();
    const float top = m_form->outerTop();
    // Remove Menu and Restore step from the size they find, which is the
    // table's under a frame that leaves the designed sizes room.
    QSize asked(width, height);
    if (command == Command::RemoveMenu || command == Command::Restore) {
        const QSize found = outer();
        asked = found + QSize(0, command == Command::Restore ? 200 : -200);
        if (state != State::Start && found == designed(isFull(), barShown()))
            QCOMPARE(asked, QSize(width, height));
    }

    QVERIFY(run(command));

    QCOMPARE(m_atOnce, asked);
    const QSize expected = fitted(asked);
    QTRY_FRAMED(expectedFrame(topLeft, expected.width(), expected.height()));
    QTRY_COMPARE(outer(), expected);
    QTRY_VERIFY2(controlsOutside(m_form->clientArea()).isEmpty(),
                 qPrintable(controlsOutside(m_form->clientArea()).join(u' ')));
    QCOMPARE(m_form->outerLeft(), left);
    QCOMPARE(m_form->outerTop(), top);

    QCOMPARE(action("MnuFull")->isChecked(), full);
    QCOMPARE(action("MnuReduced")->isChecked(), !full);
    QCOMPARE(barShown(), bar);
    QCOMPARE(visibleControls(), full ? fullLayoutControls() : reducedLayoutControls());
    if (!full)
        QCOMPARE(control<QLabel>("lblWordSm")->text(), control<QLabel>("lblWord")->text());

    // The client area fills the window below the bar, or all of it without one.
    const int barHeight = bar ? m_form->menuBar()->height() : 0;
    QVERIFY(!bar || barHeight > 0);
    QCOMPARE(m_form->clientArea()->geometry(),
             QRect(0, barHeight, m_form->width(), m_form->height() - barHeight));
}

void TestDisplayModes::menuCommandsOutOfReachWithoutMenuBar_data()
{
    QTest::addColumn<State>("state");
    QTest::addColumn<QString>("keys");

    QTest::newRow("Full, alt+o") << State::FullHidden << QStringLiteral("alt+o");
    QTest::newRow("Full, alt+f") << State::FullHidden << QStringLiteral("alt+f");
    QTest::newRow("Reduced, alt+o") << State::ReducedHidden << QStringLiteral("alt+o");
    QTest::newRow("Reduced, alt+h") << State::ReducedHidden << QStringLiteral("alt+h");
}

void TestDisplayModes::menuCommandsOutOfReachWithoutMenuBar()
{
    QFETCH(State, state);
    QFETCH(QString, keys);

    QVERIFY(enter(state));
    const bool full = isFull();
    const int height = m_form->outerHeight();
    const int releases = m_releases.keys;

    QVERIFY(x11test::keys(keys));
    QTRY_COMPARE(m_releases.keys, releases + 2);

    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    QVERIFY(!barShown());
    QCOMPARE(isFull(), full);
    QCOMPARE(m_form->outerHeight(), height);
}

void TestDisplayModes::menuKeysBringBackRemovedMenuBar_data()
{
    QTest::addColumn<State>("state");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("restores");

    QTest::newRow("Full, bar removed, Alt") << State::FullHidden << QStringLiteral("alt") << true;
    QTest::newRow("Full, bar removed, F10") << State::FullHidden << QStringLiteral("F10") << true;
    QTest::newRow("Reduced, bar removed, Alt")
        << State::ReducedHidden << QStringLiteral("alt") << true;
    QTest::newRow("Reduced, bar removed, F10")
        << State::ReducedHidden << QStringLiteral("F10") << true;
    QTest::newRow("Full, bar removed, Alt with another key")
        << State::FullHidden << QStringLiteral("alt+z") << false;
    QTest::newRow("Full, bar shown, Alt: the bar's own")
        << State::FullShown << QStringLiteral("alt") << false;
    QTest::newRow("Reduced, bar shown, F10")
        << State::ReducedShown << QStringLiteral("F10") << false;
}

// The keys that reach a menu bar are the keyboard's way back to a removed one:
// they do what a double-click does. With the bar there they are the bar's.
void TestDisplayModes::menuKeysBringBackRemovedMenuBar()
{
    QFETCH(State, state);
    QFETCH(QString, keys);
    QFETCH(bool, restores);

    QVERIFY(enter(state));
    const bool full = isFull();
    const bool bar = barShown();
    const int height = m_form->outerHeight();
    const int releases = m_releases.keys;
    x11test::moveTo(m_form->clientArea()->mapToGlobal(QPoint(2, 2)));

    QVERIFY(x11test::keys(keys));
    const int pressed = int(keys.count(QLatin1Char('+'))) + 1;
    QTRY_VERIFY(m_releases.keys >= releases + pressed);
    // The keys alone, as a user presses them: F10 with Alt held is no F10.
    QCOMPARE(m_releases.pressModifiers,
             Qt::KeyboardModifiers(keys.startsWith(QLatin1String("alt")) ? Qt::AltModifier
                                                                         : Qt::NoModifier));
    QCOMPARE(m_releases.keys, releases + pressed);

    QTRY_COMPARE(barShown(), bar || restores);
    QCOMPARE(isFull(), full);
    QTRY_COMPARE(m_form->outerHeight(), restores ? height + 200 : height);
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    if (bar)
        QVERIFY(x11test::keys(QStringLiteral("Escape")));
}

void TestDisplayModes::menuBarRemovalKeepsOuterSize()
{
    auto *lblWord = control<QWidget>("lblWord");
    const QRect outerRect = frame();
    const QRect window = m_form->geometry();
    const int clientHeight = m_form->clientArea()->height();
    const int barHeight = m_form->menuBar()->height();
    const QPoint word = x11test::centreOf(lblWord);

    platform::setMenusVisible({menu("mnuFile"), menu("MnuOptions"), menu("mnuHelp")}, false);
    QTRY_VERIFY(!m_form->menuBar()->isVisible());
    QCOMPARE(m_form->geometry(), window);
    QCOMPARE(frame(), outerRect);
    QCOMPARE(m_form->clientArea()->height(), clientHeight + barHeight);
    QCOMPARE(x11test::centreOf(lblWord), word - QPoint(0, barHeight));

    // One menu is enough to bring the bar back, within the same outer size.
    platform::setMenusVisible({menu("mnuHelp")}, true);
    QTRY_VERIFY(m_form->menuBar()->isVisible());
    QCOMPARE(m_form->geometry(), window);
    QCOMPARE(frame(), outerRect);
    QCOMPARE(m_form->clientArea()->height(), clientHeight);
    QCOMPARE(x11test::centreOf(lblWord), word);
}

void TestDisplayModes::maximisedWindowTakesCommandSize_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");

    // A size of 0 stands for the one of the maximised window.
    QTest::newRow("Reduced size") << Command::ReducedSize << 3915 << 1100;
    QTest::newRow("Full size") << Command::FullSize << 5880 << 3930;
    QTest::newRow("Remove Menu") << Command::RemoveMenu << 0 << -200;
    QTest::newRow("Restore") << Command::Restore << 0 << 200;
}

// Maximised by the user through the window manager, the window leaves that
// state for the size that a command sets, and keeps its outer top-left corner.
void TestDisplayModes::maximisedWindowTakesCommandSize()
{
    QFETCH(Command, command);
    QFETCH(int, width);
    QFETCH(int, height);

    const QRect normal = frame();
    x11test::doubleClick(normal.topLeft() + QPoint(normal.width() / 2, 8)); // the title bar
    QTRY_VERIFY(m_form->isMaximized());
    QTRY_VERIFY(frame().width() > normal.width() && frame().height() > normal.height());
    QTRY_COMPARE(m_form->outerWidth(), platform::toTwips(frame().width()));
    const QRect maximised = frame();
    if (width == 0) {
        width = m_form->outerWidth();
        height += m_form->outerHeight();
    }

    QVERIFY(run(command));

    QVERIFY(!m_form->isMaximized());
    QCOMPARE(m_atOnce, QSize(width, height));
    const QSize expected = fitted(QSize(width, height));
    QTRY_COMPARE(frame(), expectedFrame(maximised.topLeft(), expected.width(), expected.height()));
    QTRY_COMPARE(outer(), expected);
}

void TestDisplayModes::restoreAddsTwoHundredEveryTime_data()
{
    QTest::addColumn<Command>("mode");
    QTest::addColumn<QStringList>("targets");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");

    // Consecutive targets lie far apart, so no two gestures merge into one.
    QTest::newRow("Full") << Command::FullSize
                          << QStringList {QLatin1String(clientArea), QStringLiteral("fraWord"),
                                          QStringLiteral("lblTime"), QStringLiteral("lblWord"),
                                          QStringLiteral("lblDate"), QStringLiteral("lblDef"),
                                          QStringLiteral("fraTime")}
                          << 5880 << 3930;
    QTest::newRow("Reduced") << Command::ReducedSize
                             << QStringList {QStringLiteral("lblTimeSm"),
                                             QStringLiteral("lblWordSm"), QLatin1String(clientArea)}
                             << 3915 << 1100;
}

void TestDisplayModes::restoreAddsTwoHundredEveryTime()
{
    QFETCH(Command, mode);
    QFETCH(QStringList, targets);
    QFETCH(int, width);
    QFETCH(int, height);

    QVERIFY(run(mode));
    const QSize modeSize = fitted(QSize(width, height));
    QTRY_FRAMED(expectedFrame(frame().topLeft(), modeSize.width(), modeSize.height()));
    QTRY_COMPARE(outer(), modeSize);
    const QPoint topLeft = frame().topLeft();

    QVERIFY(breakClickChain());
    for (int n = 1; n <= 10; ++n) {
        const QString target = targets.at((n - 1) % targets.size());
        const Gesture kind
            = target == QLatin1String("lblWordSm") ? Gesture::Click : Gesture::DoubleClick;
        QVERIFY2(gesture(kind, targetPoint(target)), qPrintable(target));
        QCOMPARE(m_form->outerHeight(), modeSize.height() + 200 * n);
        QTRY_FRAMED(expectedFrame(topLeft, modeSize.width(), modeSize.height() + 200 * n));
    }
    QCOMPARE(m_form->outerHeight(), modeSize.height() + 2000);
    QCOMPARE(m_form->outerWidth(), modeSize.width());
    QVERIFY(barShown());

    // The mode chosen again sets its own size and forgets the growth.
    QVERIFY(run(mode));
    QCOMPARE(m_atOnce, QSize(width, height));
    QTRY_FRAMED(expectedFrame(topLeft, modeSize.width(), modeSize.height()));
    QTRY_COMPARE(outer(), modeSize);
}

void TestDisplayModes::removeMenuThenRestoreGivesHeightBack_data()
{
    QTest::addColumn<State>("state");
    QTest::addColumn<int>("grown");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("height");

    // A height of 0 stands for the one the window came up with.
    QTest::newRow("start") << State::Start << 0 << QString::fromLatin1(clientArea) << 0;
    QTest::newRow("Full") << State::FullShown << 0 << QStringLiteral("lblWord") << 3930;
    QTest::newRow("Full after three Restores")
        << State::FullShown << 3 << QStringLiteral("fraTime") << 4530;
    QTest::newRow("Reduced") << State::ReducedShown << 0 << QStringLiteral("lblWordSm") << 1100;
    QTest::newRow("Reduced after one Restore")
        << State::ReducedShown << 1 << QStringLiteral("lblTimeSm") << 1300;
}

void TestDisplayModes::removeMenuThenRestoreGivesHeightBack()
{
    QFETCH(State, state);
    QFETCH(int, grown);
    QFETCH(QString, target);
    QFETCH(int, height);

    QVERIFY(enter(state));
    // The height the mode left, the table's where the frame leaves the
    // designed size room.
    const int entered = m_form->outerHeight();
    if (state != State::Start && entered == designed(isFull(), true).height())
        QCOMPARE(entered + 200 * grown, height);
    for (int n = 0; n < grown; ++n)
        m_form->Restore();
    height = entered + 200 * grown;
    QCOMPARE(m_form->outerHeight(), height);
    const int width = m_form->outerWidth();
    QTRY_FRAMED(expectedFrame(frame().topLeft(), width, height));
    const QPoint topLeft = frame().topLeft();

    QVERIFY(run(Command::RemoveMenu));
    QVERIFY(!barShown());
    QCOMPARE(m_atOnce, QSize(width, height - 200));
    // The manager's least height may hold the window taller (KWin's).
    const int removed = fittedHeight(height - 200, isFull(), false);
    QTRY_FRAMED(expectedFrame(topLeft, width, removed));
    QTRY_COMPARE(outer(), QSize(width, removed));

    const Gesture kind
        = target == QLatin1String("lblWordSm") ? Gesture::Click : Gesture::DoubleClick;
    QVERIFY(breakClickChain());
    QVERIFY(gesture(kind, targetPoint(target)));
    QVERIFY(barShown());
    QCOMPARE(m_form->outerHeight(), removed + 200);
    QCOMPARE(m_form->outerWidth(), width);
    QTRY_FRAMED(expectedFrame(topLeft, width, removed + 200));
    if (removed == height - 200)
        QCOMPARE(m_form->outerHeight(), height);
}

void TestDisplayModes::clicksAndDoubleClicks_data()
{
    QTest::addColumn<State>("state");
    QTest::addColumn<QString>("target");
    QTest::addColumn<Gesture>("gesture");
    QTest::addColumn<int>("restores");

    const QStringList fullTriggers {QLatin1String(clientArea), QStringLiteral("fraWord"),
                                    QStringLiteral("lblWord"), QStringLiteral("lblDef"),
                                    QStringLiteral("fraTime"), QStringLiteral("lblTime"),
                                    QStringLiteral("lblDate")};
    for (const QString &target : fullTriggers) {
        QTest::addRow("Full, click on %s", qPrintable(target))
            << State::FullHidden << target << Gesture::Click << 0;
        QTest::addRow("Full, double-click on %s", qPrintable(target))
            << State::FullHidden << target << Gesture::DoubleClick << 1;
    }
    for (const QString &target : {QString::fromLatin1(clientArea), QStringLiteral("lblTimeSm")}) {
        QTest::addRow("Reduced, click on %s", qPrintable(target))
            << State::ReducedHidden << target << Gesture::Click << 0;
        QTest::addRow("Reduced, double-click on %s", qPrintable(target))
            << State::ReducedHidden << target << Gesture::DoubleClick << 1;
    }
    // The small word answers a single click. A double-click is a click and then
    // a double-click, never a second click, so it restores once, whether the
    // bar comes back under the pointer or was there already.
    const QString word = QStringLiteral("lblWordSm");
    QTest::newRow("Reduced, click on lblWordSm")
        << State::ReducedHidden << word << Gesture::Click << 1;
    QTest::newRow("Reduced, double-click on lblWordSm")
        << State::ReducedHidden << word << Gesture::DoubleClick << 1;
    QTest::newRow("Reduced with bar, click on lblWordSm")
        << State::ReducedShown << word << Gesture::Click << 1;
    QTest::newRow("Reduced with bar, double-click on lblWordSm")
        << State::ReducedShown << word << Gesture::DoubleClick << 1;
}

void TestDisplayModes::clicksAndDoubleClicks()
{
    QFETCH(State, state);
    QFETCH(QString, target);
    QFETCH(Gesture, gesture);
    QFETCH(int, restores);

    QVERIFY(enter(state));
    const bool full = isFull();
    const bool bar = barShown();
    const int width = m_form->outerWidth();
    const int height = m_form->outerHeight();
    QTRY_FRAMED(expectedFrame(frame().topLeft(), width, height));
    const QPoint topLeft = frame().topLeft();
    const QPoint point = targetPoint(target);
    const QWidget *area = m_form->clientArea();
    const QWidget *hit = area->childAt(area->mapFromGlobal(point));
    QCOMPARE(hit ? hit->objectName() : QLatin1String(clientArea), target);

    QVERIFY(breakClickChain());
    QVERIFY(this->gesture(gesture, point));

    QCOMPARE(m_form->outerHeight(), height + 200 * restores);
    QCOMPARE(barShown(), bar || restores > 0);
    QCOMPARE(isFull(), full);
    QCOMPARE(m_form->outerWidth(), width);
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    QTRY_FRAMED(
        expectedFrame(topLeft, width, fitted(QSize(width, height + 200 * restores)).height()));
}

void TestDisplayModes::pressAndReleaseApart_data()
{
    QTest::addColumn<QString>("pressOn");
    QTest::addColumn<QPoint>("pressOffset");
    QTest::addColumn<QString>("releaseOn");
    QTest::addColumn<QPoint>("releaseOffset");
    QTest::addColumn<int>("restores");

    const QString word = QStringLiteral("lblWordSm");
    const QString area = QLatin1String(clientArea);
    QTest::newRow("word, then off it") << word << QPoint() << area << QPoint() << 0;
    QTest::newRow("background, then word") << area << QPoint() << word << QPoint() << 0;
    QTest::newRow("both on the word") << word << QPoint(-30, 0) << word << QPoint(30, 0) << 1;
}

// A click is a press and a release on the same control; the pointer may move
// in between as long as it comes back.
void TestDisplayModes::pressAndReleaseApart()
{
    QFETCH(QString, pressOn);
    QFETCH(QPoint, pressOffset);
    QFETCH(QString, releaseOn);
    QFETCH(QPoint, releaseOffset);
    QFETCH(int, restores);

    QVERIFY(enter(State::ReducedHidden));
    const int height = m_form->outerHeight();
    const QPoint press = targetPoint(pressOn) + pressOffset;
    const QPoint release = targetPoint(releaseOn) + releaseOffset;
    auto text = [](int n) { return QString::number(n); };

    QVERIFY(breakClickChain());
    const int releases = m_releases.mouse;
    const QPoint pressed = x11test::toDevice(press);
    const QPoint released = x11test::toDevice(release);
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"),
                               {QStringLiteral("mousemove"), text(pressed.x()), text(pressed.y()),
                                QStringLiteral("mousedown"), QStringLiteral("1"),
                                QStringLiteral("mousemove"), text(released.x()), text(released.y()),
                                QStringLiteral("mouseup"), QStringLiteral("1")}),
             0);
    QTRY_COMPARE(m_releases.mouse, releases + 1);

    QCOMPARE(m_form->outerHeight(), height + 200 * restores);
    QCOMPARE(barShown(), restores > 0);
}

void TestDisplayModes::stripShowsTimeAndWord()
{
    QVERIFY(run(Command::ReducedSize));
    QTRY_COMPARE(outer(), expectedOuter(State::ReducedShown));
    QTRY_FRAMED(expectedFrame(frame().topLeft(), outer().width(), outer().height()));

    auto *word = control<QLabel>("lblWordSm");
    auto *time = control<QLabel>("lblTimeSm");
    QCOMPARE(word->text(), control<QLabel>("lblWord")->text());
    QCOMPARE(word->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QVERIFY(word->font().bold());
    QCOMPARE(word->font().pointSizeF(), 14.0);
    QCOMPARE(QFontInfo(word->font()).family(), QStringLiteral("Liberation Sans"));
    QTRY_VERIFY(!time->text().isEmpty());

    // The time at the left and the word at the right, both whole inside the
    // strip, with the bar and without it.
    for (bool bar : {true, false}) {
        if (!bar)
            QVERIFY(run(Command::RemoveMenu));
        const QSize expected = expectedOuter(bar ? State::ReducedShown : State::ReducedHidden);
        QTRY_FRAMED(expectedFrame(frame().topLeft(), expected.width(), expected.height()));
        QTRY_COMPARE(outer(), expected);
        const QRect client = m_form->clientArea()->rect();
        QVERIFY2(client.contains(word->geometry()), bar ? "with bar" : "without bar");
        QVERIFY2(client.contains(time->geometry()), bar ? "with bar" : "without bar");
        QVERIFY(time->geometry().right() < word->geometry().left());
    }
}

void TestDisplayModes::newWordInStrip()
{
    QVERIFY(run(Command::ReducedSize));
    QCOMPARE(control<QLabel>("lblWordSm")->text(), QString(vocabulary::WordTable::at(1).word));

    m_random->setValues({0.5f}); // position 16
    const vocabulary::WordEntry &entry = vocabulary::WordTable::at(16);
    QVERIFY(choose("mnuFile", "SubMnuNewWord"));
    QCOMPARE(control<QLabel>("lblWordSm")->text(), QString(entry.word));
    QVERIFY(control<QLabel>("lblWordSm")->isVisible());
    QVERIFY(!control<QLabel>("lblDef")->isVisible());

    QVERIFY(run(Command::FullSize));
    QVERIFY(control<QLabel>("lblWord")->isVisible());
    QVERIFY(control<QLabel>("lblDef")->isVisible());
    QCOMPARE(control<QLabel>("lblWord")->text(), QString(entry.word));
    QCOMPARE(control<QLabel>("lblDef")->text(), QString(entry.definition));
    QVERIFY(!control<QLabel>("lblWordSm")->isVisible());
}

// The Exit button, the one control that takes the focus, gives it up when the
// strip hides it, so Space in the strip ends nothing, and holds it again once
// the full layout shows it.
void TestDisplayModes::exitButtonHasTheFocusOnlyWhileShown()
{
    auto *exit = control<QPushButton>("cmdExit");
    QCOMPARE(QApplication::focusWidget(), exit);
    QVERIFY(run(Command::ReducedSize));
    QVERIFY(!exit->isVisible());
    QVERIFY(!exit->hasFocus());
    const int keyReleases = m_releases.keys;
    QVERIFY(x11test::keys(QStringLiteral("space")));
    QTRY_VERIFY(m_releases.keys > keyReleases);
    QVERIFY(!platform::hasEnded());

    QVERIFY(run(Command::FullSize));
    QVERIFY(exit->isVisible());
    QTRY_VERIFY(m_form->isActiveWindow());
    QCOMPARE(QApplication::focusWidget(), exit);
}

// Another manager takes over while the window is open (one restarting after a
// crash, or the user's --replace) and draws a frame of its own. Once the new
// frame is there and the window has gone by it, eight commands in turn (both
// sizes, Remove Menu and Restore in each layout) each ask, as their handler
// returns, for the outer size they set: the layout's designed size, or 200
// twips less or more than the size found. The frame the X server shows then
// settles on that size, grown just enough where the new frame, with the new
// manager's least height, leaves the controls too little room. The window
// learnt the first manager's frame: a size still worked out from it would be
// off by the difference between the two managers' borders, openbox's thin
// frame against KWin's and mutter's title bars.
void TestDisplayModes::commandsExactAfterManagerReplaced()
{
    const QString next = qEnvironmentVariable("GLOSSAMER_REPLACE_WM");
    if (next.isEmpty())
        QSKIP("no manager to take over from this desktop's");
    const quint32 firstFrame = x11test::frameWindowId(m_form.get());
    QProcess replace;
    replace.start(qEnvironmentVariable("GLOSSAMER_VIRTUAL_DISPLAY"),
                  {QStringLiteral("--replace-wm"), next});
    QVERIFY(replace.waitForFinished(30000));
    QCOMPARE(replace.exitCode(), 0);
    const auto reframed = [&] {
        const quint32 id = x11test::frameWindowId(m_form.get());
        return id != firstFrame && id != quint32(m_form->winId());
    };
    QTRY_VERIFY_WITH_TIMEOUT(reframed(), 20000);
    // The window goes by a changed frame once it has lasted a moment (a
    // manager may publish passing ones as it takes a window in): the commands
    // below come after that.
    QTRY_VERIFY(placedAsItKnows());
    m_leastOuterHeight = leastOuterHeight();
    m_frameAround = frame().size() - m_form->size();
    // A manager taking over gives the keyboard to no window in particular.
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    qInfo("%s took over; its least outer height: %d px", qPrintable(next), m_leastOuterHeight);

    // The sizes under a frame that leaves every layout room. Remove Menu and
    // Restore step from the size they find.
    struct Step
    {
        Command command;
        int width;
        int height;
    };
    const Step steps[] = {
        {Command::ReducedSize, 3915, stripHeight}, {Command::FullSize, 5880, 3930},
        {Command::RemoveMenu, 5880, 3730},         {Command::Restore, 5880, 3930},
        {Command::ReducedSize, 3915, stripHeight}, {Command::RemoveMenu, 3915, stripHeight - 200},
        {Command::Restore, 3915, stripHeight},     {Command::FullSize, 5880, 3930}};
    QSize designedBefore = outer();
    for (const Step &step : steps) {
        const QString name = QStringLiteral("step %1").arg(&step - steps + 1);
        QSize asked(step.width, step.height);
        if (step.command == Command::RemoveMenu || step.command == Command::Restore) {
            const QSize found = outer();
            asked = found + QSize(0, step.command == Command::Restore ? 200 : -200);
            if (found == designedBefore)
                QCOMPARE(asked, QSize(step.width, step.height));
        }
        QVERIFY2(run(step.command), qPrintable(name));
        QCOMPARE(m_atOnce, asked);
        const QSize expected = fitted(asked);
        QTRY_FRAMED(expectedFrame(frame().topLeft(), expected.width(), expected.height()));
        QTRY_COMPARE(outer(), expected);
        designedBefore = QSize(step.width, step.height);
    }
}

// Under a manager that keeps every window taller than the strip, the strip
// takes the manager's least height; the window learns it, and Remove Menu and
// Restore step from there.
void TestDisplayModes::stripHeldAtManagersLeastHeight_data()
{
    QTest::addColumn<bool>("answeredFirst");
    QTest::newRow("program goes on at once") << false;
    // A busy machine: the manager answers each request before the server has
    // anything the program sends after it.
    QTest::newRow("manager answers first") << true;
}

void TestDisplayModes::stripHeldAtManagersLeastHeight()
{
    QFETCH(bool, answeredFirst);
    const int width = fittedWidth(3915, false);
    const int shown = fittedHeight(stripHeight, false, true);
    const int least = platform::toTwips(m_leastOuterHeight);
    if (platform::toPixels(shown - 200) >= m_leastOuterHeight)
        QSKIP("The window manager lets the strip have its own height");
    if (answeredFirst)
        m_notices.emplace(m_form.get());

    QVERIFY(run(Command::ReducedSize));
    QCOMPARE(m_atOnce, QSize(3915, stripHeight));
    QTRY_COMPARE(outer(), QSize(width, shown));
    const QPoint topLeft = frame().topLeft();

    QVERIFY(run(Command::RemoveMenu));
    QCOMPARE(m_atOnce, QSize(width, shown - 200));
    QTRY_COMPARE(outer(), QSize(width, least));
    QCOMPARE(frame().height(), m_leastOuterHeight);
    QTRY_FRAMED(expectedFrame(topLeft, width, least));

    QVERIFY(run(Command::Restore));
    QVERIFY(barShown());
    QCOMPARE(m_atOnce, QSize(width, least + 200));
    QTRY_FRAMED(expectedFrame(topLeft, width, least + 200));
    QTRY_COMPARE(outer(), QSize(width, least + 200));
}

void TestDisplayModes::layoutWholeUnderItsFrame_data()
{
    QTest::addColumn<bool>("largeFont");
    QTest::addColumn<QList<Command>>("commands");

    using C = Command;
    for (bool large : {false, true}) {
        const char *font = large ? "large desktop font" : "desktop font";
        QTest::addRow("%s, Full size, Remove Menu, Restore", font)
            << large << QList<C> {C::FullSize, C::RemoveMenu, C::Restore};
        QTest::addRow("%s, Reduced size, Remove Menu, Restore", font)
            << large << QList<C> {C::ReducedSize, C::RemoveMenu, C::Restore};
    }
}

// Whatever the frame the manager draws and the menu bar's height in the
// desktop's font, each command leaves a client area that holds every control
// its layout shows: the designed size where that does, else the height (or
// width) that just does. Under openbox's thin frame the designed sizes hold
// to the pixel.
void TestDisplayModes::layoutWholeUnderItsFrame()
{
    QFETCH(bool, largeFont);
    QFETCH(QList<Command>, commands);
    if (largeFont) {
        // As a desktop's font setting reaches a program: its default font,
        // which the menu bar and the Exit button take.
        QFont font = m_desktopFont;
        font.setPointSizeF(font.pointSizeF() * 1.6);
        QApplication::setFont(font);
        m_form.reset();
        QVERIFY(showForm());
    }
    const QString manager = qEnvironmentVariable("GLOSSAMER_WM", QStringLiteral("openbox"));
    qInfo("frame around the client %dx%d px, menu bar %d px", m_frameAround.width(),
          m_frameAround.height(), m_barHeight);
    const QWidget *area = m_form->clientArea();

    for (Command command : commands) {
        const QSize found = outer();
        QSize asked = designed(command == Command::FullSize, true);
        if (command == Command::RemoveMenu || command == Command::Restore)
            asked = found + QSize(0, command == Command::Restore ? 200 : -200);
        QVERIFY(run(command));
        const QSize expected = fitted(asked);
        QTRY_FRAMED(expectedFrame(frame().topLeft(), expected.width(), expected.height()));
        QTRY_COMPARE(outer(), expected);
        QTRY_VERIFY2(controlsOutside(area).isEmpty(), qPrintable(controlsOutside(area).join(u' ')));
        qInfo("outer %dx%d px, client area %dx%d px", frame().width(), frame().height(),
              area->width(), area->height());
        if (manager == QLatin1String("openbox") && !largeFont && command != Command::RemoveMenu
            && command != Command::Restore) {
            const bool full = command == Command::FullSize;
            QCOMPARE(frame().size(), full ? QSize(392, 262) : QSize(261, 73));
        }
    }
}

void TestDisplayModes::exitButtonIsNoTrigger()
{
    QVERIFY(enter(State::FullHidden));
    const int height = m_form->outerHeight();
    auto *exit = control<QPushButton>("cmdExit");
    QVERIFY(exit->isVisible());

    // The first click already ends the program; nothing after it restores.
    QVERIFY(breakClickChain());
    x11test::doubleClick(x11test::centreOf(exit));
    QTRY_VERIFY(platform::hasEnded());
    QVERIFY(!menu("mnuFile")->menuAction()->isVisible());
    QCOMPARE(m_form->outerHeight(), height);
}

QTEST_MAIN(TestDisplayModes)
#include "tst_displaymodes.moc"
