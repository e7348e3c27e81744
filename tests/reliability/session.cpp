// A scripted session for the leak checkers (valgrind's memcheck, or
// LeakSanitizer in the sanitizer build): the About box opened and closed 100
// times, every help note shown in the real message box and closed with its OK
// button, and every other command once, in both layouts. Every window is
// created and destroyed the way the program does it; at the end the main
// window is destroyed too, so whatever is still held was leaked.
//
// Exits with 1 when a box could not be found and closed.

#include "fakerandom.h"
#include "help/frmabout.h"
#include "mainwindow/frmmain.h"
#include "platform/platform.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>

namespace {

constexpr int aboutOpenings = 100;

// Waits, inside the modal loop that the menu command runs, for a visible
// window of the given kind, and presses the button that closes it. Should it
// never show, or have no such button, the modal window is destroyed after a
// while, so the session cannot hang, and the attempt counts as a failure.
template<class Box> class Closer : public QObject
{
public:
    explicit Closer(std::function<QAbstractButton *(Box *)> button)
        : m_button(std::move(button))
    {
        QTimer::singleShot(0, this, [this] { attempt(); });
    }
    bool closed() const { return m_closed; }

private:
    void attempt()
    {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<Box *>(window);
            if (!box || !box->isVisible())
                continue;
            if (QAbstractButton *button = m_button(box)) {
                QTest::mouseClick(button, Qt::LeftButton);
                m_closed = true;
                return;
            }
        }
        if (++m_attempts < 500) {
            QTimer::singleShot(10, this, [this] { attempt(); });
        } else if (QWidget *modal = QApplication::activeModalWidget()) {
            std::fprintf(stderr, "session: no way to close %s\n", modal->metaObject()->className());
            modal->deleteLater();
        }
    }

    std::function<QAbstractButton *(Box *)> m_button;
    int m_attempts = 0;
    bool m_closed = false;
};

bool showNote(FrmMain &form, const char *item)
{
    Closer<QMessageBox> closer([](QMessageBox *box) { return box->button(QMessageBox::Ok); });
    form.findChild<QAction *>(QLatin1String(item))->trigger();
    return closer.closed();
}

bool showAbout(FrmMain &form)
{
    Closer<FrmAbout> closer(
        [](FrmAbout *box) { return box->findChild<QPushButton *>(QStringLiteral("cmdOK")); });
    form.findChild<QAction *>(QStringLiteral("SubMnuAbout"))->trigger();
    return closer.closed();
}

void command(FrmMain &form, const char *item)
{
    form.findChild<QAction *>(QLatin1String(item))->trigger();
    QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    FakeRandom random({0.25f});
    int failures = 0;
    {
        FrmMain form;
        platform::loadAndShow(&form);
        if (!QTest::qWaitForWindowExposed(&form))
            ++failures;

        for (const char *mode : {"MnuFull", "MnuReduced"}) {
            command(form, mode);
            command(form, "SubMnuNewWord");
            for (const char *note : {"SubMnuWhat", "SubMnuAuto", "SubMnuOption", "SubMnuCustom"})
                failures += !showNote(form, note);
            command(form, "SubMnuNoTitle");
            form.Restore();
        }
        command(form, "MnuFull");

        for (int i = 0; i < aboutOpenings; ++i)
            failures += !showAbout(form);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::printf("session: %d About boxes and 8 notes opened and closed, %d failures\n",
                aboutOpenings, failures);
    return failures == 0 ? 0 : 1;
}
