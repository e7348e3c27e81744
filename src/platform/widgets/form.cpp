#include "form.h"

#include "clientarea.h"
#include "controls.h"
#include "platform/accessibility/accessibility.h"
#include "platform/placement/windowplacement.h"
#include "screen.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMenuBar>
#include <QResizeEvent>
#include <cmath>
#include <utility>

namespace platform {

namespace {

// Why a window is larger than the size a command set, for a user to report.
Q_LOGGING_CATEGORY(lcGeometry, "glossamer.geometry", QtWarningMsg)

} // namespace

double Form::Remembered::read(int currentPixels) const
{
    return currentPixels == pixels ? twips : toTwips(currentPixels);
}

Form::Form(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_clientArea(new ClientArea(this))
    , m_placement(new WindowPlacement(
          this, [this](QSize outer) { return rememberPlaceFor(outer); },
          [this] { return layOutAtThisScale(); }))
{
    setUpAccessibility();
    connect(m_clientArea, &ClientArea::dblClick, this, &Form::dblClick);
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
    m_clientTwips = QSize(width, height);
    m_width.pixels.reset();
    m_height.pixels.reset();
    const int w = toPixels(width);
    askSize(QSize(w, toPixels(height) + menuBarHeight(w)));
}

float Form::outerLeft() const
{
    return float(
        m_left.read(geometry().x() - frameMargins().left() - WindowPlacement::screen().x()));
}

float Form::outerTop() const
{
    return float(m_top.read(geometry().y() - frameMargins().top() - WindowPlacement::screen().y()));
}

int Form::outerWidth() const
{
    const QMargins m = frameMargins();
    return int(std::lround(m_width.read(clientSizeSet().width() + m.left() + m.right())));
}

int Form::outerHeight() const
{
    const QMargins m = frameMargins();
    return int(std::lround(m_height.read(clientSizeSet().height() + m.top() + m.bottom())));
}

void Form::setOuterLeft(float left)
{
    m_centred = false;
    leaveMaximised();
    const int x = toPixels(left);
    QRect g = geometry();
    g.moveLeft(WindowPlacement::screen().x() + x + frameMargins().left());
    setGeometry(g);
    m_left = {left, x};
}

void Form::setOuterTop(float top)
{
    m_centred = false;
    leaveMaximised();
    const int y = toPixels(top);
    QRect g = geometry();
    g.moveTop(WindowPlacement::screen().y() + y + frameMargins().top());
    setGeometry(g);
    m_top = {top, y};
}

void Form::setOuterWidth(int width)
{
    m_centred = false;
    leaveMaximised();
    const QMargins m = frameMargins();
    const int w = toPixels(width);
    setClientSizeSoon(QSize(std::max(1, w - m.left() - m.right()), clientSizeSet().height()));
    m_width = {double(width), w};
}

void Form::setOuterHeight(int height)
{
    m_centred = false;
    leaveMaximised();
    const QMargins m = frameMargins();
    const int h = toPixels(height);
    setClientSizeSoon(QSize(clientSizeSet().width(), std::max(1, h - m.top() - m.bottom())));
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
    return placement::centred(screenHeight(), outerHeight());
}

float Form::centredLeft() const
{
    return placement::centred(screenWidth(), outerWidth());
}

void Form::createWindow()
{
    m_placement->askFrame();
}

void Form::load()
{
    // The frame must be known before Load places the window by its outer size.
    m_placement->awaitFrame();
    Form_Load();
}

QMargins Form::frameMargins() const
{
    return m_placement->frame();
}

std::optional<Form::Place> Form::placeFor(const QSize &outer) const
{
    if (!m_left.pixels || !m_top.pixels)
        return std::nullopt;
    if (!m_centred)
        return Place {float(m_left.twips), float(m_top.twips)};
    // Centred by the outer size the server has: the one Qt last heard may be
    // a manager's stale notice.
    const auto width = int(std::lround(m_width.read(outer.width())));
    const auto height = int(std::lround(m_height.read(outer.height())));
    return Place {placement::centred(screenWidth(), width),
                  placement::centred(screenHeight(), height)};
}

std::optional<QPoint> Form::rememberPlaceFor(const QSize &outer)
{
    const auto place = placeFor(outer);
    if (!place)
        return std::nullopt;
    m_left = {place->left, toPixels(place->left)};
    m_top = {place->top, toPixels(place->top)};
    return WindowPlacement::screen().topLeft() + QPoint(*m_left.pixels, *m_top.pixels);
}

// A size that makes the window larger is asked for at once. One that makes it
// smaller waits until the command has laid its controls out, and goes out
// with the room they take: shrunk below that room and grown back, the window
// would send the manager two requests that undo each other, which a busy
// manager can take seconds over.
void Form::setClientSizeSoon(const QSize &size)
{
    if (size.width() >= width() && size.height() >= height()) {
        m_sizeToSet.reset();
        askSize(size);
    } else {
        m_sizeToSet = size;
    }
    QMetaObject::invokeMethod(this, &Form::keepLayoutInside, Qt::QueuedConnection);
}

QSize Form::clientSizeSet() const
{
    return m_sizeToSet.value_or(size());
}

// A size is designed for a frame and a menu bar of some height, and the ones
// a window is given can take more: a tall title bar (mutter's and Breeze's
// are 37 px), a menu bar in a large desktop font. So once the command that set
// a size has laid its controls out, the window grows, right and below, just
// enough that its client area holds every control it shows, borders included,
// below the menu bar as it is now; where they fit, the size set stays.
// A frame taken from a frame window that may show nothing over part of itself
// (weston's shadow, of 32 px) can be far wider than the frame the user sees,
// and the size set then says little: there the client area keeps as much
// margin right and below the controls as they have left and above, as the
// designed layout does.
void Form::keepLayoutInside()
{
    const QSize set = clientSizeSet();
    m_sizeToSet.reset();
    const QSize wanted = holdingControls(set);
    if (wanted != size())
        askSize(wanted);
}

QSize Form::holdingControls(const QSize &set) const
{
    const QRect used = m_clientArea->childrenRect();
    if (used.isEmpty())
        return set;
    const QPoint margin = m_placement->frameGuessed() ? used.topLeft() : QPoint();
    const QPoint end = used.bottomRight() + QPoint(1, 1) + margin;
    const QSize wanted = set.expandedTo(QSize(end.x(), menuBarHeight(set.width()) + end.y()));
    if (wanted != set)
        qCInfo(lcGeometry) << objectName() << "grows from" << set << "to" << wanted
                           << "for controls ending at" << end << "below a menu bar of"
                           << menuBarHeight(set.width()) << "px, in a frame of" << frameMargins();
    return wanted;
}

// The sizes last set, in twips, as they come out in the frame and the menu bar
// the window has at its scale now: what a start at this scale would have given
// them, grown as a command grows them to hold the controls.
QSize Form::layOutAtThisScale()
{
    placeAgain(m_clientArea);
    const QMargins m = frameMargins();
    const int w = m_width.pixels ? toPixels(m_width.twips) - m.left() - m.right()
                                 : toPixels(m_clientTwips.width());
    const int h = m_height.pixels ? toPixels(m_height.twips) - m.top() - m.bottom()
                                  : toPixels(m_clientTwips.height()) + menuBarHeight(w);
    return holdingControls(QSize(std::max(1, w), std::max(1, h)));
}

// A maximised window takes a place or size only once it is back to its normal
// state; it keeps the outer rectangle it had, inside its normal frame.
void Form::leaveMaximised()
{
    if (!placement::fillsScreen(windowState()))
        return;
    const QRect outer = geometry().marginsAdded(frameMargins());
    setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    m_placement->askingSize();
    setGeometry(outer.marginsRemoved(frameMargins()));
}

// Every size the program sets goes through here, or marks its request as
// this does (leaveMaximised).
void Form::askSize(const QSize &size)
{
    m_placement->askingSize();
    resize(size);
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
        m_placement->sizeAsked(event->size());
    QWidget::resizeEvent(event);
    layoutChildren();
}

bool Form::nativeEvent(const QByteArray &eventType, void *message, qintptr *result)
{
    if (eventType == "xcb_generic_event_t")
        m_placement->nativeEvent(message);
    return QWidget::nativeEvent(eventType, message, result);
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
