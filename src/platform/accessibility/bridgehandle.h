#pragma once

#include "bridgeinternals.h"

#include <QPointer>
#include <QString>

class QDBusVirtualObject;

namespace platform {

// Qt's bridge to the accessibility bus, reached from outside. Qt looks for
// the accessibility bus once, through the session bus, when the bridge is
// made: it never joins a bus when the session bus was not there then, and
// never joins again a bus that came back (its connection then stays with the
// bus that went). Its objects can still be told to, by their slots: the
// bridge's connection to take another address, and the bridge to go on the
// bus it has.
class BridgeHandle
{
public:
    // Makes Qt's bridge now (Qt makes it the first time anything asks
    // whether accessibility is on), noting its objects as they are made; on
    // a Qt the program does not know, only makes it.
    static BridgeHandle capture(const BridgeInternals &internals);

    // Whether the objects to reach were all found (not on a platform without
    // the bridge, nor on a Qt whose bridge is made otherwise or unknown).
    bool reachable() const { return m_connection && m_bridge; }

    enum class Joined {
        Not, // no connection could be made
        First, // the bridge went on a bus for the first time
        Again, // in place of the bus it was on
    };
    // Joins the accessibility bus at the address, in place of any bus the
    // bridge had joined: the program's objects, its events and its
    // registration with the bus's registry.
    Joined join(const QString &address) const;

private:
    void registerAgain() const;
    QDBusVirtualObject *adaptor() const;
    QDBusVirtualObject *objectsOnBus() const;

    QPointer<QObject> m_connection; // Qt's connection keeper
    QPointer<QObject> m_bridge;
    bool m_answerParent = false;
};

} // namespace platform
