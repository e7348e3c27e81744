#include "readerwatch.h"

#include "accessibilitylog.h"
#include "announcer.h"

#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QMap>
#include <QTimer>
#include <QWidget>
#include <utility>

namespace platform {

namespace {

const QString registryService = QStringLiteral("org.a11y.atspi.Registry");
const QString registryPath = QStringLiteral("/org/a11y/atspi/registry");
const QString registryInterface = QStringLiteral("org.a11y.atspi.Registry");

// One line a reader: a reader may listen for dozens of events.
void logReaders(const QList<RegisteredEvent> &entries)
{
    QMap<QString, QStringList> byReader;
    for (const RegisteredEvent &entry : entries)
        byReader[entry.bus].append(entry.event);
    for (auto reader = byReader.cbegin(); reader != byReader.cend(); ++reader)
        qCDebug(lcAccessibility).noquote() << "reader" << reader.key() << "listens for"
                                           << reader.value().join(QLatin1String(", "));
}

} // namespace

QDBusConnection accessibilityBus()
{
    return QDBusConnection(QStringLiteral("a11y"));
}

QDBusArgument &operator<<(QDBusArgument &argument, const RegisteredEvent &entry)
{
    argument.beginStructure();
    argument << entry.bus << entry.event;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, RegisteredEvent &entry)
{
    argument.beginStructure();
    argument >> entry.bus >> entry.event;
    argument.endStructure();
    return argument;
}

ReaderWatch::ReaderWatch(QObject *parent)
    : QObject(parent)
{
    QAccessible::installActivationObserver(this);
}

ReaderWatch::~ReaderWatch()
{
    QAccessible::removeActivationObserver(this);
}

void ReaderWatch::accessibilityActiveChanged(bool active)
{
    // Qt tells this before its bridge is on the bus; listen once it is. Qt
    // joins the bus in its own time, which can be after the window has shown.
    if (!active)
        return;
    // Also told when the program is on a bus again, a bus of other readers.
    m_told.clear();
    m_activatedUnheard = QApplication::activeWindow() != nullptr;
    QTimer::singleShot(0, this, &ReaderWatch::listen);
}

bool ReaderWatch::hearsShowing(const QString &event)
{
    // A reader may listen for one state, all of them, or every object event;
    // the names come with or without dashes, and may end in a colon.
    QString name = event.toLower();
    name.remove(QLatin1Char('-'));
    while (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    const QLatin1String showing("object:statechanged:showing");
    return !name.isEmpty() && showing.startsWith(name)
        && (name.size() == showing.size() || showing.at(name.size()) == QLatin1Char(':'));
}

// The registry tells every program on the bus which events a reader listens
// for; Qt's bridge learns them the same way, by the signal and by asking for
// the list when it joins. The list answers Qt first, having been asked first.
void ReaderWatch::listen()
{
    qCDebug(lcAccessibility) << "on the accessibility bus as" << accessibilityBus().baseService()
                             << "- looking for readers";
    accessibilityBus().connect(QString(), registryPath, registryInterface,
                               QStringLiteral("EventListenerRegistered"), this,
                               SLOT(listenerRegistered(QString, QString)));
    const QDBusMessage ask = QDBusMessage::createMethodCall(
        registryService, registryPath, registryInterface, QStringLiteral("GetRegisteredEvents"));
    accessibilityBus().callWithCallback(ask, this, SLOT(listenersFound(QDBusMessage)));
}

void ReaderWatch::listenerRegistered(const QString &bus, const QString &event)
{
    // A reader registers its events one by one as it starts, and the bus
    // hands it a notification's showing only once it listens for that one.
    qCDebug(lcAccessibility) << "reader" << bus << "now listens for" << event
                             << (hearsShowing(event) ? "and hears the news" : "");
    if (!hearsShowing(event) || m_told.contains(bus))
        return;
    m_told.insert(bus);
    // After Qt's bridge has heard of the new listener too.
    QTimer::singleShot(0, this, &ReaderWatch::retell);
}

// The readers that listened before the program joined the bus: they heard
// the news as it came, unless the window was active before the bridge. With
// no list to be had, the news goes out to whoever may listen.
void ReaderWatch::listenersFound(const QDBusMessage &reply)
{
    const bool listed
        = reply.type() == QDBusMessage::ReplyMessage && reply.signature() == QLatin1String("a(ss)");
    bool anyHears = !listed;
    if (!listed)
        qCDebug(lcAccessibility) << "no list of the readers' events:" << reply.errorMessage();
    if (listed) {
        const auto entries = qdbus_cast<QList<RegisteredEvent>>(reply.arguments().constFirst());
        if (lcAccessibility().isDebugEnabled())
            logReaders(entries);
        for (const RegisteredEvent &entry : entries) {
            if (hearsShowing(entry.event)) {
                m_told.insert(entry.bus);
                anyHears = true;
            }
        }
    }
    const bool unheard = std::exchange(m_activatedUnheard, false);
    qCDebug(lcAccessibility) << (anyHears ? "a reader hears the news;"
                                          : "no reader hears the news;")
                             << (unheard && anyHears
                                     ? "telling it again, the window was active first"
                                     : "nothing to tell again");
    if (unheard && anyHears)
        retell();
}

// The window's activation first, for a reader that began after the program
// joined the bus and so has not heard of the window (one that has takes the
// active window for the one it knows), then the news.
void ReaderWatch::retell()
{
    QWidget *window = QApplication::activeWindow();
    if (!window)
        return;
    QAccessible::State activation;
    activation.active = true;
    QAccessibleStateChangeEvent event(window, activation);
    QAccessible::updateAccessibility(&event);
    if (auto *announcer = window->findChild<Announcer *>(QString(), Qt::FindDirectChildrenOnly))
        announcer->retell();
}

} // namespace platform
