#include "keyforwarder.h"

#include "readerwatch.h"

#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDateTime>
#include <QTimer>

namespace platform {

namespace {

const QString registryService = QStringLiteral("org.a11y.atspi.Registry");
const QString registryPath = QStringLiteral("/org/a11y/atspi/registry");

// AT-SPI's modifier bits.
enum Modifier { Shift = 1 << 0, Control = 1 << 2, Alt = 1 << 3, Meta = 1 << 4 };

// The keys Qt's bridge names for the registry where they have no text.
QString nameOf(const QKeyEvent *key)
{
    switch (key->key()) {
    case Qt::Key_Tab:
        return QStringLiteral("Tab");
    case Qt::Key_Backtab:
        return QStringLiteral("Backtab");
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QStringLiteral("Return");
    case Qt::Key_Escape:
        return QStringLiteral("Escape");
    case Qt::Key_Backspace:
        return QStringLiteral("BackSpace");
    case Qt::Key_Control:
        return QStringLiteral("Control_L");
    case Qt::Key_Shift:
        return QStringLiteral("Shift_L");
    case Qt::Key_Alt:
        return QStringLiteral("Alt_L");
    default:
        break;
    }
    const QString text = key->text();
    return !text.isEmpty() && text.at(0).isPrint() ? text : QString();
}

// A key as the registry's NotifyListenersSync takes it, as Qt's bridge
// sends it: (uiiiisb).
QDBusArgument deviceEvent(const QKeyEvent *key)
{
    const QString text = nameOf(key);
    int modifiers = 0;
    if (text.isEmpty() && (key->modifiers() & Qt::ShiftModifier))
        modifiers |= Shift;
    if (key->modifiers() & Qt::ControlModifier)
        modifiers |= Control;
    if (key->modifiers() & Qt::AltModifier)
        modifiers |= Alt;
    if (key->modifiers() & Qt::MetaModifier)
        modifiers |= Meta;
    QDBusArgument event;
    event.beginStructure();
    event << quint32(key->type() == QEvent::KeyPress ? 0 : 1) << qint32(key->nativeVirtualKey())
          << qint32(key->nativeScanCode()) << qint32(modifiers)
          << qint32(QDateTime::currentMSecsSinceEpoch()) << text << !text.isEmpty();
    event.endStructure();
    return event;
}

} // namespace

KeyForwarder::KeyForwarder(QObject *parent)
    : QObject(parent)
{ }

KeyForwarder::~KeyForwarder() = default;

void KeyForwarder::forward()
{
    accessibilityBus().connect(registryService, registryPath, registryService,
                               QStringLiteral("EventListenerRegistered"), this,
                               SLOT(listenersChanged()));
    takeFirstPlace();
}

// Qt's bridge puts its own filter first each time a reader registers a
// listener; this one goes before it again once it has.
void KeyForwarder::listenersChanged()
{
    QTimer::singleShot(0, this, &KeyForwarder::takeFirstPlace);
}

void KeyForwarder::takeFirstPlace()
{
    qApp->installEventFilter(this);
}

bool KeyForwarder::eventFilter(QObject *target, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    // A key handed on comes back through here, for the program.
    if (m_handedOn.remove(event))
        return false;
    // Any other is the user's: as it came, or, where Qt's bridge has put its
    // filter before this one again (as it learns of a reader's listeners,
    // after this one took first place), the copy the bridge posts back once
    // the bus it sent the key to has failed it. The registry has seen neither.
    const auto *key = static_cast<QKeyEvent *>(event);
    QDBusMessage notify = QDBusMessage::createMethodCall(
        registryService, QStringLiteral("/org/a11y/atspi/registry/deviceeventcontroller"),
        QStringLiteral("org.a11y.atspi.DeviceEventController"),
        QStringLiteral("NotifyListenersSync"));
    notify << QVariant::fromValue(deviceEvent(key));
    // As short a wait as Qt's bridge gives the registry: the key is held meanwhile.
    if (!accessibilityBus().callWithCallback(notify, this, SLOT(answered(QDBusMessage)),
                                             SLOT(failed(QDBusError, QDBusMessage)), 100))
        return false;
    m_sent.emplace_back(target, key->clone());
    return true;
}

void KeyForwarder::answered(const QDBusMessage &reply)
{
    const QVariantList arguments = reply.arguments();
    handOn(!arguments.isEmpty() && arguments.constFirst().toBool());
}

void KeyForwarder::failed(const QDBusError &, const QDBusMessage &)
{
    handOn(false);
}

void KeyForwarder::handOn(bool consumed)
{
    if (m_sent.empty())
        return;
    auto [target, key] = std::move(m_sent.front());
    m_sent.pop_front();
    if (!consumed && target) {
        m_handedOn.insert(key.get());
        QCoreApplication::postEvent(target, key.release());
    }
}

} // namespace platform
