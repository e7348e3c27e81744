#pragma once

#include <QLabel>

namespace platform {

// A label that answers the mouse: Click when the left button is pressed and
// released over it, DblClick on a double-click. As on other desktops, the
// second click of a double-click delivers DblClick and no second Click.
// It takes every mouse event it gets, so a click on a label never reaches the
// window behind it.
// A text colour the program set was chosen for a light window: on a desktop
// whose window colour it cannot be read on, the label draws its text on the
// grey it was designed on (see contrast.h), and so does a frame around it.
class Label : public QLabel
{
    Q_OBJECT

public:
    explicit Label(QWidget *parent);

    // Its own text colour would read under readableContrast on the desktop's
    // window colour, and better on the designed grey.
    bool needsDesignedGround() const;
    // Whether it is drawn on the designed grey: where it needs it, or where
    // its frame is and its text colour is the program's.
    bool onDesignedGround() const;

Q_SIGNALS:
    void click();
    void dblClick();

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    bool m_pressed = false;
};

} // namespace platform
