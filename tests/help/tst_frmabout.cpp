/*
 * Drives the About box and the help note boxes of a real main window with X11 keys and clicks, and
 * checks their geometry, focus, closing and what a screen reader gets. One main window, on a fake
 * clock and fake random values, serves the whole run: init() notes its state and cleanup()
 * compares it, so a test must leave it unchanged and active. Tests of fixed properties build an
 * FrmAbout of their own without showing it. The others pass their steps as a lambda that runs
 * while the box is open; a failed check in there leaves the lambda, not the test function.
 */
#include "aboutbox.h"
#include "fakeclock.h"
#include "fakerandom.h"
#include "help/frmabout.h"
#include "help/helpnotes.h"
#include "mainwindow/frmmain.h"
#include "mainwindowstate.h"
#include "modalcloser.h"
#include "platform/platform.h"
#include "x11test.h"

#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

namespace {

const QColor black(0, 0, 0);
const QColor red(255, 0, 0);
const QColor cyan(0, 255, 255);

// Searches the whole tree below the window, so a control inside a frame is found as well. Null if
// no child has both the name and the type T.
template<class T = QWidget> T *control(const QWidget *window, const QString &name)
{
    return window->findChild<T *>(name);
}

// Counts the requests to close a window that reach it.
class CloseRequests : public QObject
{
public:
    // Qt drops the filter when either object is destroyed, so the counter may outlive a window
    // that closes during the test.
    explicit CloseRequests(QWidget *window) { window->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Close)
            ++count;
        // The event goes on to the window, which still decides for itself whether to close.
        return false;
    }
};

// The frame is the window manager's; centred means its middle is the screen's,
// to the half pixel that rounding leaves.
void verifyCentredAtDesignSize(FrmAbout *about)
{
    // At 15 units to the pixel, as the 2310 units of the 154 pixel logo give, this is 403 by 273
    // pixels.
    QCOMPARE(about->clientArea()->size(),
             QSize(platform::toPixels(6045), platform::toPixels(4095)));
    const float top = float(platform::screenHeight() - about->outerHeight()) / 2.0f;
    const float left = float(platform::screenWidth() - about->outerWidth()) / 2.0f;
    QCOMPARE(about->outerTop(), top);
    // The box is handed a negative left where it is wider than the screen, but
    // a dialog is the manager's to keep on screen: openbox moves a dialog that
    // sticks out back to the edge, and the box then reads the left it has.
    const bool keptOnScreen = left < 0 && about->outerLeft() == 0;
    QVERIFY2(about->outerLeft() == left || keptOnScreen,
             qPrintable(QString::number(about->outerLeft())));

    const QRect screen = about->screen()->geometry();
    QRect frame;
    QTRY_VERIFY((frame = x11test::frameRect(about)).width() > about->width());
    QTRY_COMPARE(frame = x11test::frameRect(about),
                 QRect(keptOnScreen ? 0 : platform::toPixels(left), platform::toPixels(top),
                       platform::toPixels(about->outerWidth()),
                       platform::toPixels(about->outerHeight())));
    // The offset is doubled to keep half pixels in whole numbers. With 5 pixels to spare, 2 on the
    // left and 3 on the right, the middle is half a pixel off and the value is 1, which still
    // passes.
    const QPoint off = x11test::twiceOffCentre(frame, screen);
    qInfo("About box: outer %dx%d px at %d,%d on a %dx%d screen; off centre by %g,%g px",
          frame.width(), frame.height(), frame.x(), frame.y(), screen.width(), screen.height(),
          off.x() / 2.0, off.y() / 2.0);
    QVERIFY((qAbs(off.x()) <= 1 || keptOnScreen) && qAbs(off.y()) <= 1);
}

} // namespace

class TestFrmAbout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void controlsAsDesigned_data();
    void controlsAsDesigned();
    void windowAsDesigned();
    void readsToAScreenReader();
    void opensCentredAtDesignSizeEachTime();
    void keyboard_data();
    void keyboard();
    void noteIsAModalInformationBox();
    void belongsToTheMainWindowWhereverTheFocusIs_data();
    void belongsToTheMainWindowWhereverTheFocusIs();

private:
    void withAbout(const std::function<void(FrmAbout *)> &steps);

    // The fakes are made before the main window and deleted after it, so they are there for the
    // whole of its life.
    FakeClock *m_clock = nullptr;
    FakeRandom *m_random = nullptr;
    FrmMain *m_main = nullptr;
    QStringList m_mainBefore;
};

