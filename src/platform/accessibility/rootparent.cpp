/*
 * Stands in front of another virtual object and answers one D-Bus property read itself, passing
 * introspection and other messages on to that object. setDesktop stores the bus name and path to
 * answer with, and handleMessage copies them for the reply, both under one lock.
 */
#include "rootparent.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

namespace platform {

namespace {

const QString rootPath = QStringLiteral("/org/a11y/atspi/accessible/root");

} // namespace

RootParent::RootParent(QDBusVirtualObject *adaptor)
    : QDBusVirtualObject(adaptor)
    , m_adaptor(adaptor)
{ }

void RootParent::setDesktop(const QString &service, const QDBusObjectPath &path)
{
    const QMutexLocker locked(&m_lock);
    m_service = service;
    m_path = path;
}

QString RootParent::introspect(const QString &path) const
{
    return m_adaptor->introspect(path);
}

bool RootParent::handleMessage(const QDBusMessage &message, const QDBusConnection &connection)
{
    if (!asksForParent(message))
        return m_adaptor->handleMessage(message, connection);
    QString service;
    QDBusObjectPath path;
    {
        // Both values are copied under one lock, so a setDesktop running meanwhile cannot pair a
        // new service with an old path; the lock is released before anything is sent.
        const QMutexLocker locked(&m_lock);
        service = m_service;
        path = m_path;
    }
    if (service.isEmpty())
        return m_adaptor->handleMessage(message, connection);
    QDBusArgument desktop;
    desktop.beginStructure();
    desktop << service << path;
    desktop.endStructure();
    // A property's value goes in a variant of its own.
    return connection.send(
        message.createReply(QVariant::fromValue(QDBusVariant(QVariant::fromValue(desktop)))));
}

bool RootParent::asksForParent(const QDBusMessage &message)
{
    // The size is tested before at(0) and at(1), which need two arguments to be there.
    const QList<QVariant> arguments = message.arguments();
    return message.path() == rootPath
        && message.interface() == QLatin1String("org.freedesktop.DBus.Properties")
        && message.member() == QLatin1String("Get") && arguments.size() == 2
        && arguments.at(0).toString() == QLatin1String("org.a11y.atspi.Accessible")
        && arguments.at(1).toString() == QLatin1String("Parent");
}

} // namespace platform
