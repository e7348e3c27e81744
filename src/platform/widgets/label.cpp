#include "label.h"

#include "contrast.h"
#include "frame.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>

namespace platform {

namespace {

Q_LOGGING_CATEGORY(lcGround, "glossamer.ground", QtWarningMsg)

// The desktop's colour for the role, in the colour group the control is drawn in.
QColor desktopColor(const QWidget *control, QPalette::ColorRole role)
{
    return QApplication::palette(control).color(control->palette().currentColorGroup(), role);
}

// A text colour the program set on a window colour it left to the desktop.
// Where it set both, as the About box does, they were chosen together.
bool ownTextOnDesktopWindow(const QWidget *control)
{
    const QPalette &palette = control->palette();
    return palette.color(control->foregroundRole())
        != desktopColor(control, control->foregroundRole())
        && palette.color(control->backgroundRole())
        == desktopColor(control, control->backgroundRole());
}

} // namespace

Label::Label(QWidget *parent)
    : QLabel(parent)
{
    // Opaque, so that a new caption repaints the label alone and not the frame behind it.
    setAutoFillBackground(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(true);
}

bool Label::needsDesignedGround() const
{
    return ownTextOnDesktopWindow(this)
        && platform::needsDesignedGround(palette().color(foregroundRole()),
                                         palette().color(backgroundRole()));
}

bool Label::onDesignedGround() const
{
    if (!ownTextOnDesktopWindow(this))
        return false;
    const auto *frame = qobject_cast<const Frame *>(parentWidget());
    return needsDesignedGround() || (frame && frame->onDesignedGround());
}

void Label::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() != QEvent::PaletteChange)
        return;
    // The frame's ground follows its labels'.
    if (qobject_cast<Frame *>(parentWidget()))
        parentWidget()->update();
    if (ownTextOnDesktopWindow(this)) {
        const QColor text = palette().color(foregroundRole());
        const QColor window = palette().color(backgroundRole());
        qCDebug(lcGround).nospace()
            << objectName() << ": text " << text.name() << " on the window's " << window.name()
            << " reads " << contrastRatio(text, window) << ":1; drawn on "
            << (onDesignedGround() ? designedGround() : window).name();
    }
}

void Label::paintEvent(QPaintEvent *event)
{
    if (onDesignedGround())
        QPainter(this).fillRect(rect(), designedGround());
    QLabel::paintEvent(event);
}

void Label::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void Label::mouseReleaseEvent(QMouseEvent *event)
{
    const bool wasPressed = m_pressed;
    m_pressed = false;
    event->accept();
    if (wasPressed && event->button() == Qt::LeftButton
        && rect().contains(event->position().toPoint()))
        Q_EMIT click();
}

void Label::mouseDoubleClickEvent(QMouseEvent *event)
{
    m_pressed = false;
    event->accept();
    if (event->button() == Qt::LeftButton)
        Q_EMIT dblClick();
}

} // namespace platform
