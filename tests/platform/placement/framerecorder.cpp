// Prints, for a window shown on the test desktop, every sighting the placement
// follows: one line per event after which the frame may have changed, in the
// form of tst_windowplacement's data rows. Run it under a manager to record
// that manager's sequence:
//   scripts/virtual-display --wm fluxbox build/tests/platform/framerecorder
// In a Wayland session it takes XWayland as the program does when told to:
//   scripts/virtual-display --wm kwin-wayland env QT_QPA_PLATFORM=xcb build/...
// With an argument, the manager named is started in place of the running one
// once the window is settled, and the sightings after that are recorded too.

#include "platform/placement/x11frameextents.h"

#include <QApplication>
#include <QProcess>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

class Recorder : public QWidget
{
public:
    Recorder() { resize(392, 262); }

protected:
    bool nativeEvent(const QByteArray &type, void *message, qintptr *result) override
    {
        if (type == "xcb_generic_event_t" && platform::x11::isFrameEvent(this, message))
            print();
        return QWidget::nativeEvent(type, message, result);
    }

private:
    void print()
    {
        const auto seen = platform::x11::placement(this);
        if (!seen)
            return;
        if (seen->frameWindow != m_lastFrameWindow)
            ++m_frameWindows;
        m_lastFrameWindow = seen->frameWindow;
        const QRect &c = seen->client, &o = seen->outer;
        std::printf("    {{%d, %d, %d, %d}, {%d, %d, %d, %d}, %d, %s},\n", c.x(), c.y(), c.width(),
                    c.height(), o.x(), o.y(), o.width(), o.height(), m_frameWindows,
                    seen->fillsScreen ? "true" : "false");
        std::fflush(stdout);
    }
    quint32 m_lastFrameWindow = 0;
    int m_frameWindows = 0;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Recorder window;
    window.move(444, 381);
    // As a Form does: the frame asked for before the map.
    platform::x11::waitForFrameExtents(&window, platform::x11::requestFrameExtents(&window));
    window.show();
    const QString replacement = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    QTimer::singleShot(2000, &window, [&] {
        if (replacement.isEmpty())
            return QApplication::quit();
        std::printf("    // %s takes over\n", qPrintable(replacement));
        QProcess::startDetached(qEnvironmentVariable("GLOSSAMER_VIRTUAL_DISPLAY"),
                                {QStringLiteral("--replace-wm"), replacement});
        QTimer::singleShot(3000, &app, &QApplication::quit);
    });
    return QApplication::exec();
}
