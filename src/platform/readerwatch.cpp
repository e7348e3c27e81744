#include "readerwatch.h"

#include "announcer.h"

#include <QApplication>
#include <QDBusConnection>
#include <QTimer>
#include <QWidget>
#include <utility>

namespace platform {

ReaderWatch::ReaderWatch(QObject *parent)
    : QObject(parent)
{
    QAccessible::installActivationObserver(this);
}

ReaderWatch::~ReaderWatch()
{
    QAccessible::removeActivationObserver(this);
}

void ReaderWatch::accessibilityActiveChanged(bool active)
{
    // Qt tells this before its bridge is on the bus; listen once it is. Qt
    // joins the bus in its own time, which can be after the window has shown.
    if (!active)
        return;
    m_activatedUnheard = QApplication::activeWindow() != nullptr;
    QTimer::singleShot(0, this, &ReaderWatch::listen);
}

// The registry tells every program on the bus which events a reader listens
// for; Qt's bridge learns it from the same signal, and sends only those.
void ReaderWatch::listen()
{
    QDBusConnection(QStringLiteral("a11y"))
        .connect(QString(), QStringLiteral("/org/a11y/atspi/registry"),
                 QStringLiteral("org.a11y.atspi.Registry"),
                 QStringLiteral("EventListenerRegistered"), this,
                 SLOT(listenerRegistered(QString, QString)));
    if (std::exchange(m_activatedUnheard, false))
        retell();
}

void ReaderWatch::listenerRegistered(const QString &bus, const QString &event)
{
    // A notification is read as it becomes showing. A reader registers its
    // events one by one as it starts: each reader is told once.
    QString name = event.toLower();
    name.remove(QLatin1Char('-'));
    if (!name.startsWith(QLatin1String("object:statechanged")) || m_told.contains(bus))
        return;
    m_told.insert(bus);
    // After Qt's bridge has heard of the new listener too.
    QTimer::singleShot(0, this, &ReaderWatch::retell);
}

// The window's activation first, for a reader that began after the program
// joined the bus and so has not heard of the window (one that has takes the
// active window for the one it knows), then the news.
void ReaderWatch::retell()
{
    QWidget *window = QApplication::activeWindow();
    if (!window)
        return;
    QAccessible::State activation;
    activation.active = true;
    QAccessibleStateChangeEvent event(window, activation);
    QAccessible::updateAccessibility(&event);
    if (auto *announcer = window->findChild<Announcer *>(QString(), Qt::FindDirectChildrenOnly))
        announcer->retell();
}

} // namespace platform
