#include "frmabout.h"

#include "platform/core/identity.h"
#include "platform/platform.h"

#include <QPushButton>
#include <QShortcut>

namespace {

const QString sansSerif = QStringLiteral("MS Sans Serif");
const QColor black(0, 0, 0);
const QColor red(255, 0, 0);
const QColor cyan(0, 255, 255);
const QColor olive(192, 192, 0);

// Black text on the cyan field, left-aligned, without a border, at a fixed size.
platform::Label *cyanLabel(QWidget *container, const char *name, const QString &text)
{
    auto *label = platform::named(new platform::Label(container), name);
    label->setText(text);
    platform::setForeColor(label, black);
    platform::setBackColor(label, cyan);
    return label;
}

} // namespace

FrmAbout::FrmAbout(QWidget *parent)
    : platform::Form(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("%1 Version %2 for 95/NT")
                       .arg(QLatin1String(platform::identity::name),
                            QLatin1String(platform::identity::shortVersion)));
    setWindowIcon(QIcon(QStringLiteral(":/help/emblem.png")));
    setTitleBarButtons(false, false, false);
    platform::setBackColor(this, cyan);
    platform::setForeColor(this, olive);
    createControls();
    arrangeTabOrder();
    setClientSize(6045, 4095);
    connectEvents();
}

void FrmAbout::createControls()
{
    QWidget *client = clientArea();

    fraCredit = platform::named(new platform::Frame(client), "fraCredit");
    platform::setBounds(fraCredit, 480, 2640, 4935, 615);
    platform::setBackColor(fraCredit, cyan);

    lblCredit
        = cyanLabel(fraCredit, "lblCredit", QStringLiteral("Written by the Inkmoth Software team"));
    platform::setBounds(lblCredit, 120, 240, 4695, 255);
    platform::setFont(lblCredit, sansSerif, 9.75);

    cmdOK = platform::named(new QPushButton(QStringLiteral("&OK"), client), "cmdOK");
    platform::setBounds(cmdOK, 4560, 3480, 1215, 375);
    cmdOK->setDefault(false);
    cmdOK->setAutoDefault(false);

    picLogo = platform::named(new platform::PictureBox(client), "picLogo");
    platform::setBounds(picLogo, 120, 240, 2310, 2250);
    picLogo->setPicture(QStringLiteral(":/help/logo.png"));
    picLogo->setAccessibleName(QStringLiteral("Inkmoth Software logo"));

    lblCopyright = cyanLabel(client, "lblCopyright",
                             QStringLiteral("Copyright \u00a9 2026 Inkmoth Software"));
    platform::setBounds(lblCopyright, 120, 3600, 4335, 255);
    platform::setFont(lblCopyright, sansSerif, 8.25, true, true);

    lblMaker = cyanLabel(client, "lblMaker", QStringLiteral("Inkmoth Software"));
    platform::setBounds(lblMaker, 2520, 720, 3135, 1695);
    platform::setFont(lblMaker, QStringLiteral("Arial"), 36, true);
    platform::setForeColor(lblMaker, red);
    // A screen reader reads a box's texts as the box opens, but passes over
    // one of fewer than three words, as the likely caption of a control: the
    // maker's name alone would go unsaid.
    lblMaker->setAccessibleName(QStringLiteral("Made by Inkmoth Software"));
}

void FrmAbout::arrangeTabOrder()
{
    // The labels and the frame take no focus, so the picture and the button
    // are the whole order. The picture holds the focus at open, so Enter and
    // Escape press nothing until Tab moves it to OK.
    QWidget::setTabOrder(picLogo, cmdOK);
    picLogo->setFocus();
}

void FrmAbout::connectEvents()
{
    connect(cmdOK, &QPushButton::clicked, this, &FrmAbout::cmdOK_Click);
    // A push button that is not the default still answers Enter while it has
    // the focus, as push buttons do on the desktops the box was designed for.
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter})
        new QShortcut(QKeySequence(key), cmdOK, cmdOK, &QPushButton::animateClick,
                      Qt::WidgetShortcut);
}

void FrmAbout::Form_Load()
{
    centreOnScreen();
}

void FrmAbout::cmdOK_Click()
{
    platform::unload(this);
}