void TestFrmAbout::initTestCase()
{
    m_clock = new FakeClock;
    m_random = new FakeRandom({0.6f});
    m_main = new FrmMain;
    platform::loadAndShow(m_main);
    QVERIFY(QTest::qWaitForWindowActive(m_main));
    // The clock is not under test: a tick would read as a change to the main window.
    control<QTimer>(m_main, QStringLiteral("Timer1"))->stop();
}

void TestFrmAbout::cleanupTestCase()
{
    delete m_main;
    delete m_random;
    delete m_clock;
}

void TestFrmAbout::init()
{
    m_mainBefore = mainWindowState(m_main);
}

void TestFrmAbout::cleanup()
{
    // Whatever the box did, the main window looks as it did before.
    QCOMPARE(mainWindowState(m_main), m_mainBefore);
    // The window manager hands the activation back some time after a box closes. The next test
    // sends keys and expects focus, so it must not start before that.
    QVERIFY(QTest::qWaitForWindowActive(m_main));
}

void TestFrmAbout::withAbout(const std::function<void(FrmAbout *)> &steps)
{
    // If the box does not become the active window, the macro returns from this lambda and the
    // steps are not run, though the test is marked as failed.
    withAboutBox(m_main, [&](FrmAbout *about) {
        // Not qWaitForWindowActive: Qt counts a dialog as active while the
        // window it belongs to still is.
        QTRY_COMPARE(QApplication::activeWindow(), about);
        steps(about);
    });
}

void TestFrmAbout::controlsAsDesigned_data()
{
    // The bounds are relative to the container and in design units, not pixels. An empty text
    // means that controlsAsDesigned() skips the checks on text, and an invalid colour that it
    // skips the one on colour.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("container");
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QColor>("foreColor");

    // Controls given no font of their own are expected to keep the application's.
    const QFont toolkit = QApplication::font();
    const QFont credit = platform::font(QStringLiteral("MS Sans Serif"), 9.75);
    const QFont copyright = platform::font(QStringLiteral("MS Sans Serif"), 8.25, true, true);
    const QFont maker = platform::font(QStringLiteral("Arial"), 36, true);
    const QString window = QStringLiteral("client area");

    // In the order the window creates them.
    QTest::newRow("fraCredit") << QStringLiteral("fraCredit") << window
                               << QRect(480, 2640, 4935, 615) << QString() << toolkit << QColor();
    QTest::newRow("lblCredit") << QStringLiteral("lblCredit") << QStringLiteral("fraCredit")
                               << QRect(120, 240, 4695, 255)
                               << QStringLiteral("Written by the Inkmoth Software team") << credit
                               << black;
    QTest::newRow("cmdOK") << QStringLiteral("cmdOK") << window << QRect(4560, 3480, 1215, 375)
                           << QStringLiteral("&OK") << toolkit
                           << QApplication::palette().color(QPalette::ButtonText);
    // Sized by its 154 x 150 pixel picture.
    QTest::newRow("picLogo") << QStringLiteral("picLogo") << window << QRect(120, 240, 2310, 2250)
                             << QString() << toolkit << QColor();
    QTest::newRow("lblCopyright") << QStringLiteral("lblCopyright") << window
                                  << QRect(120, 3600, 4335, 255)
                                  << QStringLiteral("Copyright \u00a9 2026 Inkmoth Software")
                                  << copyright << black;
    QTest::newRow("lblMaker") << QStringLiteral("lblMaker") << window
                              << QRect(2520, 720, 3135, 1695) << QStringLiteral("Inkmoth Software")
                              << maker << red;
}

