#pragma once

#include <QLabel>

namespace platform {

// A label that answers the mouse: Click when the left button is pressed and
// released over it, DblClick on a double-click. As on other desktops, the
// second click of a double-click delivers DblClick and no second Click.
// It takes every mouse event it gets, so a click on a label never reaches the
// window behind it.
class Label : public QLabel
{
    Q_OBJECT

public:
    explicit Label(QWidget *parent);

Q_SIGNALS:
    void click();
    void dblClick();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    bool m_pressed = false;
};

} // namespace platform
