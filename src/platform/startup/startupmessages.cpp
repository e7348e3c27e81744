#include "startupmessages.h"

#include "platform/placement/x11display.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QtGlobal>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>

namespace platform {

namespace {

const char noDisplay[]
    = "glossamer: found no display to show its window on (an X11 display in DISPLAY, or a "
      "Wayland one in WAYLAND_DISPLAY with the package qt6-wayland installed)\n";

// A message and where it came from. Qt's file, function and category names
// are static strings, alive for as long as the program.
struct Held
{
    QtMsgType type;
    const char *file;
    int line;
    const char *function;
    const char *category;
    QString text;
};

QtMessageHandler passOn = nullptr;
QList<Held> held;
bool quietRuntimeFolder = false;

[[noreturn]] void fail(const QByteArray &line)
{
    std::fputs(line.constData(), stderr);
    std::_Exit(EXIT_FAILURE); // in the middle of Qt's start: nothing to tidy
}

// A platform plugin Qt found and could not load: the system's loader says
// why, asked again (Qt keeps the reason to itself). Empty where the plugin's
// files load now: Qt then found no display through it.
QByteArray unloadablePlugin()
{
    static const QRegularExpression found(QStringLiteral(
        "Could not load the Qt platform plugin \"([^\"]+)\".*even though it was found"));
    const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath)
                         + QStringLiteral("/platforms"));
    for (const Held &message : std::as_const(held)) {
        const QRegularExpressionMatch match = found.match(message.text);
        if (!match.hasMatch())
            continue;
        // "wayland" is in libqwayland-egl.so and libqwayland-generic.so.
        const QStringList files = platforms.entryList(
            {QStringLiteral("libq%1*.so").arg(match.captured(1))}, QDir::Files);
        QByteArray reason;
        for (const QString &file : files) {
            void *plugin = ::dlopen(QFile::encodeName(platforms.filePath(file)).constData(),
                                    RTLD_NOW | RTLD_LOCAL);
            if (plugin) {
                ::dlclose(plugin);
                reason.clear();
                break;
            }
            if (reason.isEmpty())
                reason = ::dlerror();
        }
        if (!reason.isEmpty())
            return "the platform plugin \"" + match.captured(1).toUtf8()
                + "\" could not be loaded (" + reason + ")";
    }
    return QByteArray();
}

// Where Qt could not open a platform, the display was not there, or Qt could
// not load what shows windows on it: most often the memory ran out.
[[noreturn]] void failToOpenPlatform()
{
    const QByteArray plugin = unloadablePlugin();
    if (plugin.isEmpty()) {
        // Qt lets go a connection libxcb ended for want of memory before it
        // says it found no display.
        if (const char *line = brokenConnectionLine())
            fail(line);
        if (x11DisplayNeedsMoreMemory())
            fail("glossamer: not enough memory to start: the X11 display could not be opened\n");
        fail(noDisplay);
    }
    const bool outOfMemory = plugin.contains("failed to map segment")
        || plugin.contains("cannot allocate memory") || plugin.contains("Cannot allocate memory");
    fail("glossamer: " + QByteArray(outOfMemory ? "not enough memory to start: " : "") + plugin
         + "\n");
}

void hold(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // The only fatal message of the start that names the platform plugin is
    // Qt's own for a platform it could not open.
    if (type == QtFatalMsg && text.contains(QLatin1String("platform plugin")))
        failToOpenPlatform();
    // Qt goes on without the thread, and then waits for it for ever (the
    // thread that reads the display's events, or the D-Bus one).
    if (text.startsWith(QLatin1String("QThread::start: Thread creation error")))
        fail("glossamer: not enough memory to start: a thread could not be made\n");
    if (type == QtFatalMsg)
        passOn(type, context, text);
    else if (quietRuntimeFolder && text.startsWith(QLatin1String("QStandardPaths: ")))
        return;
    else
        held.append({type, context.file, context.line, context.function, context.category, text});
}

QtMessageHandler passOnWhileShowing = nullptr;
std::atomic<bool> shown {false};

void sayBrokenConnection(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text.startsWith(QLatin1String("The X11 connection broke"))) {
        if (const char *line = brokenConnectionLine())
            fail(shown.load() ? "glossamer: not enough memory to go on\n" : line);
    }
    passOnWhileShowing(type, context, text);
}

} // namespace

const char *brokenConnectionLine() noexcept
{
    return x11ConnectionLostForMemory()
        ? "glossamer: not enough memory to start: the connection to the X11 display broke\n"
        : nullptr;
}

WindowMessages::WindowMessages()
{
    passOnWhileShowing = qInstallMessageHandler(sayBrokenConnection);
}

WindowMessages::~WindowMessages()
{
    qInstallMessageHandler(passOnWhileShowing);
}

void WindowMessages::windowShown()
{
    shown.store(true);
}

StartupMessages::StartupMessages(bool quiet)
{
    quietRuntimeFolder = quiet;
    passOn = qInstallMessageHandler(hold);
}

StartupMessages::~StartupMessages()
{
    qInstallMessageHandler(passOn);
    for (const Held &message : std::as_const(held))
        passOn(message.type,
               QMessageLogContext(message.file, message.line, message.function, message.category),
               message.text);
    held.clear();
}

} // namespace platform
