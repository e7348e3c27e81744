/*
 * Builds a window that shows a random word with its definition above a running clock, and switches
 * it between a full and a reduced layout. The constructor makes the menus and controls first and
 * connects them last, since the connections need those pointers set. After that the work is done
 * in handlers: a timer rewrites the clock labels, ChangeWord draws an entry and writes it to the
 * labels, and the Options commands hide, show and resize. Both layouts exist from the start, and
 * the labels of the hidden one are kept up to date too, so a switch has nothing to fetch.
 */
#include "frmmain.h"

#include "help/frmabout.h"
#include "help/helpnotes.h"
#include "platform/core/identity.h"
#include "platform/platform.h"
#include "vocabulary/wordtable.h"

#include <QMenu>
#include <QPushButton>

namespace {

const QString sansSerif = QStringLiteral("MS Sans Serif");
// Colours the word in both layouts, so lblWord and lblWordSm match.
const QColor blue(0, 0, 255);
const QColor red(255, 0, 0);

void showNote(const help::Note &note)
{
    // The body goes first and the title last, the reverse of their order in Note.
    platform::msgBox(note.text, platform::Information, note.title);
}

// Gives the clock and date labels one look, and leaves position and size to the caller. The
// container becomes the Qt parent, so it deletes the label and hides it when it is hidden itself.
platform::Label *timeBox(QWidget *container, const char *name)
{
    auto *label = platform::named(new platform::Label(container), name);
    platform::setFont(label, sansSerif, 13.5, true);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
}

} // namespace

FrmMain::FrmMain(QWidget *parent)
    : platform::Form(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QLatin1String(platform::identity::name));
    setWindowIcon(QIcon(QStringLiteral(":/mainwindow/glossamer.png")));
    createMenus();
    setClientSize(5820, 3300);
    createWindow();
    createControls();
    connectEvents();
}

void FrmMain::createControls()
{
    QWidget *client = clientArea();
    Timer1 = platform::named(new platform::Timer(1000, this), "Timer1");

    fraWord = platform::named(new platform::Frame(client), "fraWord");
    // Bounds are left, top, width and height, relative to the parent. This frame ends at 120 +
    // 5535 = 5655, as does cmdExit at 4560 + 1095, so their right edges line up.
    platform::setBounds(fraWord, 120, 120, 5535, 2175);

    lblWord = platform::named(new platform::Label(fraWord), "lblWord");
    platform::setBounds(lblWord, 120, 240, 4815, 495);
    lblWord->setText(QStringLiteral("Glossamer"));
    platform::setFont(lblWord, sansSerif, 18, true);
    platform::setForeColor(lblWord, blue);

    lblDef = platform::named(new platform::Label(fraWord), "lblDef");
    platform::setBounds(lblDef, 120, 960, 5295, 1095);
    lblDef->setText(QStringLiteral("Definition"));
    platform::setFont(lblDef, sansSerif, 13.5, false, true);
    platform::setForeColor(lblDef, red);

    fraTime = platform::named(new platform::Frame(client), "fraTime");
    platform::setBounds(fraTime, 120, 2400, 4335, 735);

    lblTime = timeBox(fraTime, "lblTime");
    platform::setBounds(lblTime, 2280, 240, 1935, 375);
    platform::setSingleBorder(lblTime);

    lblDate = timeBox(fraTime, "lblDate");
    platform::setBounds(lblDate, 120, 240, 2055, 375);
    platform::setSingleBorder(lblDate);

    cmdExit = platform::named(new QPushButton(QStringLiteral("E&xit"), client), "cmdExit");
    platform::setBounds(cmdExit, 4560, 2640, 1095, 375);
    // With auto-default on, Qt lets Enter press a button inside a dialog.
    cmdExit->setAutoDefault(false);

    // The two small labels are children of the client area, not of a frame: the reduced layout
    // hides both frames, and would hide these with them.
    lblTimeSm = timeBox(client, "lblTimeSm");
    platform::setBounds(lblTimeSm, 2400, 960, 1935, 375);
    lblTimeSm->hide();

    lblWordSm = platform::named(new platform::Label(client), "lblWordSm");
    platform::setBounds(lblWordSm, 4440, 1440, 615, 255);
    lblWordSm->hide();

    // Only the button takes the keyboard focus; it holds it whenever it is shown.
    cmdExit->setFocus();
}

