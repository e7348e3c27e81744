#include "bridgeinternals.h"

#include "accessibilitylog.h"

#include <iterator>

namespace platform {

namespace {

// Each Qt from the version named up to the next row's, as tried with the
// accessibility bus's launcher and the session bus started again under the
// program (bus_restart, tst_busrestart_reader). The bridge's objects, their
// slots and the paths they take on the bus are those of Qt 6.4 in all of
// them; only the connection's keeper has another name in 6.8 and 6.11, and
// 6.11 answers the application's parent with the registry's desktop as its
// own first Embed gave it. Qt 6.5 to 6.7, 6.9 and 6.10 were not tried: where
// the keeper has the old name there, it is not found, and the program stays
// on the first bus, as it says.
struct KnownQt
{
    QVersionNumber from;
    const char *connectionClass;
    bool parentIsFirstDesktop;
};

const KnownQt knownQts[] = {
    {QVersionNumber(6, 4), "DBusConnection", false}, // Debian 12: 6.4.2
    {QVersionNumber(6, 5), "QAtSpiDBusConnection", false}, // Debian 13: 6.8.2
    {QVersionNumber(6, 11), "QAtSpiDBusConnection", true}, // testing: 6.11.2
};

} // namespace

QVersionNumber newestKnownQt()
{
    return QVersionNumber(6, 11);
}

BridgeInternals bridgeInternals(const QVersionNumber &qt)
{
    const QVersionNumber minor(qt.majorVersion(), qt.minorVersion());
    BridgeInternals internals;
    if (minor < std::begin(knownQts)->from || minor > newestKnownQt())
        return internals;
    for (const KnownQt &known : knownQts) {
        if (minor >= known.from) {
            internals.known = true;
            internals.connectionClass = known.connectionClass;
            internals.parentIsFirstDesktop = known.parentIsFirstDesktop;
        }
    }
    return internals;
}

BridgeInternals bridgeInternalsLogged(const QVersionNumber &qt)
{
    const BridgeInternals internals = bridgeInternals(qt);
    if (!internals.known)
        qCInfo(lcAccessibility).noquote().nospace()
            << "Qt " << qt.toString() << " is not a Qt this program knows (6.4 to "
            << newestKnownQt().toString()
            << "): its accessibility bridge is left as Qt made it, on the first accessibility"
               " bus it joins";
    return internals;
}

} // namespace platform