void TestFrmAbout::controlsAsDesigned()
{
    QFETCH(QString, name);
    QFETCH(QString, container);
    QFETCH(QRect, bounds);
    QFETCH(QString, text);
    QFETCH(QFont, font);
    QFETCH(QColor, foreColor);

    FrmAbout about;
    QWidget *widget = control(&about, name);
    QVERIFY(widget);
    const QWidget *parent = widget->parentWidget();
    // The client area is recognised by its pointer and given the name used in the rows; any other
    // parent goes by its object name.
    QCOMPARE(parent == about.clientArea() ? QStringLiteral("client area") : parent->objectName(),
             container);
    QCOMPARE(platform::bounds(widget), bounds);
    QCOMPARE(widget->font(), font);
    if (foreColor.isValid())
        QCOMPARE(widget->palette().color(widget->foregroundRole()), foreColor);

    // The logo is a QLabel too, but it shows a picture: its empty text keeps it out of the checks
    // on wording, background and fit.
    if (auto *label = qobject_cast<QLabel *>(widget); label && !text.isEmpty()) {
        QCOMPARE(label->text(), text);
        QCOMPARE(label->palette().color(label->backgroundRole()), cyan);
        QVERIFY(label->autoFillBackground());
        QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
        QCOMPARE(label->frameShape(), QFrame::NoFrame);
        // Every word fits across and every line fits down: nothing is clipped.
        QCOMPARE(QFontInfo(label->font()).family(), QStringLiteral("Liberation Sans"));
        // These widths are those of the family checked just above. With another font installed the
        // test stops there, rather than at a word that seems too wide.
        const QFontMetrics metrics(label->font());
        for (const QString &word : text.split(QLatin1Char(' ')))
            QVERIFY2(metrics.horizontalAdvance(word) <= label->width(), qPrintable(word));
        QVERIFY(label->heightForWidth(label->width()) <= label->height());
    } else if (auto *button = qobject_cast<QPushButton *>(widget)) {
        QCOMPARE(button->text(), text);
        // Either flag could let Enter press OK while the focus is on the picture, which keyboard()
        // expects not to happen.
        QVERIFY(!button->isDefault());
        QVERIFY(!button->autoDefault());
    }
}

void TestFrmAbout::windowAsDesigned()
{
    FrmAbout about;
    QCOMPARE(about.windowTitle(), QStringLiteral("Glossamer Version 1.0 for 95/NT"));
    QVERIFY(!about.menuBar());
    QCOMPARE(about.palette().color(QPalette::Window), cyan);
    QCOMPARE(about.palette().color(QPalette::WindowText), QColor(192, 192, 0));
    QCOMPARE(control(&about, QStringLiteral("fraCredit"))->palette().color(QPalette::Window), cyan);

    const Qt::WindowFlags buttons = Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
    // None of the four may be set, while the title hint must be: a title bar with a caption but no
    // system menu and no buttons.
    QCOMPARE(about.windowFlags() & buttons, Qt::WindowFlags());
    QVERIFY(about.windowFlags() & Qt::WindowTitleHint);

    // The emblem, not the main window's icon.
    const QImage icon = about.windowIcon().pixmap(32, 32).toImage();
    QCOMPARE(icon.size(), QSize(32, 32));
    // Images in different formats can compare as unequal though they look the same, so the
    // resource is converted to the icon's format first.
    QCOMPARE(icon, QImage(QStringLiteral(":/help/emblem.png")).convertToFormat(icon.format()));
    const auto *logo = control<QLabel>(&about, QStringLiteral("picLogo"));
    QCOMPARE(logo->pixmap().size(), QSize(154, 150));

    // Creation order is stacking order: later controls lie above earlier ones.
    QStringList created;
    // children() holds direct children in the order they were made, so lblCredit, inside its
    // frame, is not among them. A helper object added to the client area would show up here and
    // fail the comparison.
    for (const QObject *child : about.clientArea()->children())
        created << child->objectName();
    QCOMPARE(created,
             QStringList({QStringLiteral("fraCredit"), QStringLiteral("cmdOK"),
                          QStringLiteral("picLogo"), QStringLiteral("lblCopyright"),
                          QStringLiteral("lblMaker")}));

    // Of the controls only the picture and the button take the focus, in that order.
    QStringList tabOrder;
    QWidget *next = control(&about, QStringLiteral("picLogo"));
    // The focus chain is a ring that also holds widgets Tab passes over, hence the test of the
    // policy. The loop starts at the picture and ends on coming back to it, so its condition has
    // to come last.
    do {
        if (next->focusPolicy() & Qt::TabFocus)
            tabOrder << next->objectName();
        next = next->nextInFocusChain();
    } while (next != control(&about, QStringLiteral("picLogo")));
    QCOMPARE(tabOrder, QStringList({QStringLiteral("picLogo"), QStringLiteral("cmdOK")}));
}

