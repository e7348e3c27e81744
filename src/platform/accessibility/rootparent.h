#pragma once

#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QMutex>
#include <QString>

namespace platform {

// Qt's accessible objects on a bus the bridge joined again, each call handed
// to Qt's own adaptor but one: the application's parent, which is answered
// with the desktop of the registry the program was embedded in on this bus.
// The Qt that remembers the desktop of its own first Embed (6.11) would give
// the first bus's, which a reader on this bus cannot reach; Orca 51 then
// takes the program for one that has gone and hears none of its events.
class RootParent : public QDBusVirtualObject
{
    Q_OBJECT

public:
    // Made a child of Qt's adaptor, which it hands the calls to.
    explicit RootParent(QDBusVirtualObject *adaptor);

    // The desktop as the registry's Embed answered; until it has answered
    // (an empty service), the adaptor answers for the parent too.
    void setDesktop(const QString &service, const QDBusObjectPath &path);

    QString introspect(const QString &path) const override;
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override;

private:
    static bool asksForParent(const QDBusMessage &message);

    QDBusVirtualObject *m_adaptor;
    // Read on whichever thread QtDBus hands the calls on.
    mutable QMutex m_lock;
    QString m_service;
    QDBusObjectPath m_path;
};

} // namespace platform
