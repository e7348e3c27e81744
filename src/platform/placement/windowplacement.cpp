#include "windowplacement.h"

#include "placementlog.h"
#include "scalewatch.h"
#include "x11frameextents.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace platform {

namespace {

// The frame the manager drew around the last window seen framed: a manager
// that tells nothing before the map most likely draws the same again.
std::optional<QMargins> lastFrameSeen;

} // namespace

WindowPlacement::WindowPlacement(QWidget *window, Placed placed, LaidOut laidOut)
    : QObject(window)
    , m_window(window)
    , m_placed(std::move(placed))
    , m_laidOut(std::move(laidOut))
    , m_settle(new QTimer(this))
    , m_frameChanged(new QTimer(this))
    , m_sizeCheck(new QTimer(this))
    , m_rescaling(new QTimer(this))
{
    // A manager that changes its mind about the frame does so within a few
    // tens of milliseconds of taking the window in (fluxbox); later changes
    // are the user's own doing, or another manager's.
    m_settle->setObjectName(QStringLiteral("takingIn"));
    m_settle->setSingleShot(true);
    m_settle->setInterval(500);
    connect(m_settle, &QTimer::timeout, this, &WindowPlacement::settle);
    // While it resizes its frame window, a manager may publish a frame or two
    // of the moment (fluxbox does): after the first, the window goes by the
    // frame that stays.
    m_frameChanged->setSingleShot(true);
    m_frameChanged->setInterval(50);
    connect(m_frameChanged, &QTimer::timeout, this, &WindowPlacement::frameStayed);
    // Long after most managers' answers to one command, which come within a
    // few milliseconds, and too soon for a person to act on a wrong size. A
    // slower answer is not taken for silence (takesServersSize).
    m_sizeCheck->setObjectName(QStringLiteral("sizeCheck"));
    m_sizeCheck->setSingleShot(true);
    m_sizeCheck->setInterval(100);
    connect(m_sizeCheck, &QTimer::timeout, this, &WindowPlacement::takeServersSize);
    // A manager that draws its frame at the desktop's scale (mutter, whose
    // title bar follows Xft/DPI too) draws it anew a moment after the scale
    // changed: a frame changed within this time is part of the change.
    m_rescaling->setObjectName(QStringLiteral("rescaling"));
    m_rescaling->setSingleShot(true);
    m_rescaling->setInterval(500);
    connect(new ScaleWatch(window), &ScaleWatch::changed, this, &WindowPlacement::scaleChanged);
}

QRect WindowPlacement::screen()
{
    const QScreen *primary = QGuiApplication::primaryScreen();
    return primary ? primary->geometry() : QRect();
}

QMargins WindowPlacement::frame() const
{
    // The manager publishes the frame of a new state some time after Qt has
    // changed it. Outside the states that fill the screen the frame is the
    // one last seen in the normal state, so a size set as the window leaves
    // one of them is converted with the frame that the window is getting.
    if (!placement::fillsScreen(m_window->windowState()) && m_track.frame)
        return *m_track.frame;
    // Qt's xcb plugin reads the extents again only once it has handled the
    // notice of their change, which may still wait in its queue, and QWidget
    // keeps the frame it had until the window next moves or is resized: the
    // server's are read here.
    if (const auto extents = x11::frameExtents(m_window))
        return *extents;
    const QWindow *window = m_window->windowHandle();
    return window ? window->frameMargins() : QMargins();
}

void WindowPlacement::askFrame()
{
    if (m_frameAsked)
        return;
    m_frameAsked = x11::requestFrameExtents(m_window);
}

void WindowPlacement::awaitFrame()
{
    askFrame();
    const auto published = x11::waitForFrameExtents(m_window, *m_frameAsked);
    // Asked once for the window's life: a later wait reads what is published.
    *m_frameAsked = {};
    // The first sight in a frame puts right a frame guessed here.
    const auto frame = placement::frameBeforeMap(published, lastFrameSeen);
    if (frame != published)
        qCDebug(lcPlacement).noquote()
            << placement::nameOf(m_window)
            << "frame guessed from the last window framed:" << placement::describe(frame);
    else if (published && published->isNull())
        qCDebug(lcPlacement).noquote()
            << placement::nameOf(m_window)
            << "a frame of nothing is no answer, and no window was framed yet to guess from";
    if (!m_track.frame && !placement::fillsScreen(m_window->windowState()))
        m_track.frame = frame;
    qCDebug(lcPlacement).noquote() << placement::nameOf(m_window)
                                   << "frame before the map:" << placement::describe(m_track.frame);
}

