#include "bridgehandle.h"

#include "accessibilitylog.h"
#include "readerwatch.h"
#include "rootparent.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusVirtualObject>
#include <QList>
#include <QMutex>
#include <thread>
#include <utility>

// Qt's hooks for tools that follow every object made (its own debugging
// tools use them): an array of entries, the first telling how many follow.
extern quintptr qtHookData[];

namespace platform {

namespace {

enum HookIndex { HookDataSize = 1, AddQObject = 3, RemoveQObject = 4 };
using ObjectHook = void (*)(QObject *);

// The objects made on this thread while the bridge is made, less those gone
// since, on whichever thread (Qt's D-Bus thread ends some of them).
QList<QObject *> *madeHere = nullptr;
QMutex madeLock;
std::thread::id bridgeThread;
ObjectHook earlierAdd = nullptr;
ObjectHook earlierRemove = nullptr;

void noteMade(QObject *object)
{
    if (std::this_thread::get_id() == bridgeThread) {
        const QMutexLocker locked(&madeLock);
        madeHere->append(object);
    }
    if (earlierAdd)
        earlierAdd(object);
}

void noteGone(QObject *object)
{
    {
        const QMutexLocker locked(&madeLock);
        if (madeHere)
            madeHere->removeAll(object);
    }
    if (earlierRemove)
        earlierRemove(object);
}

bool isClass(const QObject *object, const char *name)
{
    return qstrcmp(object->metaObject()->className(), name) == 0;
}

const QString registryService = QStringLiteral("org.a11y.atspi.Registry");
const QString registryPath = QStringLiteral("/org/a11y/atspi/registry");
const QString rootPath = QStringLiteral("/org/a11y/atspi/accessible/root");

// The desktop the registry's Embed answered with, as the application's parent.
void takeDesktop(RootParent &rootParent, const QDBusMessage &reply)
{
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != QLatin1String("(so)")) {
        qCInfo(lcAccessibility).noquote()
            << "the registry did not embed the program:" << reply.errorMessage()
            << "- its application's parent is left as Qt gives it";
        return;
    }
    QString service;
    QDBusObjectPath path;
    const auto desktop = qvariant_cast<QDBusArgument>(reply.arguments().constFirst());
    desktop.beginStructure();
    desktop >> service >> path;
    desktop.endStructure();
    rootParent.setDesktop(service, path);
    qCDebug(lcAccessibility).noquote()
        << "embedded in the desktop of" << service << "- the application's parent from now on";
}

} // namespace

BridgeHandle BridgeHandle::capture(const BridgeInternals &internals)
{
    BridgeHandle handle;
    handle.m_answerParent = internals.parentIsFirstDesktop;
    if (!internals.known || qtHookData[HookDataSize] <= RemoveQObject) {
        QAccessible::isActive();
        return handle;
    }
    QList<QObject *> made;
    madeHere = &made;
    bridgeThread = std::this_thread::get_id();
    earlierAdd = reinterpret_cast<ObjectHook>(qtHookData[AddQObject]);
    earlierRemove = reinterpret_cast<ObjectHook>(qtHookData[RemoveQObject]);
    qtHookData[AddQObject] = reinterpret_cast<quintptr>(&noteMade);
    qtHookData[RemoveQObject] = reinterpret_cast<quintptr>(&noteGone);
    QAccessible::isActive();
    qtHookData[AddQObject] = reinterpret_cast<quintptr>(earlierAdd);
    // Looked through before the removal hook goes: Qt's D-Bus thread ends
    // some of the objects made here, and one it ends meanwhile waits in
    // noteGone, its memory still there, until the list has been read.
    const QMutexLocker locked(&madeLock);
    for (QObject *object : std::as_const(made)) {
        if (isClass(object, internals.connectionClass.constData()))
            handle.m_connection = object;
        else if (isClass(object, "QSpiAccessibleBridge"))
            handle.m_bridge = object;
    }
    qtHookData[RemoveQObject] = reinterpret_cast<quintptr>(earlierRemove);
    madeHere = nullptr;
    return handle;
}