void FrmMain::createMenus()
{
    mnuFile = addMenu(QStringLiteral("&File"));
    SubMnuNewWord
        = platform::named(mnuFile->addAction(QStringLiteral("&New Word")), "SubMnuNewWord");
    SubMnuExit = platform::named(mnuFile->addAction(QStringLiteral("E&xit")), "SubMnuExit");

    MnuOptions = addMenu(QStringLiteral("&Options"));
    MnuFull = platform::named(MnuOptions->addAction(QStringLiteral("&Full size")), "MnuFull");
    MnuFull->setCheckable(true);
    // Matches the layout createControls has just been asked for. No action group ties the two size
    // items together; their handlers keep exactly one ticked.
    MnuFull->setChecked(true);
    MnuReduced
        = platform::named(MnuOptions->addAction(QStringLiteral("&Reduced size")), "MnuReduced");
    MnuReduced->setCheckable(true);
    SubMnuNoTitle
        = platform::named(MnuOptions->addAction(QStringLiteral("Remove &Menu")), "SubMnuNoTitle");

    mnuHelp = addMenu(QStringLiteral("&Help"));
    SubMnuWhat = platform::named(mnuHelp->addAction(QStringLiteral("&What does Glossamer do?")),
                                 "SubMnuWhat");
    SubMnuAuto = platform::named(
        mnuHelp->addAction(QStringLiteral("&How do I auto-start Glossamer?")), "SubMnuAuto");
    SubMnuOption = platform::named(
        mnuHelp->addAction(QStringLiteral("What &does the \"Reduced Size\" option do?")),
        "SubMnuOption");
    SubMnuCustom = platform::named(
        mnuHelp->addAction(QStringLiteral("Will you make me a &custom Glossamer?")),
        "SubMnuCustom");
    SubMnuLine1 = platform::named(mnuHelp->addSeparator(), "SubMnuLine1");
    SubMnuAbout = platform::named(mnuHelp->addAction(QStringLiteral("&About")), "SubMnuAbout");

    platform::named(mnuFile, "mnuFile");
    platform::named(MnuOptions, "MnuOptions");
    platform::named(mnuHelp, "mnuHelp");
}

void FrmMain::connectEvents()
{
    connect(Timer1, &platform::Timer::timeout, this, &FrmMain::Timer1_Timer);
    // Passing the window as context ends the connection when the window is destroyed, although the
    // slot is a free function.
    connect(cmdExit, &QPushButton::clicked, this, &platform::end);
    connect(SubMnuNewWord, &QAction::triggered, this, &FrmMain::ChangeWord);
    connect(SubMnuExit, &QAction::triggered, this, &platform::end);
    connect(MnuFull, &QAction::triggered, this, &FrmMain::MnuFull_Click);
    connect(MnuReduced, &QAction::triggered, this, &FrmMain::MnuReduced_Click);
    connect(SubMnuNoTitle, &QAction::triggered, this, &FrmMain::SubMnuNoTitle_Click);
    connect(SubMnuWhat, &QAction::triggered, this, &FrmMain::SubMnuWhat_Click);
    connect(SubMnuAuto, &QAction::triggered, this, &FrmMain::SubMnuAuto_Click);
    connect(SubMnuOption, &QAction::triggered, this, &FrmMain::SubMnuOption_Click);
    connect(SubMnuCustom, &QAction::triggered, this, &FrmMain::SubMnuCustom_Click);
    connect(SubMnuAbout, &QAction::triggered, this, &FrmMain::SubMnuAbout_Click);

    // Every way back to the menu bar.
    connect(this, &platform::Form::dblClick, this, &FrmMain::Restore);
    connect(this, &platform::Form::menuKey, this, &FrmMain::Restore);
    for (platform::Frame *frame : {fraWord, fraTime})
        connect(frame, &platform::Frame::dblClick, this, &FrmMain::Restore);
    // lblWordSm is left out because a single click is enough there, as connected below.
    for (platform::Label *label : {lblWord, lblDef, lblTime, lblDate, lblTimeSm})
        connect(label, &platform::Label::dblClick, this, &FrmMain::Restore);
    connect(lblWordSm, &platform::Label::click, this, &FrmMain::Restore);
}

void FrmMain::Form_Load()
{
    // Runs apart from the constructor, when the controls already exist, so ChangeWord can replace
    // the placeholder texts they were built with.
    centreOnScreen();
    ChangeWord();
}