void WindowPlacement::askingSize()
{
    m_markBeforeAsk = x11::requestMark();
}

void WindowPlacement::sizeAsked(const QSize &size)
{
    // A size Qt set by itself is marked after its request: stricter, never wrong.
    m_sizeAsked = {size, m_markBeforeAsk.value_or(x11::requestMark()), false};
    m_markBeforeAsk.reset();
}

void WindowPlacement::nativeEvent(void *xcbEvent)
{
    if (x11::isFrameEvent(m_window, xcbEvent))
        sight();
    if (x11::isManagersSizeNotice(m_window, xcbEvent)) {
        const bool afterRequest = x11::sentAfter(xcbEvent, m_sizeAsked.mark);
        const QSize noticed = x11::noticedSize(m_window, xcbEvent);
        if (placement::noticeUndoesRequest(noticed, afterRequest, m_sizeAsked)) {
            qCDebug(lcPlacement).noquote()
                << placement::nameOf(m_window) << "keeps the size it asked for,"
                << placement::describe(m_sizeAsked.size) << "against a notice from before the"
                << "request, of" << placement::describe(noticed);
            x11::setNoticedSize(m_window, xcbEvent, m_sizeAsked.size);
        }
        m_sizeAsked.answered |= afterRequest;
        m_sizeCheck->start();
    }
}

// The window as the server has it now, unless the manager has it over the
// whole screen, in a frame that is not the window's own.
std::optional<placement::Sighting> WindowPlacement::seenInItsOwnFrame() const
{
    const auto seen = x11::placement(m_window);
    if (seen)
        qCDebug(lcPlacement).noquote()
            << placement::nameOf(m_window) << "seen:" << placement::describe(*seen);
    if (!seen || placement::fillsScreen(m_window->windowState()))
        return std::nullopt;
    return seen;
}

void WindowPlacement::sight()
{
    const auto seen = seenInItsOwnFrame();
    if (!seen)
        return;
    const auto followed = placement::follow(m_track, *seen);
    if (m_track.stage == placement::Stage::Unframed && followed.track.stage != m_track.stage) {
        qCDebug(lcPlacement).noquote()
            << placement::nameOf(m_window) << "first seen in a frame: placing it, taking it in for"
            << m_settle->interval() << "ms";
        take(followed);
        m_settle->start();
        place(*seen);
    } else if (m_rescaledWhileTakingIn && m_track.stage == placement::Stage::TakingIn
               && followed.track.frame == m_track.frame && seen->outer.size() != m_placedFor) {
        // Laid out again at a new scale as the manager took the window in:
        // the manager may have framed it at the old size, and the place
        // centred by that size is not the centre at the new one.
        qCDebug(lcPlacement).noquote()
            << placement::nameOf(m_window) << "placing it again: its size at the new scale";
        place(*seen);
    } else if (followed.track.frame != m_track.frame
               || followed.track.frameWindow != m_track.frameWindow) {
        qCDebug(lcPlacement).noquote()
            << placement::nameOf(m_window) << "frame changed while"
            << placement::describe(m_track.stage) << "to"
            << placement::describe(followed.track.frame) << "in frame window"
            << QStringLiteral("0x%1").arg(followed.track.frameWindow, 0, 16)
            << "- taken once it stays" << m_frameChanged->interval() << "ms";
        m_frameChanged->start();
    }
}

void WindowPlacement::frameStayed()
{
    const auto seen = seenInItsOwnFrame();
    if (!seen)
        return;
    const auto followed = placement::follow(m_track, *seen);
    take(followed);
    if (m_rescaling->isActive() && !followed.placeAgain) {
        qCDebug(lcPlacement).noquote()
            << placement::nameOf(m_window) << "laid out again: a new frame at the new scale";
        // The manager draws the frame anew around the client where it is
        // (gnome-shell grows or shrinks its title bar at the top): the centre
        // stays the one the window was laid out around at this scale.
        layOutAgain();
        return;
    }
    qCDebug(lcPlacement).noquote()
        << placement::nameOf(m_window)
        << (followed.placeAgain ? "placing it again: a new frame while taking it in"
                : m_track.stage == placement::Stage::Settled ? "left where it is: settled"
                                                             : "left where it is: same frame");
    if (followed.placeAgain)
        place(*seen);
}

