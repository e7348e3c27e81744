#include "scalewatch.h"

#include <QEvent>
#include <QWidget>
#include <utility>

namespace platform {

namespace {

bool mayChangeScale(const QEvent *event)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    // Qt 6.6 and later tell a change of the screen's own scale apart.
    if (event->type() == QEvent::DevicePixelRatioChange)
        return true;
#endif
    return event->type() == QEvent::ScreenChangeInternal;
}

} // namespace

ScaleWatch::ScaleWatch(QWidget *window)
    : QObject(window)
    , m_window(window)
    , m_ratio(window->devicePixelRatioF())
{
    window->installEventFilter(this);
}

bool ScaleWatch::eventFilter(QObject *, QEvent *event)
{
    if (mayChangeScale(event))
        check();
    return false;
}

// Qt tells some changes twice, and a move to a monitor of the same scale is
// none: only a ratio other than the one the window was laid out at counts.
void ScaleWatch::check()
{
    const qreal now = m_window->devicePixelRatioF();
    if (qFuzzyCompare(now, m_ratio))
        return;
    const qreal from = std::exchange(m_ratio, now);
    Q_EMIT changed(from, now);
}

} // namespace platform
