#pragma once

class QObject;

namespace platform {

// The program's start on the desktop's buses, for a start that must not
// wait for them (BusWatch says how).

// Greets the session bus, before Qt starts, and hides it from Qt where it
// does not answer in time.
void greetSessionBus();
// Once Qt has started and before any window: makes Qt's accessibility
// bridge and keeps the program on the accessibility bus from then on.
void watchBuses(QObject *parent);

} // namespace platform
