#include "accessibility.h"

#include "announcer.h"

#include <QAccessibleWidget>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QWidget>
#include <utility>

namespace platform {

namespace {

const char *const quietProperty = "glossamerQuiet";

// A top-level widget is a "client" to Qt; to a screen reader a window is a
// frame, or a dialog when it belongs to another window, and the reader's
// commands that read the title look for one of these.
class WindowAccessible : public QAccessibleWidget
{
public:
    explicit WindowAccessible(QWidget *window)
        : QAccessibleWidget(window, QAccessible::Window)
    { }

    QAccessible::Role role() const override
    {
        return widget()->windowType() == Qt::Dialog ? QAccessible::Dialog : QAccessible::Window;
    }
};

QAccessibleInterface *makeInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String("platform::Form"))
        return new WindowAccessible(static_cast<QWidget *>(object));
    if (className == QLatin1String("platform::Announcer"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    return nullptr;
}

// An object on the accessibility bus, as AT-SPI's events name it.
struct ObjectReference
{
    QString service;
    QDBusObjectPath path;
};

QDBusArgument &operator<<(QDBusArgument &argument, const ObjectReference &reference)
{
    argument.beginStructure();
    argument << reference.service << reference.path;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, ObjectReference &reference)
{
    argument.beginStructure();
    argument >> reference.service >> reference.path;
    argument.endStructure();
    return argument;
}

} // namespace

} // namespace platform

Q_DECLARE_METATYPE(platform::ObjectReference)

namespace platform {

namespace {

// Qt's bridge to the accessibility bus tells a reader that a control became
// showing or not, never that it became visible or not. A reader that keeps
// the states it has read (Orca does) then goes on taking a control that was
// once hidden for an invisible one, and skips it. So the visible state is
// sent here, on the bridge's own connection, in the form the bridge sends
// the others; with no reader listening there is no connection to send on.
void sendVisibleState(QAccessibleInterface *face, bool visible)
{
    const QDBusConnection bus(QStringLiteral("a11y"));
    if (!face || !bus.isConnected())
        return;
    const QString path
        = QStringLiteral("/org/a11y/atspi/accessible/%1").arg(QAccessible::uniqueId(face));
    const auto reference = [&](const QString &objectPath) {
        return ObjectReference {bus.baseService(), QDBusObjectPath(objectPath)};
    };
    QDBusMessage signal = QDBusMessage::createSignal(
        path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"));
    signal << QStringLiteral("visible") << int(visible) << 0
           << QVariant::fromValue(QDBusVariant(QVariant::fromValue(reference(path))))
           << QVariant::fromValue(reference(QStringLiteral("/org/a11y/atspi/accessible/root")));
    bus.send(signal);
}

void filterEvent(QAccessibleEvent *event);

QAccessible::UpdateHandler nextHandler = nullptr;

// Hands an event on to whoever would have had it without the filter: a
// handler installed before it, or else Qt's bridge.
void deliver(QAccessibleEvent *event)
{
    if (nextHandler) {
        nextHandler(event);
        return;
    }
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&filterEvent);
}

void reportVisibility(QWidget *control, bool visible)
{
    QAccessible::State changed;
    changed.invisible = true;
    QAccessibleStateChangeEvent event(control, changed);
    deliver(&event);
    sendVisibleState(QAccessible::queryAccessibleInterface(control), visible);
}

void filterEvent(QAccessibleEvent *event)
{
    QObject *object = event->object();
    const auto type = event->type();
    if (type == QAccessible::NameChanged && object && object->property(quietProperty).toBool())
        return;
    deliver(event);
    if ((type == QAccessible::ObjectShow || type == QAccessible::ObjectHide) && object
        && object->isWidgetType())
        reportVisibility(static_cast<QWidget *>(object), type == QAccessible::ObjectShow);
}

} // namespace

void setUpAccessibility()
{
    static bool done = false;
    if (std::exchange(done, true))
        return;
    qDBusRegisterMetaType<ObjectReference>();
    QAccessible::installFactory(&makeInterface);
    nextHandler = QAccessible::installUpdateHandler(&filterEvent);
}

void setQuiet(QWidget *control)
{
    control->setProperty(quietProperty, true);
}

void announce(QWidget *window, const QString &text)
{
    auto *announcer = window->findChild<Announcer *>(QString(), Qt::FindDirectChildrenOnly);
    if (!announcer)
        announcer = new Announcer(window);
    announcer->announce(text);
}

} // namespace platform
