#include "platform/platform.h"

#include <QApplication>
#include <QTest>
#include <cmath>

// Texts in the program's fixed colours stay readable on a dark desktop: the
// labels that carry them, and the frame around them, are drawn on the grey
// the colours were designed on wherever the desktop's window colour would not
// let them read.
class TestContrast : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void contrastRatio_data();
    void contrastRatio();
    void designedGroundWhereTheWindowFails_data();
    void designedGroundWhereTheWindowFails();
    void labelsAndFrameFollowTheDesktop_data();
    void labelsAndFrameFollowTheDesktop();
    void followsAPaletteChangedWhileShown();
    void coloursSetTogetherAreLeftAlone();

private:
    QPalette m_light;
};

namespace {

const QColor blue(0, 0, 255);
const QColor red(255, 0, 0);
const QColor cyan(0, 255, 255);
const QColor olive(192, 192, 0);
// The window colours of dark desktops: GTK's Adwaita dark, and qt6ct's
// "darker", "dusk" and "waves" schemes.
const QColor adwaitaDark(0x32, 0x32, 0x32);
const QColor darker(0x22, 0x20, 0x20);
const QColor dusk(0x7f, 0x7f, 0x7f);
const QColor waves(0x01, 0x0b, 0x2c);

// A desktop's palette: its text colour on its window colour.
QPalette desktopPalette(const QColor &window)
{
    const QColor text = platform::contrastRatio(window, Qt::black) > 4.5 ? Qt::black : Qt::white;
    return QPalette(text, window);
}

// The colour a control is drawn in, inside its bottom right corner (clear of
// its text and its frame line), as the window renders it with its parents.
QColor groundOf(QWidget *control)
{
    const QImage image = control->window()->grab().toImage();
    const QPoint corner(control->width() - 4, control->height() - 4);
    return image.pixelColor(control->mapTo(control->window(), corner));
}

// The main window's word and definition in their frame, and the strip's word
// on the bare window, each with a fixed colour; and a date box in the
// desktop's text colour in a frame of its own.
struct Panel
{
    platform::Form form;
    platform::Frame *fraWord = new platform::Frame(form.clientArea());
    platform::Label *lblWord = new platform::Label(fraWord);
    platform::Label *lblDef = new platform::Label(fraWord);
    platform::Frame *fraTime = new platform::Frame(form.clientArea());
    platform::Label *lblDate = new platform::Label(fraTime);
    platform::Label *lblWordSm = new platform::Label(form.clientArea());

    Panel()
    {
        form.setClientSize(5820, 3300);
        platform::setBounds(fraWord, 120, 120, 5535, 1500);
        platform::setBounds(lblWord, 120, 240, 2000, 495);
        platform::setBounds(lblDef, 120, 960, 2000, 495);
        platform::setBounds(fraTime, 120, 1800, 4335, 735);
        platform::setBounds(lblDate, 120, 240, 2055, 375);
        platform::setBounds(lblWordSm, 2000, 2700, 1800, 350);
        platform::setForeColor(lblWord, blue);
        platform::setForeColor(lblDef, red);
        platform::setForeColor(lblWordSm, blue);
        for (QLabel *label : {lblWord, lblDef, lblDate, lblWordSm})
            label->setText(QStringLiteral("Glossamer"));
        platform::loadAndShow(&form);
    }
};

} // namespace

void TestContrast::initTestCase()
{
    m_light = QApplication::palette();
    // The designed grey is the window colour of the palette Qt starts with.
    QCOMPARE(m_light.color(QPalette::Window), platform::designedGround());
}

void TestContrast::cleanup()
{
    QApplication::setPalette(m_light);
}

void TestContrast::contrastRatio_data()
{
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("white on black, either way") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::newRow("a colour on itself") << blue << blue << 1.0;
    QTest::newRow("the darkest grey that reads 4.5:1 on white")
        << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
    QTest::newRow("red on white") << red << QColor(Qt::white) << 4.0;
    QTest::newRow("blue on the designed grey") << blue << platform::designedGround() << 7.47;
    QTest::newRow("red on the designed grey") << red << platform::designedGround() << 3.48;
    QTest::newRow("blue on Adwaita dark") << blue << adwaitaDark << 1.49;
    QTest::newRow("red on Adwaita dark") << red << adwaitaDark << 3.21;
    QTest::newRow("red on mid grey") << red << dusk << 1.0;
}

void TestContrast::contrastRatio()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    QCOMPARE(std::round(platform::contrastRatio(a, b) * 100) / 100, ratio);
}

