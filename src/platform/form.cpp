#include "form.h"

#include "accessibility.h"
#include "application.h"
#include "clientarea.h"
#include "twips.h"
#include "x11frameextents.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QResizeEvent>
#include <QTimer>
#include <QWindow>
#include <cmath>
#include <utility>

namespace platform {

namespace {

// States in which the manager draws the window over the whole screen, with another frame.
bool fillsScreen(Qt::WindowStates states)
{
    return states & (Qt::WindowMaximized | Qt::WindowFullScreen);
}

// The frame the manager drew around the last window whose place was checked.
std::optional<QMargins> lastFrameSeen;

} // namespace

double Form::Remembered::read(int currentPixels) const
{
    return currentPixels == pixels ? twips : toTwips(currentPixels);
}

Form::Form(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_clientArea(new ClientArea(this))
    , m_sizeCheck(new QTimer(this))
{
    setUpAccessibility();
    connect(m_clientArea, &ClientArea::dblClick, this, &Form::dblClick);
    // Long after most managers' answers to one command, which come within a
    // few milliseconds, and too soon for a person to act on a wrong size. A
    // slower answer is not taken for silence (takeServersSize).
    m_sizeCheck->setObjectName(QStringLiteral("sizeCheck"));
    m_sizeCheck->setSingleShot(true);
    m_sizeCheck->setInterval(100);
    connect(m_sizeCheck, &QTimer::timeout, this, &Form::takeServersSize);
}

QWidget *Form::clientArea() const
{
    return m_clientArea;
}

QMenu *Form::addMenu(const QString &caption)
{
    if (!m_menuBar) {
        m_menuBar = new QMenuBar(this);
        m_menuBar->setNativeMenuBar(false);
    }
    QMenu *menu = m_menuBar->addMenu(caption);
    connect(menu->menuAction(), &QAction::visibleChanged, this, &Form::updateMenuBar);
    layoutChildren();
    return menu;
}

void Form::setClientSize(int width, int height)
{
    const int w = toPixels(width);
    resize(w, toPixels(height) + menuBarHeight(w));
}

float Form::outerLeft() const
{
    return float(m_left.read(geometry().x() - frameMargins().left()));
}

float Form::outerTop() const
{
    return float(m_top.read(geometry().y() - frameMargins().top()));
}

int Form::outerWidth() const
{
    const QMargins m = frameMargins();
    return int(std::lround(m_width.read(width() + m.left() + m.right())));
}

int Form::outerHeight() const
{
    const QMargins m = frameMargins();
    return int(std::lround(m_height.read(height() + m.top() + m.bottom())));
}

void Form::setOuterLeft(float left)
{
    m_centred = false;
    leaveMaximised();
    const int x = toPixels(left);
    QRect g = geometry();
    g.moveLeft(x + frameMargins().left());
    setGeometry(g);
    m_left = {left, x};
}

void Form::setOuterTop(float top)
{
    m_centred = false;
    leaveMaximised();
    const int y = toPixels(top);
    QRect g = geometry();
    g.moveTop(y + frameMargins().top());
    setGeometry(g);
    m_top = {top, y};
}

void Form::setOuterWidth(int width)
{
    leaveMaximised();
    const QMargins m = frameMargins();
    const int w = toPixels(width);
    resize(std::max(1, w - m.left() - m.right()), height());
    m_width = {double(width), w};
}

void Form::setOuterHeight(int height)
{
    leaveMaximised();
    const QMargins m = frameMargins();
    const int h = toPixels(height);
    resize(width(), std::max(1, h - m.top() - m.bottom()));
    m_height = {double(height), h};
}

void Form::setTitleBarButtons(bool controlBox, bool minButton, bool maxButton)
{
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (controlBox)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (minButton)
        flags |= Qt::WindowMinimizeButtonHint;
    if (maxButton)
        flags |= Qt::WindowMaximizeButtonHint;
    setWindowFlags(flags);
    m_controlBox = controlBox;
}

void Form::centreOnScreen()
{
    setOuterTop(centredTop());
    setOuterLeft(centredLeft());
    m_centred = true;
}

float Form::centredTop() const
{
    return float(screenHeight() - outerHeight()) / 2.0f;
}

float Form::centredLeft() const
{
    return float(screenWidth() - outerWidth()) / 2.0f;
}

void Form::createWindow()
{
    if (!m_frameAsked)
        m_frameAnswerDue = x11::requestFrameExtents(this);
    m_frameAsked = true;
}

void Form::load()
{
    // The frame must be known before Load places the window by its outer size.
    createWindow();
    std::optional<QMargins> published;
    if (m_frameAnswerDue)
        published = x11::waitForFrameExtents(this);
    m_frameAnswerDue = false;
    if (!published)
        published = x11::frameExtents(this);
    // A manager that tells nothing before the map, or a frame of nothing for
    // a window it will decorate, is most likely to draw the frame it drew
    // around the last window; the check after the map puts right the rest.
    if ((!published || published->isNull()) && lastFrameSeen)
        published = lastFrameSeen;
    if (!m_normalFrame && !fillsScreen(windowState()))
        m_normalFrame = published;
    Form_Load();
}

QMargins Form::frameMargins() const
{
    // The manager publishes the frame of a new state some time after Qt has
    // changed it. Outside the states that fill the screen the frame stays as
    // first published, so a size set as the window leaves one of them is
    // converted with the frame that the window is getting.
    const bool normal = !fillsScreen(windowState());
    if (normal && m_normalFrame)
        return *m_normalFrame;
    if (const auto extents = x11::frameExtents(this)) {
        if (normal)
            m_normalFrame = extents;
        return *extents;
    }
    const QWindow *window = windowHandle();
    return window ? window->frameMargins() : QMargins();
}

// A maximised window takes a place or size only once it is back to its normal
// state; it keeps the outer rectangle it had, inside its normal frame.
void Form::leaveMaximised()
{
    if (!fillsScreen(windowState()))
        return;
    const QRect outer = geometry().marginsAdded(frameMargins());
    setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    setGeometry(outer.marginsRemoved(frameMargins()));
}

int Form::menuBarHeight(int width) const
{
    if (!m_menuBar || m_menuBar->isHidden())
        return 0;
    const int h = m_menuBar->heightForWidth(width);
    return h > 0 ? h : m_menuBar->sizeHint().height();
}

void Form::resizeEvent(QResizeEvent *event)
{
    if (!event->spontaneous())
        m_sizeAsked = {event->size(), x11::requestMark(), false};
    QWidget::resizeEvent(event);
    layoutChildren();
}

bool Form::nativeEvent(const QByteArray &eventType, void *message, qintptr *result)
{
    if (eventType != "xcb_generic_event_t")
        return QWidget::nativeEvent(eventType, message, result);
    if (!m_settled.hasExpired() && x11::isFrameEvent(this, message)) {
        // A manager that changes its mind about the frame does so as it
        // takes the window in; later changes are the user's own doing.
        if (m_settled.isForever() && isVisible())
            m_settled.setRemainingTime(1000);
        checkPlacement();
    }
    if (x11::isManagersSizeNotice(this, message)) {
        m_sizeAsked.answered |= x11::sentAfter(message, m_sizeAsked.mark);
        m_sizeCheck->start();
    }
    return QWidget::nativeEvent(eventType, message, result);
}

// A manager that keeps the window at a size of its own (KWin holds a client
// at least as tall as its decoration's borders) says so in a notice of the
// size the window already had, which Qt takes for no news; and a notice that
// answers an older request can come after the answer to the last one. Either
// way the window would go on believing a size it does not have, and size
// itself from there. So once the manager has gone quiet, the window takes the
// size the X server has: the one it asked for, or one the manager chose after
// it was asked. Any other is old, with the request still on its way to a slow
// manager (mutter can take longer than the wait), and asking for it again
// would undo the request.
void Form::takeServersSize()
{
    const auto placed = x11::placement(this);
    if (!placed || placed->client.size() == size())
        return;
    // Where the server has it too: the place Qt last heard may be as old.
    if (placed->client.size() == m_sizeAsked.size || m_sizeAsked.answered)
        setGeometry(placed->client);
}

// Compares the outer rectangle that the X server has with the one the window
// was given, and learns the frame the manager drew. Where the window was
// placed with another frame than the real one, or the manager put it
// elsewhere, it is moved where it belongs, once: what happens to the window
// after that (the user maximising it, say) is none of this check's business.
void Form::checkPlacement()
{
    if (m_placementChecked || m_left.pixels < 0 || m_top.pixels < 0)
        return; // checked already, or never placed: the manager's choice stands
    const auto placed = x11::placement(this);
    if (!placed || fillsScreen(windowState()))
        return;
    const QRect &c = placed->client, &o = placed->outer;
    if (c == o || !o.contains(c))
        return; // not yet in its frame
    const QMargins frame(c.left() - o.left(), c.top() - o.top(), o.right() - c.right(),
                         o.bottom() - c.bottom());
    m_normalFrame = frame;
    lastFrameSeen = frame;
    m_placementChecked = true;

    const float left = m_centred ? centredLeft() : float(m_left.twips);
    const float top = m_centred ? centredTop() : float(m_top.twips);
    const QPoint wanted(toPixels(left), toPixels(top));
    // A window that does not fit on the screen is where the manager's rules
    // for such windows put it; moving it again would only start a quarrel.
    if (o.topLeft() == wanted || !screen()->geometry().contains(QRect(wanted, o.size())))
        return;
    // Moved by what the server has, not by what Qt last heard, so a move
    // still on its way cannot send the window further.
    setGeometry(QRect(c.topLeft() + wanted - o.topLeft(), size()));
    m_left = {left, wanted.x()};
    m_top = {top, wanted.y()};
}

void Form::closeEvent(QCloseEvent *event)
{
    if (m_controlBox)
        event->accept();
    else
        event->ignore();
}

void Form::keyPressEvent(QKeyEvent *event)
{
    if (!event->isAutoRepeat())
        m_altAlone = event->key() == Qt::Key_Alt;
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::NoModifier && menuBarRemoved())
        Q_EMIT menuKey();
    else
        QWidget::keyPressEvent(event);
}

void Form::keyReleaseEvent(QKeyEvent *event)
{
    if (event->isAutoRepeat()) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    const bool altAlone = std::exchange(m_altAlone, false) && event->key() == Qt::Key_Alt;
    if (altAlone && menuBarRemoved())
        Q_EMIT menuKey();
    else
        QWidget::keyReleaseEvent(event);
}

bool Form::menuBarRemoved() const
{
    return m_menuBar && m_menuBar->isHidden();
}

void Form::layoutChildren()
{
    const int bar = menuBarHeight(width());
    if (m_menuBar && !m_menuBar->isHidden())
        m_menuBar->setGeometry(0, 0, width(), bar);
    m_clientArea->setGeometry(0, bar, width(), std::max(0, height() - bar));
}

void Form::updateMenuBar()
{
    const auto menus = m_menuBar->actions();
    const bool anyShown = std::any_of(menus.begin(), menus.end(),
                                      [](const QAction *menu) { return menu->isVisible(); });
    m_menuBar->setVisible(anyShown);
    layoutChildren();
}

} // namespace platform
