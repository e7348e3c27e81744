#pragma once

#include <QAccessible>
#include <QObject>
#include <QSet>

class QDBusArgument;
class QDBusConnection;
class QDBusMessage;

namespace platform {

// The connection Qt's bridge holds to the accessibility bus, by the name Qt
// gives it: not connected while the bridge is off the bus.
QDBusConnection accessibilityBus();

// A reader's listener as the accessibility registry lists it: the reader's
// bus name and an event it listens for.
struct RegisteredEvent
{
    QString bus;
    QString event;
};
QDBusArgument &operator<<(QDBusArgument &argument, const RegisteredEvent &entry);
const QDBusArgument &operator>>(const QDBusArgument &argument, RegisteredEvent &entry);

// Watches for a screen reader that starts after the program: once Qt's bridge
// is on the accessibility bus, a reader that begins to listen for controls
// that appear is told the active window's news again, which it would
// otherwise have missed (the word a reader started later should hear).
class ReaderWatch : public QObject, public QAccessible::ActivationObserver
{
    Q_OBJECT

public:
    explicit ReaderWatch(QObject *parent = nullptr);
    ~ReaderWatch() override;

    void accessibilityActiveChanged(bool active) override;

    // Whether a reader listening for the event (as the registry names it)
    // hears a control become showing, as the news does.
    static bool hearsShowing(const QString &event);

private Q_SLOTS:
    void listenerRegistered(const QString &bus, const QString &event);
    void listenersFound(const QDBusMessage &reply);

private:
    void listen();
    void retell();

    // The readers on the bus that have heard the news, by their bus names.
    QSet<QString> m_told;
    // Whether a window was active before the bridge came: its activation and
    // news went nowhere, also for a reader already listening.
    bool m_activatedUnheard = false;
};

} // namespace platform

Q_DECLARE_METATYPE(platform::RegisteredEvent)
