#pragma once

#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <deque>
#include <memory>
#include <utility>

class QDBusError;
class QDBusMessage;

namespace platform {

// Hands the keys pressed in the program to the accessibility bus's registry
// before the program sees them, where a reader may take them for its own
// commands (Orca's Insert key and the rest): what Qt's bridge does on the
// first bus it joins, and no longer does on a bus joined again, since it
// keeps sending the keys to the bus that went. A key the registry leaves is
// handed on to the program as it came.
class KeyForwarder : public QObject
{
    Q_OBJECT

public:
    explicit KeyForwarder(QObject *parent = nullptr);
    ~KeyForwarder() override;

    // Listens to the accessibility bus the program is on now, and sees keys
    // before Qt's bridge does.
    void forward();

    bool eventFilter(QObject *target, QEvent *event) override;

private Q_SLOTS:
    void listenersChanged();
    void answered(const QDBusMessage &reply);
    void failed(const QDBusError &error, const QDBusMessage &call);

private:
    void takeFirstPlace();
    void handOn(bool consumed);

    std::deque<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> m_sent;
    // Keys the registry left, on their way to the program.
    QSet<const QEvent *> m_handedOn;
};

} // namespace platform