void TestFrmAbout::readsToAScreenReader()
{
    FrmAbout about;
    const auto read = [&](const char *name, QAccessible::Text what) {
        QAccessibleInterface *face
            = QAccessible::queryAccessibleInterface(control(&about, QLatin1String(name)));
        return face ? face->text(what) : QString();
    };
    const auto role = [&](const char *name) {
        return QAccessible::queryAccessibleInterface(control(&about, QLatin1String(name)))->role();
    };
    // The name is read without the "&" that marks the shortcut in the button's text.
    QCOMPARE(read("cmdOK", QAccessible::Name), QStringLiteral("OK"));
    QCOMPARE(role("cmdOK"), QAccessible::Button);
    QCOMPARE(read("picLogo", QAccessible::Name), QStringLiteral("Inkmoth Software logo"));
    QCOMPARE(role("picLogo"), QAccessible::Graphic);
    // This name differs from the text on the label, which is just "Inkmoth Software".
    QCOMPARE(read("lblMaker", QAccessible::Name), QStringLiteral("Made by Inkmoth Software"));
    QCOMPARE(read("lblCredit", QAccessible::Name),
             QStringLiteral("Written by the Inkmoth Software team"));
    QCOMPARE(read("lblCopyright", QAccessible::Name),
             QStringLiteral("Copyright \u00a9 2026 Inkmoth Software"));
}

void TestFrmAbout::opensCentredAtDesignSizeEachTime()
{
    QString windowId;
    QRect okBefore;
    withAbout([&](FrmAbout *about) {
        verifyCentredAtDesignSize(about);
        // A failed check in the helper returns from the helper alone, so the steps here have to
        // ask before they go on.
        if (QTest::currentTestFailed())
            return;
        QVERIFY(control(about, QStringLiteral("picLogo"))->hasFocus());
        auto *ok = control<QPushButton>(about, QStringLiteral("cmdOK"));
        okBefore = platform::bounds(ok);

        // Widened through the window manager, as a user dragging its border would.
        const int frameWidth = x11test::frameRect(about).width() - about->width();
        // The size asked for is that of the window without its frame, so the frame should end up
        // at this width plus the borders measured above.
        const int wider = about->width() + 150;
        QCOMPARE(QProcess::execute(QStringLiteral("xdotool"),
                                   {QStringLiteral("windowsize"), QString::number(about->winId()),
                                    QString::number(wider), QString::number(about->height())}),
                 0);
        QTRY_COMPARE(about->width(), wider);
        QTRY_COMPARE(x11test::frameRect(about).width(), wider + frameWidth);
        QCOMPARE(platform::bounds(ok), okBefore); // nothing inside follows the border

        // Becomes null when the box is destroyed, so the wait below proves that OK did more than
        // hide it.
        QPointer<FrmAbout> closing(about);
        x11test::click(x11test::centreOf(ok));
        QTRY_VERIFY(closing.isNull());
    });

    // The second box must come up at the design size and centred again: the widening of the first
    // one is not carried over.
    withAbout([&](FrmAbout *about) {
        verifyCentredAtDesignSize(about);
        QCOMPARE(platform::bounds(control(about, QStringLiteral("cmdOK"))), okBefore);
    });
}

void TestFrmAbout::keyboard_data()
{
    // Steps are X key names parted by spaces and sent in turn; closes tells whether the box should
    // be gone after the last.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("closes");

    // "close" is the window manager's request to close the window, straight to it.
    const auto steps
        = [](const char *list) { return QString::fromLatin1(list).split(QLatin1Char(' ')); };
    // The focus starts on the picture, and OK is neither the default nor the cancel button.
    QTest::newRow("Enter at open") << steps("Return") << false;
    QTest::newRow("keypad Enter at open") << steps("KP_Enter") << false;
    QTest::newRow("Escape at open") << steps("Escape") << false;
    // Two controls take the focus, so the second Tab is back where the first one started.
    QTest::newRow("Tab twice, back to the picture, then Enter") << steps("Tab Tab Return") << false;
    QTest::newRow("Tab then Escape") << steps("Tab Escape") << false;
    QTest::newRow("window manager close, Alt+F4") << steps("alt+F4") << false;
    QTest::newRow("window manager close request") << steps("close") << false;

    QTest::newRow("Tab then Enter") << steps("Tab Return") << true;
    QTest::newRow("Tab then keypad Enter") << steps("Tab KP_Enter") << true;
    QTest::newRow("Tab then Space") << steps("Tab space") << true;
    // The "&" in "&OK" makes this shortcut, which works without the focus being on the button.
    QTest::newRow("Alt+O at open") << steps("alt+o") << true;
    QTest::newRow("Alt+O with the focus on OK") << steps("Tab alt+o") << true;
}

