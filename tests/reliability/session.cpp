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
#include "mainwindowcontrols.h"
#include "modalcloser.h"
#include "platform/platform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <cstdio>

namespace {

constexpr int aboutOpenings = 100;

// Chooses the item and, inside the modal loop it runs, presses the OK button
// of the window it opens: the message box's, or the About box's cmdOK. True
// when the window showed and its button closed it; otherwise the closer
// closes it, so the session cannot hang.
bool openAndPressOk(FrmMain &form, const char *item)
{
    ModalCloser closer([](QWidget *modal) {
        QAbstractButton *ok = nullptr;
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            ok = box->button(QMessageBox::Ok);
        else if (qobject_cast<FrmAbout *>(modal))
            ok = modal->findChild<QPushButton *>(QStringLiteral("cmdOK"));
        if (ok)
            QTest::mouseClick(ok, Qt::LeftButton);
    });
    chooseMenuItem(&form, item);
    if (closer.sawModal() && !closer.hadToClose())
        return true;
    std::fprintf(stderr, "session: %s opened no window that its OK button closed\n", item);
    return false;
}

void command(FrmMain &form, const char *item)
{
    chooseMenuItem(&form, item);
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
                failures += !openAndPressOk(form, note);
            command(form, "SubMnuNoTitle");
            form.Restore();
        }
        command(form, "MnuFull");

        for (int i = 0; i < aboutOpenings; ++i)
            failures += !openAndPressOk(form, "SubMnuAbout");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::printf("session: %d About boxes and 8 notes opened and closed, %d failures\n",
                aboutOpenings, failures);
    return failures == 0 ? 0 : 1;
}
