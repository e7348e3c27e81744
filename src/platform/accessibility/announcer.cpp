#include "announcer.h"

#include "accessibilitylog.h"

#include <QEvent>
#include <QLabel>
#include <QTimer>

namespace platform {

Announcer::Announcer(QWidget *window)
    : QWidget(window)
    , m_text(new QLabel(this))
{
    setObjectName(QStringLiteral("announcer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setGeometry(0, 0, 0, 0);
    hide();
    window->installEventFilter(this);
}

void Announcer::announce(const QString &text)
{
    m_text->setText(text);
    m_due = true;
    qCDebug(lcAccessibility) << "announcing" << text
                             << (window()->isActiveWindow() ? "now" : "once the window is active");
    // After whatever the same turn still tells the reader (a focus given back
    // as the menu that chose New Word closed), which would cut the word short.
    if (window()->isActiveWindow())
        QMetaObject::invokeMethod(this, &Announcer::present, Qt::QueuedConnection);
}

void Announcer::retell()
{
    if (m_text->text().isEmpty())
        return;
    m_due = true;
    qCDebug(lcAccessibility) << "telling again" << m_text->text()
                             << (window()->isActiveWindow() ? "now" : "once the window is active");
    if (window()->isActiveWindow())
        present();
}

bool Announcer::eventFilter(QObject *, QEvent *event)
{
    // After the activation has reached the reader, which presents the window first.
    if (event->type() == QEvent::WindowActivate && m_due)
        QTimer::singleShot(0, this, &Announcer::present);
    return false;
}

void Announcer::present()
{
    if (!m_due)
        return;
    m_due = false;
    hide();
    show();
}

} // namespace platform
