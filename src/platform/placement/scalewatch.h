#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <optional>

class QWidget;

namespace platform {

// Tells when the scale a top-level window is drawn at, its device pixel
// ratio or its screen's logical dpi, is no longer the one it was laid out at:
// the window went to a monitor of another scale, or the desktop changed the
// scale of the one it is on (a settings daemon's XSETTINGS Xft/DPI, which Qt
// follows while the program runs: 6.6 and later with an event to the window,
// 6.4 with the screen's logical dpi told alone). Qt then keeps the native
// window as many device pixels large as it was, which at a larger scale cuts
// the window off and at a smaller one leaves it too large. The logical dpi
// changes where Qt rounds the ratio (QT_SCALE_FACTOR_ROUNDING_POLICY) and
// gives the rest to the fonts: a twip is then another number of pixels.
//
// It tells too when the desktop's X resources name another scale (Plasma's
// session does when the user changes the scale): Qt reads them only at start
// and keeps the window's scale, while the manager resizes the window for the
// new one. `from` and `to` are then the same: the window is to be laid out
// again at the scale it has, whole.
class ScaleWatch : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    explicit ScaleWatch(QWidget *window);

Q_SIGNALS:
    void changed(qreal from, qreal to);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    void check();
    void watchScreen();

    QWidget *m_window;
    qreal m_ratio;
    qreal m_dpi;
    std::optional<int> m_resourceDpi;
};

} // namespace platform
