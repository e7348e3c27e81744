/*
 * A sunken box that fills itself with the designed grey while a direct child label needs it.
 */
#include "frame.h"

#include "contrast.h"
#include "label.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace platform {

Frame::Frame(QWidget *parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Sunken);
}

bool Frame::onDesignedGround() const
{
    const QList<Label *> labels = findChildren<Label *>(Qt::FindDirectChildrenOnly);
    // Label::onDesignedGround() would ask this frame again, without end.
    return std::any_of(labels.begin(), labels.end(),
                       [](const Label *label) { return label->needsDesignedGround(); });
}

void Frame::paintEvent(QPaintEvent *event)
{
    // The temporary painter is gone after this statement, before QFrame paints the border over the
    // fill.
    if (onDesignedGround())
        QPainter(this).fillRect(rect(), designedGround());
    QFrame::paintEvent(event);
}

void Frame::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::LeftButton)
        Q_EMIT dblClick();
}

} // namespace platform