void FrmMain::ChangeWord()
{
    // Each draw reseeds first; the number from rnd is then turned into a table position by
    // drawPosition.
    platform::randomize();
    const vocabulary::WordEntry &entry
        = vocabulary::WordTable::at(vocabulary::drawPosition(platform::rnd()));
    lblWord->setText(entry.word);
    // Written even while hidden, so that a new word chosen in either layout shows in both.
    lblWordSm->setText(entry.word);
    lblDef->setText(entry.definition);
    // Joins word and definition into one announcement, with a full stop between them: "word" and
    // "meaning" are read as "word. meaning".
    platform::announce(this, entry.word + QStringLiteral(". ") + entry.definition);
}

void FrmMain::Restore()
{
    // Undoes SubMnuNoTitle_Click: the menus come back and the height it took away is returned.
    platform::setMenusVisible({mnuFile, MnuOptions, mnuHelp}, true);
    setOuterHeight(outerHeight() + 200);
}

void FrmMain::Timer1_Timer()
{
    // Two separate readings: each label shows the clock as it was when written.
    lblTime->setText(platform::timeText());
    // The small clock is updated in the full layout as well, so it is already current when the
    // reduced one appears.
    lblTimeSm->setText(platform::timeText());
    lblDate->setText(platform::dateText());
}

void FrmMain::MnuFull_Click()
{
    // Qt flips a checkable item before this handler runs, so choosing the item already ticked
    // would clear it; setting both marks outright prevents that. setChecked does not emit
    // triggered, so neither handler calls the other.
    MnuReduced->setChecked(false);
    MnuFull->setChecked(true);
    // These are outer sizes, while the constructor sets the client area: 5880 by 3930 against 5820
    // by 3300 leaves 60 across and 630 down for what surrounds it.
    setOuterHeight(3930);
    setOuterWidth(5880);
    // The bounds and the font size repeat those in createControls, so a change to the full layout
    // has to be made in both places.
    platform::setBounds(fraTime, 120, 2400, 4335, 735);
    platform::setBounds(lblTime, 2280, 240, 1935, 375);
    platform::setBounds(fraWord, 120, 120, 5535, 2175);
    platform::setBounds(lblWord, 120, 240, 4815, 495);
    platform::setFontSize(lblWord, 18);
    // lblWord and lblTime are not listed because they are never hidden themselves: they return
    // with their frames.
    platform::setVisible({lblDef, lblDate, cmdExit, fraTime, fraWord}, true);
    lblWordSm->hide();
    lblTimeSm->hide();
    // Must follow the line that shows the button, as Qt gives the focus at once only to a visible
    // widget. MnuReduced_Click had cleared it.
    cmdExit->setFocus();
}

void FrmMain::MnuReduced_Click()
{
    MnuReduced->setChecked(true);
    MnuFull->setChecked(false);
    setOuterHeight(1100);
    setOuterWidth(3915);
    // Hiding the frames also takes lblWord and lblTime off the screen, while they keep their
    // texts.
    platform::setVisible({lblDef, lblDate, cmdExit, fraWord, fraTime}, false);
    // With no other control to take it, Qt leaves the focus on the hidden
    // button, where Space would still press it.
    cmdExit->clearFocus();

    lblWordSm->show();
    // Replaces the bounds from createControls. The clock below ends at 120 + 1575 = 1695 and the
    // word runs from 2000 to 3800, so they sit side by side within the width of 3915.
    platform::setBounds(lblWordSm, 2000, 40, 1800, 350);
    platform::setFontName(lblWordSm, sansSerif);
    platform::setForeColor(lblWordSm, blue);
    platform::setFontBold(lblWordSm, true);
    platform::setFontSize(lblWordSm, 14);
    lblWordSm->setText(lblWord->text());

    lblTimeSm->show();
    platform::setBounds(lblTimeSm, 120, 40, 1575, 375);
}

void FrmMain::SubMnuNoTitle_Click()
{
    platform::setMenusVisible({mnuFile, MnuOptions, mnuHelp}, false);
    // Works from the present height, so it suits both layouts: 3930 becomes 3730 and 1100 becomes
    // 900, and one Restore brings either back.
    setOuterHeight(outerHeight() - 200);
}

void FrmMain::SubMnuWhat_Click()
{
    showNote(help::whatNote());
}

void FrmMain::SubMnuAuto_Click()
{
    showNote(help::autoStartNote());
}

void FrmMain::SubMnuOption_Click()
{
    showNote(help::reducedSizeNote());
}

void FrmMain::SubMnuCustom_Click()
{
    showNote(help::customNote());
}

void FrmMain::SubMnuAbout_Click()
{
    // A new form is made for each showing, without a parent, and no pointer to it is kept here.
    platform::showModal(new FrmAbout);
}
