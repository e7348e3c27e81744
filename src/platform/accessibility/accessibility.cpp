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
#include <QMenuBar>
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

    // Named by its title as the program sets it. Qt 6.9 and later ask the
    // window system for the title it shows instead: a window not shown yet,
    // or shown offscreen, has none there, and on X11 each question is a
    // round trip to the server.
    QString text(QAccessible::Text kind) const override
    {
        if (kind != QAccessible::Name || !widget()->accessibleName().isEmpty())
            return QAccessibleWidget::text(kind);
        QString title = widget()->windowTitle();
        return title.replace(QLatin1String("[*]"),
                             widget()->isWindowModified() ? QStringLiteral("*") : QString());
    }

    // An active window with no control holding the focus takes the keys
    // itself: the focus is the window's.
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (widget()->isActiveWindow() && !QApplication::focusWidget())
            s.focused = true;
        return s;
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

// The menu an item is in, or the menu bar.
QWidget *ownerOf(const QAction *action)
{
    const auto owners = action->associatedObjects();
    for (QObject *owner : owners)
        if (qobject_cast<QMenu *>(owner) || qobject_cast<QMenuBar *>(owner))
            return static_cast<QWidget *>(owner);
    return nullptr;
}

// A menu item. Qt's own tells the reader whether an item is checked, not
// that it can be, so a reader says nothing of one without the mark; and
// Qt's bridge has no word for "checkable", nor a check-menu-item role. A
// check box it has, which a reader reads with its state either way.
class MenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    explicit MenuItemAccessible(QAction *action)
        : m_action(action)
    { }

    bool isValid() const override { return m_action && owner(); }
    QObject *object() const override { return m_action; }
    QWindow *window() const override
    {
        return owner() ? owner()->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(owner());
    }
    QAccessibleInterface *child(int index) const override
    {
        return index == 0 && submenu() ? QAccessible::queryAccessibleInterface(submenu()) : nullptr;
    }
    int childCount() const override { return submenu() ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && submenu() && child->object() == submenu() ? 0 : -1;
    }
    void setText(QAccessible::Text, const QString &) override { }

    QAccessible::Role role() const override
    {
        if (m_action && m_action->isSeparator())
            return QAccessible::Separator;
        return m_action && m_action->isCheckable() ? QAccessible::CheckBox : QAccessible::MenuItem;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (!m_action)
            return QString();
        if (kind == QAccessible::Name)
            return withoutAccessKey(m_action->text());
        if (kind == QAccessible::Accelerator)
            return m_action->shortcut().toString(QKeySequence::NativeText);
        return QString();
    }

    QRect rect() const override
    {
        QWidget *widget = owner();
        if (!widget)
            return QRect();
        QRect r;
        if (auto *menu = qobject_cast<QMenu *>(widget))
            r = menu->actionGeometry(m_action);
        else if (auto *bar = qobject_cast<QMenuBar *>(widget))
            r = bar->actionGeometry(m_action);
        return QRect(widget->mapToGlobal(r.topLeft()), r.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        QWidget *widget = owner();
        s.invisible = !widget || !widget->isVisible() || !m_action->isVisible();
        s.disabled = m_action->isSeparator() || !m_action->isEnabled();
        s.focusable = !m_action->isSeparator();
        s.focused = activeAction() == m_action;
        s.checkable = m_action->isCheckable();
        s.checked = m_action->isChecked();
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface
            ? static_cast<QAccessibleActionInterface *>(this)
            : nullptr;
    }

    QStringList actionNames() const override
    {
        if (!m_action || m_action->isSeparator())
            return {};
        if (submenu())
            return {showMenuAction()};
        if (m_action->isCheckable())
            return {pressAction(), toggleAction()};
        return {pressAction()};
    }
    void doAction(const QString &name) override
    {
        if (!m_action || !m_action->isEnabled() || !actionNames().contains(name))
            return;
        if (name != showMenuAction())
            m_action->trigger();
        else if (auto *menu = qobject_cast<QMenu *>(owner()))
            menu->setActiveAction(m_action);
        else if (auto *bar = qobject_cast<QMenuBar *>(owner()))
            bar->setActiveAction(m_action);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QWidget *owner() const { return m_action ? ownerOf(m_action) : nullptr; }
    QMenu *submenu() const { return m_action ? m_action->menu() : nullptr; }
    QAction *activeAction() const
    {
        if (auto *menu = qobject_cast<QMenu *>(owner()))
            return menu->activeAction();
        if (auto *bar = qobject_cast<QMenuBar *>(owner()))
            return bar->activeAction();
        return nullptr;
    }

    QPointer<QAction> m_action;
};

// A menu whose items are the program's own. A reader finds an item's place
// by asking the menu for it, and Qt's menu knows only items that say they
// are menu items or separators: a check box it would not find, and a reader
// takes an item with no place for one that is gone, and stops reading it.
class MenuAccessible : public QAccessibleWidget
{
public:
    explicit MenuAccessible(QMenu *menu)
        : QAccessibleWidget(menu, QAccessible::PopupMenu)
    { }

    int childCount() const override { return int(menu()->actions().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const auto items = menu()->actions();
        return index >= 0 && index < items.size()
            ? QAccessible::queryAccessibleInterface(items.at(index))
            : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        auto *action = child ? qobject_cast<QAction *>(child->object()) : nullptr;
        return action ? int(menu()->actions().indexOf(action)) : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        QAction *action = menu()->actionAt(menu()->mapFromGlobal(QPoint(x, y)));
        return action && !action->isSeparator() ? QAccessible::queryAccessibleInterface(action)
                                                : nullptr;
    }
    QString text(QAccessible::Text kind) const override
    {
        const QString text = QAccessibleWidget::text(kind);
        return text.isEmpty() && kind == QAccessible::Name ? menu()->windowTitle() : text;
    }
    // Its title's item in the menu bar, where a reader came from.
    QAccessibleInterface *parent() const override
    {
        QAction *title = menu()->menuAction();
        QWidget *owner = title ? ownerOf(title) : nullptr;
        return owner ? QAccessible::queryAccessibleInterface(title) : QAccessibleWidget::parent();
    }

private:
    QMenu *menu() const { return static_cast<QMenu *>(widget()); }
};

QAccessibleInterface *makeInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String("QAction"))
        return ownerOf(static_cast<QAction *>(object))
            ? new MenuItemAccessible(static_cast<QAction *>(object))
            : nullptr;
    if (className == QLatin1String("QMenu"))
        return new MenuAccessible(static_cast<QMenu *>(object));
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
    const QDBusConnection bus = accessibilityBus();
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

// A menu that closes gives the focus back to the control that had it, and
// the command chosen may hide that control at once (Reduced size hides the
// Exit button): told at once, a reader would name a control the user never
// sees again. So a focus given back as a menu closes is told once that
// event-loop turn is over, and only if the control still has it. If the
// command hid it and left no control with the focus, the window has it, and
// the reader is told so: else it stays on the closed menu's item, in braille
// and in what it says of where the user is.
bool menuClosing = false;
// The focus given back last while the menu closed: told once, after.
QPointer<QWidget> focusHeld;

void tellFocusAfterMenu()
{
    QWidget *focus = std::exchange(focusHeld, nullptr);
    if (!focus)
        return;
    if (!focus->isVisible() || QApplication::focusWidget() != focus) {
        if (QApplication::focusWidget() || !focus->window()->isActiveWindow())
            return;
        focus = focus->window();
    }
    QAccessibleEvent event(focus, QAccessible::Focus);
    deliver(&event);
}

bool holdFocus(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::PopupMenuEnd && !std::exchange(menuClosing, true))
        QMetaObject::invokeMethod(
            qApp, [] { menuClosing = false; }, Qt::QueuedConnection);
    if (!menuClosing || event->type() != QAccessible::Focus || event->child() >= 0)
        return false;
    auto *control = qobject_cast<QWidget *>(event->object());
    if (!control || qobject_cast<QMenu *>(control) || qobject_cast<QMenuBar *>(control))
        return false;
    if (!focusHeld)
        QMetaObject::invokeMethod(qApp, &tellFocusAfterMenu, Qt::QueuedConnection);
    focusHeld = control;
    return true;
}

void filterEvent(QAccessibleEvent *event)
{
    if (holdFocus(event))
        return;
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
