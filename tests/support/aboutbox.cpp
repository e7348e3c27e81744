/*
 * Finds the box by scanning the application's top-level widgets afresh at each use, so no pointer
 * is kept here that could dangle.
 */
#include "aboutbox.h"

#include "help/frmabout.h"
#include "modalcloser.h"

#include <QApplication>
#include <QTest>

FrmAbout *aboutBox()
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows)
        if (auto *about = qobject_cast<FrmAbout *>(window))
            return about;
    return nullptr;
}

void withAboutBox(const QWidget *mainWindow, const std::function<void(FrmAbout *)> &steps)
{
    whileModalOpen(mainWindow, "SubMnuAbout", [&] {
        // On a timeout this returns from the lambda, and the steps are skipped.
        QTRY_VERIFY(aboutBox() && aboutBox()->isVisible());
        steps(aboutBox());
    });
}
