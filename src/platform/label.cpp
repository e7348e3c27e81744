#include "label.h"

#include <QMouseEvent>

namespace platform {

Label::Label(QWidget *parent)
    : QLabel(parent)
{
    // Opaque, so that a new caption repaints the label alone and not the frame behind it.
    setAutoFillBackground(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(true);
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