void WindowPlacement::take(const placement::Followed &followed)
{
    qCDebug(lcPlacement).noquote()
        << placement::nameOf(m_window)
        << "frame learnt:" << placement::describe(followed.track.frame)
        << (followed.track.frameGuessed ? "(guessed: the frame window may show less)"
                                        : "(not guessed)");
    m_track = followed.track;
    if (m_track.frame)
        lastFrameSeen = m_track.frame;
}

// The manager may have given the window another size than the one it asked
// for as it drew the frame, or drew it anew (decisions.h): the window asks
// for its own again, and is placed by it, in the same request.
void WindowPlacement::place(const placement::Sighting &server)
{
    const auto resized = m_rescaledWhileTakingIn || !m_track.frame
        ? std::nullopt
        : placement::atSizeAsked(server, m_sizeAsked.size, *m_track.frame);
    if (resized)
        qCDebug(lcPlacement).noquote()
            << placement::nameOf(m_window) << "asks again for the size it asked for,"
            << placement::describe(m_sizeAsked.size) << "given"
            << placement::describe(server.client.size()) << "in its frame";
    const placement::Sighting &seen = resized.value_or(server);
    m_placedFor = seen.outer.size();
    // Laid out again at a new scale, the window may have heard the server
    // tell the old size since: the one asked for stands, as it does where
    // the manager gave another.
    const QSize size = resized || m_rescaledWhileTakingIn ? m_sizeAsked.size : m_window->size();
    const auto wanted = m_placed(seen.outer.size()); // by the frame just learnt
    const auto to = wanted ? placement::correction(seen, *wanted, screen()) : std::nullopt;
    if (!wanted) {
        // Never placed: the manager's choice stands.
        qCDebug(lcPlacement).noquote()
            << placement::nameOf(m_window) << "left where the manager put it: never placed";
    } else if (to) {
        qCDebug(lcPlacement).noquote() << placement::nameOf(m_window) << "moved: outer top-left"
                                       << placement::describe(seen.outer.topLeft()) << "placed at"
                                       << placement::describe(*wanted) << "so the client is sent to"
                                       << placement::describe(*to);
    } else {
        qCDebug(lcPlacement).noquote()
            << placement::nameOf(m_window)
            << (seen.outer.topLeft() == *wanted ? "already where it was placed,"
                                                : "left: would not fit on the screen at")
            << placement::describe(*wanted);
    }
    if (to || resized)
        askGeometry(QRect(to.value_or(seen.client.topLeft()), size));
}

// Qt sends nothing for the place and size it believes the window has, which
// may be older than the server's: the window is seen ahead of Qt, which may
// not have read the manager's notice of a move or resize yet.
void WindowPlacement::askGeometry(const QRect &client)
{
    if (m_window->geometry() != client) {
        m_window->setGeometry(client);
        return;
    }
    askingSize();
    x11::askGeometry(m_window, client);
    sizeAsked(client.size());
}

namespace {

// Qt draws a widget whose size it believes unchanged into the buffer it had,
// as many device pixels large as before (Qt 6.4: the About box showed its old
// picture in a corner of the larger window); the whole window is drawn again
// at the new scale.
void redraw(QWidget *window)
{
    if (QBackingStore *store = window->backingStore())
        store->resize(window->size());
    // What Qt tells the widgets of a window gone to a screen of another
    // scale, and Qt 6.4 not of a scale changed on the screen it is on: their
    // fonts and what they drew are made again for the new scale.
    QEvent changed(QEvent::ScreenChangeInternal);
    QCoreApplication::sendEvent(window, &changed);
    for (QWidget *child : window->findChildren<QWidget *>()) {
        QCoreApplication::sendEvent(child, &changed);
        child->update();
    }
    window->update();
}

} // namespace

