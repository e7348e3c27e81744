#pragma once

#include "platform/widgets/form.h"

class QAction;
class QMenu;
class QPushButton;

namespace platform {
class Frame;
class Label;
class Timer;
} // namespace platform

// The main window: a word and its definition, the date and the time, and the
// menus. Everything that changes while it runs lives in its controls and
// menus; the window keeps no state of its own.
class FrmMain : public platform::Form
{
    Q_OBJECT

public:
    explicit FrmMain(QWidget *parent = nullptr);

    // Draws an entry of the word table and shows it.
    void ChangeWord();
    // Brings back the menu bar and makes the window 200 twips taller.
    void Restore();

protected:
    void Form_Load() override;

private:
    void createControls();
    void createMenus();
    void connectEvents();

    void Timer1_Timer();
    void MnuFull_Click();
    void MnuReduced_Click();
    void SubMnuNoTitle_Click();
    void SubMnuWhat_Click();
    void SubMnuAuto_Click();
    void SubMnuOption_Click();
    void SubMnuCustom_Click();
    void SubMnuAbout_Click();

    platform::Timer *Timer1;
    platform::Frame *fraWord;
    platform::Label *lblWord;
    platform::Label *lblDef;
    platform::Frame *fraTime;
    platform::Label *lblTime;
    platform::Label *lblDate;
    QPushButton *cmdExit;
    platform::Label *lblTimeSm;
    platform::Label *lblWordSm;

    QMenu *mnuFile;
    QAction *SubMnuNewWord;
    QAction *SubMnuExit;
    QMenu *MnuOptions;
    QAction *MnuFull;
    QAction *MnuReduced;
    QAction *SubMnuNoTitle;
    QMenu *mnuHelp;
    QAction *SubMnuWhat;
    QAction *SubMnuAuto;
    QAction *SubMnuOption;
    QAction *SubMnuCustom;
    QAction *SubMnuLine1;
    QAction *SubMnuAbout;
};
