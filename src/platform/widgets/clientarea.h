#pragma once

#include <QWidget>

namespace platform {

// The part of a window below its menu bar that holds the controls. A
// double-click on its bare background, outside every control, delivers DblClick.
class ClientArea : public QWidget
{
    Q_OBJECT

public:
    explicit ClientArea(QWidget *parent);

Q_SIGNALS:
    void dblClick();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

} // namespace platform
