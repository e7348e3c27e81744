#include "accessibility.h"

#include "announcer.h"
#include "readerwatch.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <utility>

namespace platform {

namespace {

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

// A caption as read: "&&" is an ampersand, any other "&" marks the access key.
QString withoutAccessKey(const QString &caption)
{
    QString text;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&') && ++i == caption.size())
            break;
        text += caption.at(i);
    }
    return text;
}

QMenu *menuOf(const QAction *action)
{
    const auto owners = action->associatedObjects();
    for (QObject *owner : owners)
        if (auto *menu = qobject_cast<QMenu *>(owner))
            return menu;
    return nullptr;
}

// A menu item with a check mark. Qt's own tells the reader whether it is
// checked, not that it can be, so a reader says nothing of one without the
// mark; and Qt's bridge has no word for "checkable", nor a check-menu-item
// role. A check box it has, which a reader reads with its state either way.
class CheckableItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    explicit CheckableItemAccessible(QAction *action)
        : m_action(action)
    { }

    bool isValid() const override { return m_action && menu(); }
    QObject *object() const override { return m_action; }
    QWindow *window() const override { return menu() ? menu()->windowHandle() : nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(menu());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    void setText(QAccessible::Text, const QString &) override { }
    QAccessible::Role role() const override { return QAccessible::CheckBox; }

    QString text(QAccessible::Text kind) const override
    {
        if (kind != QAccessible::Name || !m_action)
            return QString();
        return withoutAccessKey(m_action->text());
    }

    QRect rect() const override
    {
        const QMenu *owner = menu();
        if (!owner)
            return QRect();
        const QRect r = owner->actionGeometry(m_action);
        return QRect(owner->mapToGlobal(r.topLeft()), r.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        const QMenu *owner = menu();
        s.invisible = !owner || !owner->isVisible() || !m_action->isVisible();
        s.disabled = !m_action->isEnabled();
        s.focusable = true;
        s.focused = owner && owner->activeAction() == m_action;
        s.checkable = true;
        s.checked = m_action->isChecked();
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface
            ? static_cast<QAccessibleActionInterface *>(this)
            : nullptr;
    }

    QStringList actionNames() const override { return {pressAction(), toggleAction()}; }
    void doAction(const QString &name) override
    {
        if (m_action && m_action->isEnabled() && actionNames().contains(name))
            m_action->trigger();
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QMenu *menu() const { return m_action ? menuOf(m_action) : nullptr; }

    QPointer<QAction> m_action;
};

QAccessibleInterface *makeInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String("QAction")) {
        auto *action = static_cast<QAction *>(object);
        return action->isCheckable() && menuOf(action) ? new CheckableItemAccessible(action)
                                                       : nullptr;
    }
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
// the others; off the bus there is no connection to send on, and on it with
// no reader listening, the bus sends the signal nowhere.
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

// Hands an event on to whoever would have had it without this handler: a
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
    new ReaderWatch(qApp);
}

void announce(QWidget *window, const QString &text)
{
    auto *announcer = window->findChild<Announcer *>(QString(), Qt::FindDirectChildrenOnly);
    if (!announcer)
        announcer = new Announcer(window);
    announcer->announce(text);
}

} // namespace platform
