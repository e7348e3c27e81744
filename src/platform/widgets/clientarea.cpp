/*
 * Turns a left double-click into dblClick() and accepts every double-click, so the parent gets
 * none.
 */
#include "clientarea.h"

#include <QMouseEvent>

namespace platform {

ClientArea::ClientArea(QWidget *parent)
    : QWidget(parent)
{ }

void ClientArea::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::LeftButton)
        Q_EMIT dblClick();
}

} // namespace platform