void TestContrast::designedGroundWhereTheWindowFails_data()
{
    QTest::addColumn<QColor>("fore");
    QTest::addColumn<QColor>("back");
    QTest::addColumn<bool>("needed");
    QTest::newRow("blue on the designed grey") << blue << platform::designedGround() << false;
    QTest::newRow("red on the designed grey") << red << platform::designedGround() << false;
    QTest::newRow("blue on white") << blue << QColor(Qt::white) << false;
    QTest::newRow("blue on Adwaita dark") << blue << adwaitaDark << true;
    QTest::newRow("red on Adwaita dark: reads 3.21:1") << red << adwaitaDark << false;
    QTest::newRow("blue on darker") << blue << darker << true;
    QTest::newRow("red on darker: reads 4.05:1") << red << darker << false;
    QTest::newRow("blue on dusk") << blue << dusk << true;
    QTest::newRow("red on dusk") << red << dusk << true;
    QTest::newRow("blue on waves") << blue << waves << true;
    QTest::newRow("red on waves: reads 4.84:1") << red << waves << false;
    QTest::newRow("just under the floor") << QColor(0x59, 0x59, 0x59) << QColor(Qt::black) << true;
    QTest::newRow("just over the floor") << QColor(0x5a, 0x5a, 0x5a) << QColor(Qt::black) << false;
    QTest::newRow("light text the grey would not help")
        << QColor(Qt::white) << QColor(0x99, 0x99, 0x99) << false;
}

void TestContrast::designedGroundWhereTheWindowFails()
{
    QFETCH(QColor, fore);
    QFETCH(QColor, back);
    QFETCH(bool, needed);
    QCOMPARE(platform::needsDesignedGround(fore, back), needed);
}

void TestContrast::labelsAndFrameFollowTheDesktop_data()
{
    QTest::addColumn<QColor>("window");
    QTest::addColumn<bool>("grey");
    QTest::newRow("light desktop: nothing changes") << platform::designedGround() << false;
    QTest::newRow("white desktop: nothing changes") << QColor(Qt::white) << false;
    // The definition would read on these but for dusk; it goes grey with the
    // word's frame.
    QTest::newRow("Adwaita dark") << adwaitaDark << true;
    QTest::newRow("darker") << darker << true;
    QTest::newRow("dusk") << dusk << true;
    QTest::newRow("waves") << waves << true;
}

void TestContrast::labelsAndFrameFollowTheDesktop()
{
    QFETCH(QColor, window);
    QFETCH(bool, grey);
    QApplication::setPalette(desktopPalette(window));
    Panel panel;
    QVERIFY(QTest::qWaitForWindowExposed(&panel.form));

    const QColor expected = grey ? platform::designedGround() : window;
    QCOMPARE(groundOf(panel.lblWord), expected);
    QCOMPARE(groundOf(panel.lblDef), expected);
    QCOMPARE(groundOf(panel.fraWord), expected);
    QCOMPARE(groundOf(panel.lblWordSm), expected);
    // Texts in the desktop's own colour stay on the desktop's window colour.
    QCOMPARE(groundOf(panel.lblDate), window);
    QCOMPARE(groundOf(panel.fraTime), window);
    QCOMPARE(groundOf(panel.form.clientArea()), window);
}

// A desktop that turns dark while the program runs, and light again.
void TestContrast::followsAPaletteChangedWhileShown()
{
    Panel panel;
    QVERIFY(QTest::qWaitForWindowExposed(&panel.form));
    // Qt hands the new palette to the widgets through the event loop.
    QApplication::setPalette(desktopPalette(Qt::white));
    QTRY_COMPARE(groundOf(panel.fraWord), QColor(Qt::white));
    QApplication::setPalette(desktopPalette(darker));
    QTRY_COMPARE(groundOf(panel.lblDate), darker);
    QCOMPARE(groundOf(panel.lblWord), platform::designedGround());
    QCOMPARE(groundOf(panel.fraWord), platform::designedGround());
    QApplication::setPalette(desktopPalette(Qt::white));
    QTRY_COMPARE(groundOf(panel.lblDate), QColor(Qt::white));
    QCOMPARE(groundOf(panel.lblWord), QColor(Qt::white));
    QCOMPARE(groundOf(panel.fraWord), QColor(Qt::white));
}

// Where the program sets the back colour too, the two were chosen together,
// however little they differ (the About box's olive on its cyan): the
// desktop's palette does not come into it.
void TestContrast::coloursSetTogetherAreLeftAlone()
{
    QApplication::setPalette(desktopPalette(darker));
    platform::Form form;
    form.setClientSize(4000, 2000);
    platform::setBackColor(&form, cyan);
    auto *frame = new platform::Frame(form.clientArea());
    platform::setBounds(frame, 120, 120, 3000, 1000);
    auto *label = new platform::Label(frame);
    platform::setBounds(label, 120, 240, 2000, 495);
    platform::setForeColor(label, olive);
    platform::setBackColor(label, cyan);
    label->setText(QStringLiteral("Inkmoth Software"));
    platform::loadAndShow(&form);
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QCOMPARE(groundOf(label), cyan);
    QCOMPARE(groundOf(frame), cyan);
}

QTEST_MAIN(TestContrast)
#include "tst_contrast.moc"
