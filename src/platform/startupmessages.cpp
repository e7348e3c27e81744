#include "startupmessages.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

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

void hold(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // The only fatal message of the start that names the platform plugin is
    // Qt's own for a platform it could not open.
    if (type == QtFatalMsg && text.contains(QLatin1String("platform plugin"))) {
        std::fputs(noDisplay, stderr);
        std::_Exit(EXIT_FAILURE); // in the middle of Qt's start: nothing to tidy
    }
    if (type == QtFatalMsg)
        passOn(type, context, text);
    else if (quietRuntimeFolder && text.startsWith(QLatin1String("QStandardPaths: ")))
        return;
    else
        held.append({type, context.file, context.line, context.function, context.category, text});
}

} // namespace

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
