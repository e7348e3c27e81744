#pragma once

#include <functional>

class FrmAbout;
class QWidget;

// The About box the program has made and not yet destroyed, shown or not, or
// null. The program has one at a time: it opens the box modal and destroys it
// once closed.
FrmAbout *aboutBox();

// Chooses Help > About on the main window and runs the steps on the box once
// it shows, inside the box's modal loop. Whatever the steps leave open is
// closed afterwards, so the command returns even when a step fails.
void withAboutBox(const QWidget *mainWindow, const std::function<void(FrmAbout *)> &steps);