BridgeHandle::Joined BridgeHandle::join(const QString &address) const
{
    if (!reachable())
        return Joined::Not;
    const bool onBusBefore = adaptor() != nullptr;
    // The name is the bridge's; while it names the bus that went, asking for
    // a connection by that name gives the old one back.
    QDBusConnection::disconnectFromBus(accessibilityBus().name());
    if (!QMetaObject::invokeMethod(m_connection, "connectA11yBus", Qt::DirectConnection,
                                   Q_ARG(QString, address))
        || !accessibilityBus().isConnected())
        return Joined::Not;
    if (onBusBefore) {
        registerAgain();
        return Joined::Again;
    }
    // The first time, the bridge goes on the bus by itself.
    QMetaObject::invokeMethod(m_bridge, "enabledChanged", Qt::DirectConnection, Q_ARG(bool, true));
    return Joined::First;
}

// Qt's adaptor for the accessible objects, once the bridge has been on a bus.
QDBusVirtualObject *BridgeHandle::adaptor() const
{
    return m_bridge->findChild<QDBusVirtualObject *>(QString(), Qt::FindDirectChildrenOnly);
}

// What goes on the bus for the accessible objects: Qt's adaptor, or where
// the bridge would give the first bus's desktop as the application's parent,
// the adaptor seen through a RootParent that does not know the new desktop
// yet.
QDBusVirtualObject *BridgeHandle::objectsOnBus() const
{
    QDBusVirtualObject *objects = adaptor();
    if (!m_answerParent)
        return objects;
    auto *rootParent = objects->findChild<RootParent *>(QString(), Qt::FindDirectChildrenOnly);
    if (!rootParent)
        rootParent = new RootParent(objects);
    rootParent->setDesktop(QString(), QDBusObjectPath());
    return rootParent;
}

// What the bridge does when it first goes on a bus, again on the new one:
// its objects and the cache of them at their paths, the registry's news of
// readers' listeners, then the program embedded in the desktop, after which
// the bridge reads which events the readers already there listen for, and
// the desktop the registry answered is the application's parent.
void BridgeHandle::registerAgain() const
{
    QDBusConnection bus = accessibilityBus();
    QDBusVirtualObject *const qtAdaptor = adaptor();
    QDBusVirtualObject *objects = objectsOnBus();
    bus.registerVirtualObject(QStringLiteral("/org/a11y/atspi/accessible"), objects,
                              QDBusConnection::SubPath);
    bus.registerObject(QStringLiteral("/org/a11y/atspi/registry/deviceeventcontroller"), m_bridge,
                       QDBusConnection::ExportAdaptors);
    const auto children = m_bridge->children();
    for (QObject *child : children)
        if (isClass(child, "QSpiDBusCache"))
            bus.registerObject(QStringLiteral("/org/a11y/atspi/cache"), child,
                               QDBusConnection::ExportAdaptors);
    const std::pair<const char *, const char *> listeners[]
        = {{"EventListenerRegistered", SLOT(eventListenerRegistered(QString, QString))},
           {"EventListenerDeregistered", SLOT(eventListenerDeregistered(QString, QString))}};
    for (const auto &[signal, slot] : listeners)
        bus.connect(registryService, registryPath, registryService, QLatin1String(signal),
                    qtAdaptor, slot);

    QDBusMessage embed = QDBusMessage::createMethodCall(registryService, rootPath,
                                                        QStringLiteral("org.a11y.atspi.Socket"),
                                                        QStringLiteral("Embed"));
    QDBusArgument self;
    self.beginStructure();
    self << bus.baseService() << QDBusObjectPath(rootPath);
    self.endStructure();
    embed << QVariant::fromValue(self);
    auto *embedded = new QDBusPendingCallWatcher(bus.asyncCall(embed), qtAdaptor);
    auto *rootParent = qobject_cast<RootParent *>(objects);
    QObject::connect(
        embedded, &QDBusPendingCallWatcher::finished, qtAdaptor, [qtAdaptor, embedded, rootParent] {
            embedded->deleteLater();
            if (rootParent)
                takeDesktop(*rootParent, embedded->reply());
            QMetaObject::invokeMethod(qtAdaptor, "eventListenerRegistered", Qt::DirectConnection,
                                      Q_ARG(QString, QString()), Q_ARG(QString, QString()));
        });
}

} // namespace platform