// The manager draws its frame in device pixels, the same at every scale, and
// tells nothing new when the window goes to a monitor of another scale or the
// desktop scales the one it is on; in the program's pixels the frame is as
// large as the scale is now. The window is then laid out again in that frame.
void WindowPlacement::scaleChanged(qreal from, qreal to)
{
    qCDebug(lcPlacement).noquote() << placement::nameOf(m_window) << "scale changed from" << from
                                   << "to" << to << "on screen" << m_window->screen()->name();
    if (const auto seen = seenInItsOwnFrame(); seen && m_track.stage != placement::Stage::Unframed)
        take(placement::follow(m_track, *seen));
    else if (m_track.frame)
        // Still to be framed: the frame placed by is the one published, or
        // the one guessed, in device pixels as it was.
        m_track.frame = x11::frameExtents(m_window).value_or(*m_track.frame * (from / to));
    // A window about to be shown is laid out before it is; one on the screen
    // once Qt has told the whole change: as it tells the window, the screen
    // may still have the old scale's geometry. The frame is known at once,
    // for a command that comes before.
    m_rescaledOuter.reset();
    const QWindow *window = m_window->windowHandle();
    if (!window || !window->isVisible())
        layOutAgain();
    else
        QMetaObject::invokeMethod(this, &WindowPlacement::layOutAgain, Qt::QueuedConnection);
}

void WindowPlacement::layOutAgain()
{
    m_rescaling->start();
    m_rescaledWhileTakingIn = m_track.stage != placement::Stage::Settled;
    if (!placement::fillsScreen(m_window->windowState()))
        keepWhole(m_laidOut());
}

void WindowPlacement::keepWhole(const QSize &client)
{
    if (!m_window->windowHandle()) {
        m_window->resize(client);
        return;
    }
    askingSize();
    const QMargins frame = this->frame();
    const QRect to = moveWhole(m_window, client, frame, m_rescaledOuter);
    sizeAsked(to.size());
    m_rescaledOuter = to.marginsAdded(frame);
}

void WindowPlacement::keepWhole(QWidget *window, const QSize &client)
{
    if (const QWindow *handle = window->windowHandle())
        moveWhole(window, client, x11::frameExtents(window).value_or(handle->frameMargins()));
}

QRect WindowPlacement::moveWhole(QWidget *window, const QSize &client, const QMargins &frame,
                                 std::optional<QRect> around)
{
    QWindow *handle = window->windowHandle();
    if (!around) {
        // Where the server has the window, in the new scale: the widget's own
        // geometry is the one of before, in the old, and the native window's
        // may be older than the frame (mutter moves and resizes the window in
        // steps as the scale changes, and gnome-shell draws the frame anew).
        const auto seen = handle->isVisible() ? x11::placement(window) : std::nullopt;
        around = seen ? seen->outer : handle->geometry().marginsAdded(frame);
    }
    const QRect to = placement::rescaled(*around, client, frame, handle->screen()->geometry());
    qCDebug(lcPlacement).noquote()
        << placement::nameOf(window) << "laid out again: client"
        << placement::describe(handle->geometry()) << "to" << placement::describe(to)
        << "in a frame of" << placement::describe(frame);
    // Qt's widget still believes the size it had, which may be the one asked
    // for now: the window is told directly. A widget that took the old
    // scale's device pixels for its size (Qt does so for a dialog) then
    // learns the one asked for; the server has it already.
    handle->setGeometry(to);
    window->setGeometry(to);
    redraw(window);
    return to;
}

void WindowPlacement::settle()
{
    m_track.stage = placement::Stage::Settled;
    m_rescaledWhileTakingIn = false;
    qCDebug(lcPlacement).noquote()
        << placement::nameOf(m_window) << "settled: its place is now the user's or the manager's";
}

void WindowPlacement::takeServersSize()
{
    const auto seen = x11::placement(m_window);
    // Where the server has it too: the place Qt last heard may be as old.
    if (seen && placement::takesServersSize(seen->client.size(), m_window->size(), m_sizeAsked)) {
        qCDebug(lcPlacement).noquote()
            << placement::nameOf(m_window) << "takes the server's size"
            << placement::describe(seen->client.size()) << "instead of"
            << placement::describe(m_window->size()) << "having asked for"
            << placement::describe(m_sizeAsked.size)
            << (m_sizeAsked.answered ? "and heard the manager since" : "");
        m_window->setGeometry(seen->client);
    } else if (seen && seen->client.size() != m_window->size()) {
        qCDebug(lcPlacement).noquote()
            << placement::nameOf(m_window) << "keeps its size"
            << placement::describe(m_window->size()) << "while the server's"
            << placement::describe(seen->client.size()) << "is older than the request";
    }
}

} // namespace platform
