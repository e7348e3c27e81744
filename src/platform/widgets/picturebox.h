#pragma once

#include <QLabel>

namespace platform {

// A borderless picture that takes the keyboard focus. Like a label it has no
// keys of its own, so Enter and Escape pressed while it holds the focus reach
// no button. Setting a picture sizes the box to it; the top-left corner stays.
class PictureBox : public QLabel
{
    Q_OBJECT

public:
    explicit PictureBox(QWidget *parent);

    // A picture from the program's resources, e.g. ":/help/logo.png".
    void setPicture(const QString &resource);
};

} // namespace platform
