#include "scalewatch.h"

#include "placementlog.h"
#include "x11resources.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScreen>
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
    // A window's scale may change before it is first shown, where Qt tells
    // it nothing (6.8).
    return event->type() == QEvent::ScreenChangeInternal || event->type() == QEvent::Show;
}

} // namespace

ScaleWatch::ScaleWatch(QWidget *window)
    : QObject(window)
    , m_window(window)
    , m_ratio(window->devicePixelRatioF())
    , m_dpi(window->screen()->logicalDotsPerInchY())
    , m_resourceDpi(x11::resourceDpi())
{
    window->installEventFilter(this);
    QCoreApplication::instance()->installNativeEventFilter(this);
    watchScreen();
}

// Qt tells a change of the logical dpi on the screen alone.
void ScaleWatch::watchScreen()
{
    connect(m_window->screen(), &QScreen::logicalDotsPerInchChanged, this, &ScaleWatch::check,
            Qt::UniqueConnection);
}

bool ScaleWatch::eventFilter(QObject *, QEvent *event)
{
    if (mayChangeScale(event)) {
        watchScreen();
        check();
    }
    return false;
}

bool ScaleWatch::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t" || !x11::isResourcesChange(message))
        return false;
    const auto dpi = x11::resourceDpi();
    if (dpi == std::exchange(m_resourceDpi, dpi))
        return false;
    qCDebug(lcPlacement).noquote()
        << placement::nameOf(m_window) << "the desktop's X resources now give Xft.dpi"
        << (dpi ? QString::number(*dpi) : QStringLiteral("none")) << "- Qt keeps the scale"
        << m_ratio;
    Q_EMIT changed(m_ratio, m_ratio);
    return false;
}

// Qt tells some changes twice, and a move to a monitor of the same scale is
// none: only a ratio or dpi other than the one the window was laid out at counts.
void ScaleWatch::check()
{
    const qreal now = m_window->devicePixelRatioF();
    const qreal dpi = m_window->screen()->logicalDotsPerInchY();
    if (qFuzzyCompare(now, m_ratio) && qFuzzyCompare(dpi, m_dpi))
        return;
    m_dpi = dpi;
    const qreal from = std::exchange(m_ratio, now);
    Q_EMIT changed(from, now);
}

} // namespace platform
