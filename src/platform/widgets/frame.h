#pragma once

#include <QFrame>

namespace platform {

// An etched frame around a group of controls, without a title. A double-click
// on its own area (not on a control inside it) delivers DblClick.
// Where one of its labels is drawn on the designed grey, the whole frame is,
// so the group reads as one panel rather than patches on a dark window.
class Frame : public QFrame
{
    Q_OBJECT

public:
    explicit Frame(QWidget *parent);

    bool onDesignedGround() const;

Q_SIGNALS:
    void dblClick();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

} // namespace platform
