/*
 * Loads a picture into a focusable label and resizes the label to it: 200 device pixels at ratio 2
 * make it 100 wide.
 */
#include "picturebox.h"

#include <QPixmap>

namespace platform {

PictureBox::PictureBox(QWidget *parent)
    : QLabel(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void PictureBox::setPicture(const QString &resource)
{
    const QPixmap picture(resource);
    setPixmap(picture);
    resize(picture.deviceIndependentSize().toSize());
}

} // namespace platform
