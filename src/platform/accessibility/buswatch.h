#pragma once

#include "bridgehandle.h"

#include <QDBusConnection>
#include <QObject>
#include <memory>

class QDBusError;
class QSocketNotifier;

namespace platform {

class BusHandshake;
class KeyForwarder;

// Keeps the program on the desktop's accessibility bus for as long as it
// runs, without ever making the window wait for a bus. Qt's bridge asks the
// session bus for the accessibility bus, and waits for every answer: a
// session bus that has stopped would hold the window back for minutes. So
// the session bus is greeted first, with a time limit; one that does not
// answer in time is hidden from Qt, and joined once it answers. And Qt
// joins one accessibility bus only: when the bus's launcher starts again, or
// the session bus comes back, the bridge is put on the new bus.
class BusWatch : public QObject
{
    Q_OBJECT

public:
    // Before Qt starts: greets the session bus, waits up to the time limit
    // for its answer, and hides from Qt a bus that gave none.
    static void greetSessionBus();
    // Once Qt has started and before any window: makes Qt's bridge and keeps
    // it on the bus from then on.
    static void start(QObject *parent);

    ~BusWatch() override;

private Q_SLOTS:
    void accessibilityBusOwned(const QString &name, const QString &oldOwner,
                               const QString &newOwner);
    void addressFound(const QString &address);
    void addressUnknown(const QDBusError &error);
    void sessionBusLost();

private:
    BusWatch(BridgeHandle bridge, QObject *parent);

    void waitForSessionBus(std::unique_ptr<BusHandshake> greeting);
    void greetAgain();
    void sessionBusAnswered();
    void useSessionBus(const QDBusConnection &bus);
    void askForAddress();

    BridgeHandle m_bridge;
    QDBusConnection m_session;
    std::unique_ptr<BusHandshake> m_greeting;
    QSocketNotifier *m_answer = nullptr;
    KeyForwarder *m_keys = nullptr; // once on a bus again
    QString m_address; // of the accessibility bus joined last, or found there
    int m_sessions = 0;
};

} // namespace platform
