/*
 * Builds a window of fixed pixel positions under a menu bar and switches it between a full and a
 * reduced layout. The constructor creates the controls, then the menus that act on them, and last
 * starts the timer whose timeouts rewrite the time label. Both layouts share one set of widgets:
 * showFull and showReduced hide, show and move them, and keep the two size entries in the menu
 * checked one at a time. A QApplication must exist first, because the exit button and the exit
 * entry connect to qApp.
 */
#include "baselinewindow.h"

#include <QApplication>
#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QFont sans(double points, bool bold, bool italic = false)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// The parent owns the label, so callers never delete it. The geometry counts from the parent's
// corner, so a label in a frame moves along with that frame.
QLabel *label(QWidget *parent, const QRect &geometry, const QFont &font)
{
    auto *label = new QLabel(parent);
    label->setGeometry(geometry);
    label->setFont(font);
    label->setAutoFillBackground(true);
    return label;
}

QLabel *timeBox(QWidget *parent, const QRect &geometry)
{
    QLabel *box = label(parent, geometry, sans(13.5, true));
    box->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return box;
}

// Changes a copy of the widget's palette and sets it back, so the other colour roles stay as they
// were. WindowText is the role a QLabel draws its text with.
void setColor(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

} // namespace

BaselineWindow::BaselineWindow()
    : m_menuBar(new QMenuBar(this))
    , m_timer(new QTimer(this))
{
    setWindowTitle(QStringLiteral("Glossamer baseline"));
    m_menuBar->setNativeMenuBar(false);
    auto *client = new QWidget(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout keeps the bar above the client widget, so the positions in createControls count
    // from below the bar.
    layout->setMenuBar(m_menuBar);
    layout->addWidget(client);
    createControls(client);
    createMenus();
    // This comes after createMenus because the bar's height hint depends on its entries. With a
    // hint of 22 pixels the window becomes 388 by 242.
    resize(388, 220 + m_menuBar->sizeHint().height());

    connect(m_timer, &QTimer::timeout, this, &BaselineWindow::showTime);
    m_timer->start(1000);
}

void BaselineWindow::createControls(QWidget *client)
{
    m_wordFrame = new QFrame(client);
    m_wordFrame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    m_wordFrame->setGeometry(8, 8, 369, 145);
    m_word = label(m_wordFrame, {8, 16, 321, 33}, sans(18, true));
    m_word->setText(QStringLiteral("Baseline"));
    setColor(m_word, Qt::blue);
    m_definition = label(m_wordFrame, {8, 64, 353, 73}, sans(13.5, false, true));
    m_definition->setWordWrap(true);
    m_definition->setText(QStringLiteral("The least a Qt Widgets window with these parts costs."));
    setColor(m_definition, Qt::red);

    m_timeFrame = new QFrame(client);
    m_timeFrame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    m_timeFrame->setGeometry(8, 160, 289, 49);
    m_date = timeBox(m_timeFrame, {8, 16, 137, 25});
    m_date->setText(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    m_time = timeBox(m_timeFrame, {152, 16, 129, 25});

    m_exit = new QPushButton(QStringLiteral("E&xit"), client);
    m_exit->setGeometry(304, 176, 73, 25);
    connect(m_exit, &QPushButton::clicked, qApp, &QApplication::quit);

    // This second copy of the word belongs to the client, not to m_wordFrame, so it can show while
    // that frame is hidden. Its text is copied from m_word, which must be filled before this
    // point.
    m_smallWord = label(client, {133, 3, 120, 23}, sans(14, true));
    m_smallWord->setText(m_word->text());
    setColor(m_smallWord, Qt::blue);
    m_smallWord->hide();
}

void BaselineWindow::createMenus()
{
    QMenu *file = m_menuBar->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&New Word"));
    connect(file->addAction(QStringLiteral("E&xit")), &QAction::triggered, qApp,
            &QApplication::quit);

    QMenu *options = m_menuBar->addMenu(QStringLiteral("&Options"));
    m_full = options->addAction(QStringLiteral("&Full size"), this, &BaselineWindow::showFull);
    m_full->setCheckable(true);
    // setChecked emits toggled but not triggered, so this marks the starting layout without
    // running showFull.
    m_full->setChecked(true);
    m_reduced
        = options->addAction(QStringLiteral("&Reduced size"), this, &BaselineWindow::showReduced);
    m_reduced->setCheckable(true);
    options->addAction(QStringLiteral("Remove &Menu"), m_menuBar, &QMenuBar::hide);

    QMenu *help = m_menuBar->addMenu(QStringLiteral("&Help"));
    help->addAction(QStringLiteral("&What does Glossamer do?"));
    help->addAction(QStringLiteral("&How do I auto-start Glossamer?"));
    help->addAction(QStringLiteral("What &does the \"Reduced Size\" option do?"));
    help->addAction(QStringLiteral("Will you make me a &custom Glossamer?"));
    help->addSeparator();
    help->addAction(QStringLiteral("&About"));
}

void BaselineWindow::showTime()
{
    m_time->setText(QTime::currentTime().toString(Qt::TextDate));
}

void BaselineWindow::showFull()
{
    // Clicking a checkable entry flips its mark before this runs, so choosing the current layout
    // again would leave it unchecked. Setting both marks here restores the pair.
    m_full->setChecked(true);
    m_reduced->setChecked(false);
    m_smallWord->hide();
    m_timeFrame->setGeometry(8, 160, 289, 49);
    m_time->move(152, 16);
    for (QWidget *control : std::initializer_list<QWidget *> {m_wordFrame, m_date, m_exit})
        control->show();
    resize(388, 220 + m_menuBar->sizeHint().height());
}

void BaselineWindow::showReduced()
{
    m_full->setChecked(false);
    m_reduced->setChecked(true);
    for (QWidget *control : std::initializer_list<QWidget *> {m_wordFrame, m_date, m_exit})
        control->hide();
    // The frame spans x 4 to 129, and the small word starts at 133 and ends at 253, so the two sit
    // side by side within the width of 255.
    m_timeFrame->setGeometry(4, 0, 125, 29);
    m_time->move(2, 2);
    m_smallWord->show();
    resize(255, 30 + m_menuBar->sizeHint().height());
}
