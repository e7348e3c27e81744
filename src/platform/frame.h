#pragma once

#include <QFrame>

namespace platform {

// An etched frame around a group of controls, without a title. A double-click
// on its own area (not on a control inside it) delivers DblClick.
class Frame : public QFrame
{
    Q_OBJECT

public:
    explicit Frame(QWidget *parent);

Q_SIGNALS:
    void dblClick();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

} // namespace platform
