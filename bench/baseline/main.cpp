#include "baselinewindow.h"
#include "platform/startup/startupenvironment.h"

#include <QApplication>
#include <QScreen>
#include <cstring>

namespace {

// What Glossamer's platform layer sets before it starts Qt, so that the
// benchmark can compare with and without it: its start-up environment (the
// per-user session bus when none is named, no MIT-SHM) and no global menu
// bar. (The timer is coarse in both, Qt's default.)
void takeGlossamerSettings()
{
    platform::applyStartupEnvironment();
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
