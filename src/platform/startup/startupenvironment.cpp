#include "startupenvironment.h"

#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The variables the rules below read.
const char *const readVariables[]
    = {"QT_QPA_PLATFORM",          "WAYLAND_DISPLAY", "QT_XCB_NO_MITSHM",
       "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON"};

bool isEmpty(const Environment &environment, const char *name)
{
    return environment.value(name).isEmpty();
}

// A window cannot place itself on Wayland; unless the user chose a platform,
// prefer X11 (XWayland) and fall back to Wayland where it is missing.
void preferX11(const Environment &given, Environment &set)
{
    if (isEmpty(given, "QT_QPA_PLATFORM") && !isEmpty(given, "WAYLAND_DISPLAY"))
        set.insert("QT_QPA_PLATFORM", "xcb;wayland");
}

// With MIT-SHM the back buffer is shared with the X server, and before Qt
// paints again where the server may still be reading, it waits for the
// server's answer to a round trip. Every tick paints the same label, so every
// tick would pay that round trip, whose answer wakes both the main thread and
// Qt's X event reader. A label's repaint is a few kilobytes, cheap to send in
// the request itself; the back buffer, of the same size, then lies in the
// program's own memory. A value the user set stays, even an empty one.
void avoidSharedMemory(const Environment &given, Environment &set)
{
    if (!given.contains("QT_XCB_NO_MITSHM"))
        set.insert("QT_XCB_NO_MITSHM", "1");
}

// Qt's accessibility bridge asks the session bus for the accessibility bus.
// With no session bus named, libdbus would start one of its own (dbus-launch
// --autolaunch), which writes its address under ~/.dbus: the program starts
// no other program and writes no file. Name the per-user bus, where libdbus
// looks first, or no bus at all; a bus started just now could hold no screen
// reader anyway.
void keepToTheSessionBus(const Environment &given, Environment &set)
{
    if (!isEmpty(given, "DBUS_SESSION_BUS_ADDRESS"))
        return;
    const QByteArray runtimeDir = given.value("XDG_RUNTIME_DIR");
    set.insert("DBUS_SESSION_BUS_ADDRESS",
               runtimeDir.isEmpty() ? QByteArray("disabled:") : "unix:path=" + runtimeDir + "/bus");
}

// Qt asks once, at start, whether a screen reader runs, and never again: one
// started later would find no window to read. With this, Qt joins the
// accessibility bus as soon as the bus is there, whether it is already or
// comes later with the reader, as the other toolkits' programs do. A program
// on the bus tells it nothing until a reader listens, so with no reader it
// costs no more at rest.
void joinAccessibilityBus(const Environment &given, Environment &set)
{
    if (!given.contains("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
        set.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
}

} // namespace

Environment startupEnvironment(const Environment &given)
{
    Environment set;
    preferX11(given, set);
    avoidSharedMemory(given, set);
    keepToTheSessionBus(given, set);
    joinAccessibilityBus(given, set);
    return set;
}

void applyStartupEnvironment()
{
    Environment given;
    for (const char *name : readVariables) {
        if (qEnvironmentVariableIsSet(name))
            given.insert(name, qgetenv(name));
    }
    const Environment set = startupEnvironment(given);
    for (auto it = set.cbegin(); it != set.cend(); ++it)
        qputenv(it.key().constData(), it.value());
}

// As Qt starts, it looks in the runtime folder for a sign that it runs in a
// sandbox. Where XDG_RUNTIME_DIR names no folder fit for that, Qt makes it,
// or else a folder of its own in the temporary folder ($TMPDIR/runtime-USER),
// or sets a folder's permissions: the program would write. While Qt starts,
// both point into /proc, where no folder can be made, and Qt finds no sign
// there. Nothing later asks Qt for the runtime folder.
Environment whileQtStarts(const Environment &given, bool runtimeFolderFit)
{
    if (runtimeFolderFit && !isEmpty(given, "XDG_RUNTIME_DIR"))
        return {};
    return {{"XDG_RUNTIME_DIR", "/proc/glossamer-runtime"}, {"TMPDIR", "/proc"}};
}

bool isRuntimeFolderFit(const QByteArray &path)
{
    struct stat status;
    return !path.isEmpty() && ::lstat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode)
        && status.st_uid == ::geteuid() && (status.st_mode & 07777) == S_IRWXU;
}

QtStarting::QtStarting()
{
    Environment given;
    for (const char *name : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
        if (qEnvironmentVariableIsSet(name))
            given.insert(name, qgetenv(name));
    }
    const Environment set
        = whileQtStarts(given, isRuntimeFolderFit(given.value("XDG_RUNTIME_DIR")));
    for (auto it = set.cbegin(); it != set.cend(); ++it) {
        if (given.contains(it.key()))
            m_given.insert(it.key(), given.value(it.key()));
        else
            m_unset.append(it.key());
        qputenv(it.key().constData(), it.value());
    }
}

QtStarting::~QtStarting()
{
    for (auto it = m_given.cbegin(); it != m_given.cend(); ++it)
        qputenv(it.key().constData(), it.value());
    for (const QByteArray &name : std::as_const(m_unset))
        qunsetenv(name.constData());
}

} // namespace platform
