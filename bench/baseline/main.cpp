#include "baselinewindow.h"

#include <QApplication>
#include <QScreen>
#include <cstring>

namespace {

// What Glossamer's platform layer sets before it starts Qt, so that the
// benchmark can compare with and without it: the per-user session bus when
// none is named, no MIT-SHM, and no global menu bar. (The timer is coarse in
// both, Qt's default.)
void takeGlossamerSettings()
{
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        const QByteArray runtimeDir = qgetenv("XDG_RUNTIME_DIR");
        qputenv("DBUS_SESSION_BUS_ADDRESS",
                runtimeDir.isEmpty() ? QByteArray("disabled:")
                                     : "unix:path=" + runtimeDir + "/bus");
    }
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--glossamer-settings") == 0)
        takeGlossamerSettings();
    QApplication app(argc, argv);
    BaselineWindow window;
    // A place of its own, as Glossamer has: twm waits for the user to place a
    // window that has none.
    window.move(window.screen()->geometry().center() - window.rect().center());
    window.show();
    return QApplication::exec();
}
