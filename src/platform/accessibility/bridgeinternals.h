#pragma once

#include <QByteArray>
#include <QVersionNumber>

namespace platform {

// What BridgeHandle needs of Qt's accessibility bridge, which it reaches by
// the class names of Qt's private objects and the names of their slots: on
// each Qt the program was made for, and on one it was not. Every other use
// of Qt is the same on all of them.
struct BridgeInternals
{
    // Whether the program knows this Qt's bridge. One it does not is left as
    // Qt made it: on the first accessibility bus it joins.
    bool known = false;
    // The class of the object that keeps the bridge's connection.
    QByteArray connectionClass;
    // Whether the bridge gives the application's parent as the desktop of
    // the registry it embedded itself in on the first bus it joined (where
    // older bridges give none): on a bus that came back, the program answers
    // that parent with the new registry's desktop instead.
    bool parentIsFirstDesktop = false;
};

// For the Qt of that version: the one the program runs with, which may be
// newer than the one it was built with.
BridgeInternals bridgeInternals(const QVersionNumber &qt);

// The same, saying on glossamer.accessibility why a Qt it does not know is
// left alone.
BridgeInternals bridgeInternalsLogged(const QVersionNumber &qt);

// The newest Qt whose bridge the program knows.
QVersionNumber newestKnownQt();

} // namespace platform
