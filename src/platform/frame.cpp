/*
 * Draws a sunken box and signals left double-clicks; those of other buttons are accepted too, but
 * without a signal.
 */
#include "frame.h"

#include <QMouseEvent>

namespace platform {

Frame::Frame(QWidget *parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Sunken);
}

void Frame::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::LeftButton)
        Q_EMIT dblClick();
}

} // namespace platform
