#include "bridgehandle.h"

#include "readerwatch.h"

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

} // namespace

BridgeHandle BridgeHandle::capture(const BridgeInternals &internals)
{
    BridgeHandle handle;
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
    auto *adaptor = m_bridge->findChild<QDBusVirtualObject *>();
    // The name is the bridge's; while it names the bus that went, asking for
    // a connection by that name gives the old one back.
    QDBusConnection::disconnectFromBus(accessibilityBus().name());
    if (!QMetaObject::invokeMethod(m_connection, "connectA11yBus", Qt::DirectConnection,
                                   Q_ARG(QString, address))
        || !accessibilityBus().isConnected())
        return Joined::Not;
    if (adaptor) {
        registerAgain();
        return Joined::Again;
    }
    // The first time, the bridge goes on the bus by itself.
    QMetaObject::invokeMethod(m_bridge, "enabledChanged", Qt::DirectConnection, Q_ARG(bool, true));
    return Joined::First;
}

// What the bridge does when it first goes on a bus, again on the new one:
// its objects and the cache of them at their paths, the registry's news of
// readers' listeners, then the program embedded in the desktop, after which
// the bridge reads which events the readers already there listen for.
void BridgeHandle::registerAgain() const
{
    QDBusConnection bus = accessibilityBus();
    auto *adaptor = m_bridge->findChild<QDBusVirtualObject *>();
    bus.registerVirtualObject(QStringLiteral("/org/a11y/atspi/accessible"), adaptor,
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
        bus.connect(registryService, registryPath, registryService, QLatin1String(signal), adaptor,
                    slot);

    QDBusMessage embed = QDBusMessage::createMethodCall(registryService, rootPath,
                                                        QStringLiteral("org.a11y.atspi.Socket"),
                                                        QStringLiteral("Embed"));
    QDBusArgument self;
    self.beginStructure();
    self << bus.baseService() << QDBusObjectPath(rootPath);
    self.endStructure();
    embed << QVariant::fromValue(self);
    auto *embedded = new QDBusPendingCallWatcher(bus.asyncCall(embed), adaptor);
    QObject::connect(embedded, &QDBusPendingCallWatcher::finished, adaptor, [adaptor, embedded] {
        embedded->deleteLater();
        QMetaObject::invokeMethod(adaptor, "eventListenerRegistered", Qt::DirectConnection,
                                  Q_ARG(QString, QString()), Q_ARG(QString, QString()));
    });
}

} // namespace platform
