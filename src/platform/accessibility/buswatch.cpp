#include "buswatch.h"

#include "accessibilitylog.h"
#include "buses.h"
#include "keyforwarder.h"
#include "readerwatch.h"
#include "sessionbus.h"

#include <QApplication>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QLibraryInfo>
#include <QSocketNotifier>
#include <QTimer>
#include <chrono>
#include <cstdio>

namespace platform {

Q_LOGGING_CATEGORY(lcAccessibility, "glossamer.accessibility", QtWarningMsg)

namespace {

using namespace std::chrono_literals;

// How long the window may wait for the session bus. A bus answers a greeting
// in a millisecond or two; a bus slower than this on a loaded machine costs
// only the line on stderr, and is joined as soon as it answers.
constexpr auto answerLimit = 150ms;
// How often a session bus that has gone is looked for again.
constexpr auto greetingInterval = 2s;

const char silentLine[] = "glossamer: the session bus does not answer; starting without "
                          "accessibility, which comes once the bus answers\n";

const QString launcherService = QStringLiteral("org.a11y.Bus");

// What greetSessionBus() leaves for start().
QByteArray sessionAddress;
std::unique_ptr<BusHandshake> greeting;
bool silentSession = false;

// The address without the id of the bus that was there when the program
// started: a bus started again at the same address has another, and a
// connection that asks for the old one is refused.
QByteArray withoutBusId(const QByteArray &address)
{
    QList<QByteArray> entries = address.split(';');
    for (QByteArray &entry : entries) {
        QList<QByteArray> keys = entry.split(',');
        keys.removeIf([](const QByteArray &key) { return key.startsWith("guid="); });
        entry = keys.join(',');
    }
    return entries.join(';');
}

} // namespace

void BusWatch::greetSessionBus()
{
    // An accessibility bus named outright is joined by Qt without the session bus.
    if (!qEnvironmentVariableIsEmpty("AT_SPI_BUS_ADDRESS"))
        return;
    sessionAddress = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    const std::optional<BusSocket> socket = busSocket(sessionAddress);
    if (!socket)
        return;
    greeting = std::make_unique<BusHandshake>(*socket);
    // Decided before Qt starts: Qt 6.8's application object asks the session
    // bus for the desktop portal as it is made (6.11's on a named desktop),
    // as do the themes of GNOME and KDE for their settings, waiting for a
    // connection to a bus that never answers. Hidden, the bus is no bus to
    // all of Qt at once.
    silentSession = greeting->wait(answerLimit) == BusHandshake::State::Waiting;
    if (silentSession) {
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        std::fputs(silentLine, stderr);
    }
}

void BusWatch::start(QObject *parent)
{
    std::unique_ptr<BusHandshake> handshake = std::move(greeting);
    if (!handshake)
        return;
    if (silentSession) {
        qCInfo(lcAccessibility) << "the session bus at" << sessionAddress << "did not answer within"
                                << answerLimit.count() << "ms";
    } else {
        qCDebug(lcAccessibility) << "greeted the session bus at" << sessionAddress
                                 << (handshake->state() == BusHandshake::State::Answered
                                         ? "and it answered"
                                         : "and nothing is there");
    }

    const BridgeInternals internals = bridgeInternalsLogged(QLibraryInfo::version());
    const BridgeHandle bridge = BridgeHandle::capture(internals);
    if (!bridge.reachable()) {
        if (internals.known)
            qCInfo(lcAccessibility) << "Qt's accessibility bridge cannot be reached: the program"
                                       " stays on the first accessibility bus it joins";
        return;
    }
    auto *watch = new BusWatch(bridge, parent);
    if (silentSession)
        watch->waitForSessionBus(std::move(handshake));
    else
        watch->useSessionBus(QDBusConnection::sessionBus());
}

BusWatch::BusWatch(BridgeHandle bridge, QObject *parent)
    : QObject(parent)
    , m_bridge(std::move(bridge))
    , m_session(QString())
{ }

BusWatch::~BusWatch() = default;

// A bus that answers later answers the greeting already sent: nothing to do
// until it does.
void BusWatch::waitForSessionBus(std::unique_ptr<BusHandshake> handshake)
{
    m_greeting = std::move(handshake);
    if (m_greeting->state() != BusHandshake::State::Waiting || m_greeting->descriptor() < 0) {
        QTimer::singleShot(greetingInterval, this, &BusWatch::greetAgain);
        return;
    }
    m_answer = new QSocketNotifier(m_greeting->descriptor(), QSocketNotifier::Read, this);
    connect(m_answer, &QSocketNotifier::activated, this, [this] {
        // Off before the socket closes, which the answer does.
        m_answer->setEnabled(false);
        const BusHandshake::State state = m_greeting->wait();
        if (state == BusHandshake::State::Waiting) {
            m_answer->setEnabled(true);
            return;
        }
        m_answer->deleteLater();
        m_answer = nullptr;
        if (state == BusHandshake::State::Answered)
            sessionBusAnswered();
        else
            QTimer::singleShot(greetingInterval, this, &BusWatch::greetAgain);
    });
}

void BusWatch::greetAgain()
{
    qCDebug(lcAccessibility) << "greeting the session bus at" << sessionAddress << "again";
    if (const std::optional<BusSocket> socket = busSocket(sessionAddress))
        waitForSessionBus(std::make_unique<BusHandshake>(*socket));
}

void BusWatch::sessionBusAnswered()
{
    qCInfo(lcAccessibility) << "the session bus answers now";
    m_greeting.reset();
    // A connection of the program's own: Qt's, made while the bus was hidden,
    // stays without a bus.
    const QString name = QStringLiteral("glossamer-session-%1").arg(++m_sessions);
    useSessionBus(
        QDBusConnection::connectToBus(QString::fromLocal8Bit(withoutBusId(sessionAddress)), name));
    askForAddress();
}

void BusWatch::useSessionBus(const QDBusConnection &bus)
{
    m_session = bus;
    if (!bus.isConnected())
        return;
    auto *owners = new QDBusServiceWatcher(launcherService, bus,
                                           QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(owners, &QDBusServiceWatcher::serviceOwnerChanged, this,
            &BusWatch::accessibilityBusOwned);
    m_session.connect(QString(), QStringLiteral("/org/freedesktop/DBus/Local"),
                      QStringLiteral("org.freedesktop.DBus.Local"), QStringLiteral("Disconnected"),
                      this, SLOT(sessionBusLost()));
}

// The launcher's name has a new owner: the launcher started, or started again.
void BusWatch::accessibilityBusOwned(const QString &, const QString &, const QString &newOwner)
{
    if (newOwner.isEmpty())
        qCInfo(lcAccessibility) << "the accessibility bus's launcher has gone";
    else
        askForAddress();
}

void BusWatch::askForAddress()
{
    QDBusMessage ask
        = QDBusMessage::createMethodCall(launcherService, QStringLiteral("/org/a11y/bus"),
                                         launcherService, QStringLiteral("GetAddress"));
    // Asking would start a launcher where the desktop runs none; Qt's bridge
    // does not ask then either.
    ask.setAutoStartService(false);
    m_session.callWithCallback(ask, this, SLOT(addressFound(QString)),
                               SLOT(addressUnknown(QDBusError)));
}

void BusWatch::addressFound(const QString &address)
{
    const bool onBus = accessibilityBus().isConnected();
    if (onBus && (m_address.isEmpty() || address == m_address)) {
        qCDebug(lcAccessibility) << "on the accessibility bus at" << address
                                 << "as Qt's bridge joined it";
        m_address = address;
        return; // Qt's bridge joined it by itself
    }
    const BridgeHandle::Joined joined = m_bridge.join(address);
    if (joined == BridgeHandle::Joined::Not) {
        qCInfo(lcAccessibility) << "could not join the accessibility bus at" << address;
        return;
    }
    qCInfo(lcAccessibility) << (joined == BridgeHandle::Joined::Again ? "joined again" : "joined")
                            << "the accessibility bus at" << address;
    m_address = address;
    // On the bus again, Qt does not tell the program it is on: the readers
    // there have heard nothing of the window.
    if (joined != BridgeHandle::Joined::Again)
        return;
    auto *readers = qApp->findChild<ReaderWatch *>(QString(), Qt::FindDirectChildrenOnly);
    if (readers)
        readers->accessibilityActiveChanged(true);
    if (!m_keys)
        m_keys = new KeyForwarder(this);
    m_keys->forward();
}

void BusWatch::addressUnknown(const QDBusError &error)
{
    qCDebug(lcAccessibility) << "no accessibility bus yet:" << error.message();
}

void BusWatch::sessionBusLost()
{
    qCInfo(lcAccessibility) << "the session bus has gone";
    const auto watchers = findChildren<QDBusServiceWatcher *>();
    qDeleteAll(watchers);
    const QString name = m_session.name();
    m_session = QDBusConnection(QString());
    if (name.startsWith(QLatin1String("glossamer-session-")))
        QDBusConnection::disconnectFromBus(name);
    greetAgain();
}

void greetSessionBus()
{
    BusWatch::greetSessionBus();
}

void watchBuses(QObject *parent)
{
    BusWatch::start(parent);
}

} // namespace platform