void TestFrmAbout::keyboard()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, closes);

    withAbout([&](FrmAbout *about) {
        // The keys may destroy the box and its controls at any moment from here on, so they are
        // held by pointers that turn null instead of dangling.
        QPointer<FrmAbout> box(about);
        QPointer<QWidget> picture = control(about, QStringLiteral("picLogo"));
        QPointer<QWidget> ok = control(about, QStringLiteral("cmdOK"));
        QVERIFY(picture->hasFocus());
        CloseRequests requests(about);
        int expectedRequests = 0;
        for (const QString &step : steps) {
            if (step == QLatin1String("close"))
                x11test::sendDeleteWindow(about);
            else
                QVERIFY(x11test::keys(step));
            // Alt+F4 is expected to come back from the window manager as a request to close, so it
            // counts like one sent directly.
            if (step == QLatin1String("close") || step == QLatin1String("alt+F4"))
                ++expectedRequests;
        }

        if (closes) {
            // The keys are handled after they are sent, so the closing is waited for; nothing
            // below may run on a box that is gone.
            QTRY_VERIFY(box.isNull());
            return;
        }
        // The request reached the window and was turned down.
        QTRY_COMPARE(requests.count, expectedRequests);
        // One more key, that moves the focus, shows when every key before it has been handled.
        const bool tabsOdd = (steps.count(QStringLiteral("Tab")) + 1) % 2;
        // The count includes the Tab about to be sent. "Return" has none, so 0 + 1 is odd and the
        // focus goes to OK; "Tab Escape" gives 1 + 1, even, and it returns to the picture.
        QPointer<QWidget> expected = tabsOdd ? ok : picture;
        QVERIFY(x11test::keys(QStringLiteral("Tab")));
        // A box that closed after all ends the wait at once, before a control that went with it is
        // touched. The next check then reports the failure.
        QTRY_VERIFY(!box || expected->hasFocus());
        QVERIFY(box);
        QVERIFY(box->isVisible());
    });
}

void TestFrmAbout::noteIsAModalInformationBox()
{
    whileModalOpen(m_main, "SubMnuAuto", [&] {
        // The box may not be up yet when these steps begin, so the cast is retried until the
        // active modal widget is a message box.
        QTRY_VERIFY(qobject_cast<QMessageBox *>(QApplication::activeModalWidget()));
        QPointer<QMessageBox> box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(QTest::qWaitForWindowExposed(box));
        QCOMPARE(box->windowTitle(), help::autoStartNote().title);
        QCOMPARE(box->text(), help::autoStartNote().text);
        QCOMPARE(box->icon(), QMessageBox::Information);
        QCOMPARE(box->buttons().size(), 1);
        QAbstractButton *ok = box->button(QMessageBox::Ok);
        QVERIFY(ok);
        QCOMPARE(box->defaultButton(), ok);
        QCOMPARE(box->windowModality(), Qt::ApplicationModal);

        x11test::click(x11test::centreOf(ok));
        // Closed may mean deleted or just hidden, and either will do.
        QTRY_VERIFY(!box || !box->isVisible());
    });
}

void TestFrmAbout::belongsToTheMainWindowWhereverTheFocusIs_data()
{
    QTest::addColumn<QString>("item");
    QTest::newRow("About box") << QStringLiteral("SubMnuAbout");
    QTest::newRow("help note") << QStringLiteral("SubMnuWhat");
}

// Under focus-follows-mouse the main window is not active while the pointer
// is elsewhere; a box opened then is still the main window's dialog, so the
// manager keeps it above the window it blocks.
void TestFrmAbout::belongsToTheMainWindowWhereverTheFocusIs()
{
    QFETCH(QString, item);
    QWidget elsewhere;
    elsewhere.setGeometry(0, 0, 100, 100);
    elsewhere.show();
    elsewhere.activateWindow();
    // The main window has to have lost the activation before the item is chosen, or the test would
    // not show that the box belongs to it rather than to the active window.
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));

    whileModalOpen(m_main, item, [&] {
        QTRY_VERIFY(QApplication::activeModalWidget());
        QWidget *box = QApplication::activeModalWidget();
        QCOMPARE(box->parentWidget(), m_main);
        QVERIFY(box->windowHandle());
        // This link between the native windows is what the window manager goes by; the parent
        // widget checked above is known to Qt alone.
        QCOMPARE(box->windowHandle()->transientParent(), m_main->windowHandle());
    });
    // Gives the activation back to the main window, which cleanup() waits for.
    elsewhere.hide();
    m_main->activateWindow();
}

QTEST_MAIN(TestFrmAbout)
#include "tst_frmabout.moc"
