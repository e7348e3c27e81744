/*
 * Checks the platform layer's widgets and unit conversions by driving them through real Qt objects
 * and reading back what Qt reports. Table-driven tests take their rows from a matching data slot;
 * the others build one case inline. The window tests that need real geometry or input follow one
 * order: build a Form, add its children, show it with loadAndShow, wait for exposure, then act and
 * compare. Each test makes its own Form or message box, so the application's style is the one
 * thing changed that outlives a test body, and the test that changes it puts it back.
 */
#include "platform/platform.h"

#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QWindow>
#include <cmath>
#include <memory>

// Qt Test finds the private slots by name: a slot ending in _data is not a test itself but runs
// before the slot sharing its stem, which then runs once per row. Rename such a pair together, or
// the test loses its table and its QFETCH calls fail.
class TestWidgets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void twipsToPixels_data();
    void twipsToPixels();
    void fontsMapToMetricCompatibleFaces_data();
    void fontsMapToMetricCompatibleFaces();
    void foreColorColoursLabelTextOnly();
    void messageBoxFollowsItsStyle_data();
    void messageBoxFollowsItsStyle();
    void messageBoxTextIsReadWithTheBox_data();
    void messageBoxTextIsReadWithTheBox();
    void labelMouseEvents_data();
    void labelMouseEvents();
    void menuBarGoesWhenNoMenuIsVisible();
    void outerSizeReadsBackTheTwipsSet();
};

void TestWidgets::twipsToPixels_data()
{
    QTest::addColumn<double>("twips");
    QTest::addColumn<int>("pixels");
    // Values are written 0.0 and 15.0 because a row's values must have exactly the column's type;
    // a plain 0 would be an int in a double column and stop the run.
    QTest::newRow("zero") << 0.0 << 0;
    QTest::newRow("one pixel") << 15.0 << 1;
    QTest::newRow("under half a pixel") << 7.0 << 0;
    QTest::newRow("half a pixel") << 7.5 << 1;
    QTest::newRow("layout value") << 5820.0 << 388;
    QTest::newRow("not a whole pixel") << 350.0 << 23;
    // 6667.5 / 15 is 444.5, which must go up to 445; rounding halves to the even number would give
    // 444.
    QTest::newRow("half-twip centring") << 6667.5 << 445;
    // -1252.5 / 15 is -83.5, which must go away from zero to -84; adding a half and rounding down
    // would give -83.
    QTest::newRow("negative, off screen") << -1252.5 << -84;
}

void TestWidgets::twipsToPixels()
{
    QFETCH(double, twips);
    QFETCH(int, pixels);
    // The expected pixels in the table all assume 15 twips to a pixel, so another scale is
    // reported here first and not as a puzzling mismatch in a row.
    QCOMPARE(platform::twipsPerPixel(), 15.0);
    QCOMPARE(platform::toPixels(twips), pixels);
}

void TestWidgets::fontsMapToMetricCompatibleFaces_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<double>("points");
    QTest::addColumn<int>("pixelSize");
    // At 15 twips a pixel there are 96 pixels to the inch against 72 points, so 13.5 points give
    // 13.5 * 96 / 72 = 18 pixels; likewise 8.25 gives 11 and 36 gives 48.
    QTest::newRow("MS Sans Serif 13.5") << "MS Sans Serif" << 13.5 << 18;
    QTest::newRow("MS Sans Serif 8.25") << "MS Sans Serif" << 8.25 << 11;
    QTest::newRow("Arial 36") << "Arial" << 36.0 << 48;
}

void TestWidgets::fontsMapToMetricCompatibleFaces()
{
    QFETCH(QString, face);
    QFETCH(double, points);
    QFETCH(int, pixelSize);
    // QFontInfo describes the font Qt actually matched, where QFont would only repeat the request.
    // The test therefore needs Liberation Sans installed on the machine that runs it.
    const QFontInfo info(platform::font(face, points, true));
    QCOMPARE(info.family(), QStringLiteral("Liberation Sans"));
    QVERIFY(info.bold());
    QCOMPARE(info.pixelSize(), pixelSize);
}

// A window's fore colour reaches the text of its labels, not its buttons'.
void TestWidgets::foreColorColoursLabelTextOnly()
{
    const QColor olive(192, 192, 0);
    platform::Form form;
    auto *label = new platform::Label(form.clientArea());
    auto *button = new QPushButton(QStringLiteral("&OK"), form.clientArea());
    const QColor buttonText = button->palette().color(QPalette::ButtonText);
    // If the button's text were olive already, the last comparison could not tell an untouched
    // button from a recoloured one.
    QVERIFY(buttonText != olive);

    platform::setForeColor(&form, olive);
    // The colour is looked up through the label's own foreground role, the one it paints its text
    // with, so the test does not depend on which palette role that is.
    QCOMPARE(label->palette().color(label->foregroundRole()), olive);
    QCOMPARE(button->palette().color(button->foregroundRole()), buttonText);
}

using Buttons = QList<QMessageBox::StandardButton>;

void TestWidgets::messageBoxFollowsItsStyle_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QMessageBox::Icon>("icon");
    QTest::addColumn<Buttons>("buttons");
    QTest::addColumn<QMessageBox::StandardButton>("defaultButton");

    // The style every help note is shown in.
    QTest::newRow("information, OK")
        << 64 << QMessageBox::Information << Buttons {QMessageBox::Ok} << QMessageBox::Ok;
    QTest::newRow("no icon, OK") << 0 << QMessageBox::NoIcon << Buttons {QMessageBox::Ok}
                                 << QMessageBox::Ok;
    QTest::newRow("critical, OK and Cancel")
        << 16 + 1 << QMessageBox::Critical << Buttons {QMessageBox::Ok, QMessageBox::Cancel}
        << QMessageBox::Ok;
    // The style is a sum of an icon, a button set and a default: 32 + 4 + 256 = 292 gives the
    // question icon, Yes and No, and the second button, No, as default.
    QTest::newRow("question, Yes and No, second default")
        << 32 + 4 + 256 << QMessageBox::Question << Buttons {QMessageBox::Yes, QMessageBox::No}
        << QMessageBox::No;
    QTest::newRow("exclamation, Abort Retry Ignore, third default")
        << 48 + 2 + 512 << QMessageBox::Warning
        << Buttons {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore}
        << QMessageBox::Ignore;
    QTest::newRow("Yes No Cancel")
        << 3 << QMessageBox::NoIcon
        << Buttons {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel} << QMessageBox::Yes;
    // 512 asks for the third button, but this set has two, so the default falls back to the first,
    // Retry.
    QTest::newRow("Retry Cancel, a default past the last button")
        << 5 + 512 << QMessageBox::NoIcon << Buttons {QMessageBox::Retry, QMessageBox::Cancel}
        << QMessageBox::Retry;
}

void TestWidgets::messageBoxFollowsItsStyle()
{
    QFETCH(int, style);
    QFETCH(QMessageBox::Icon, icon);
    QFETCH(Buttons, buttons);
    QFETCH(QMessageBox::StandardButton, defaultButton);

    // The box has no parent, so the unique_ptr is its only owner.
    const std::unique_ptr<QMessageBox> box(platform::createMessageBox(
        QStringLiteral("Prompt"), style, QStringLiteral("Title"), nullptr));
    QCOMPARE(box->text(), QStringLiteral("Prompt"));
    QCOMPARE(box->windowTitle(), QStringLiteral("Title"));
    QCOMPARE(box->icon(), icon);
    // An equal count together with each expected button being present means there are no extra
    // buttons. Their order is not checked.
    QCOMPARE(box->buttons().size(), buttons.size());
    for (const QMessageBox::StandardButton button : buttons)
        QVERIFY(box->button(button));
    QCOMPARE(box->defaultButton(), box->button(defaultButton));
    QCOMPARE(box->windowModality(), Qt::ApplicationModal);
}

void TestWidgets::messageBoxTextIsReadWithTheBox_data()
{
    QTest::addColumn<QString>("styleAtOpening");
    QTest::addColumn<QString>("styleWhileOpen");
    // Fusion, the style on a desktop with no theme of its own, lets the mouse
    // select the text, which then takes a click's focus.
    QTest::newRow("fusion") << "fusion" << QString();
    QTest::newRow("windows") << "windows" << QString();
    QTest::newRow("windows, then fusion while open") << "windows"
                                                     << "fusion";
    QTest::newRow("fusion, then fusion again while open") << "fusion"
                                                          << "fusion";
}

// A screen reader reads out with an opening box the labels in it that take no
// focus: the box's text must be one of them, under every style.
void TestWidgets::messageBoxTextIsReadWithTheBox()
{
    QFETCH(QString, styleAtOpening);
    QFETCH(QString, styleWhileOpen);
    // The name is kept and not the pointer, because QApplication::setStyle deletes the style it
    // replaces.
    const QString appStyle = QApplication::style()->name();
    // A failed QVERIFY or QCOMPARE returns from the function at once; the guard restores the style
    // on that path too, so later tests do not inherit it.
    const auto restoreStyle = qScopeGuard([&] { QApplication::setStyle(appStyle); });
    QVERIFY(QApplication::setStyle(styleAtOpening));

    const QString prompt = QStringLiteral("Reduces the size of the program and displays only the "
                                          "time and the word for the day.");
    // Made before the box, gone after it.
    const std::unique_ptr<QStyle> openStyle(
        styleWhileOpen.isEmpty() ? nullptr : QStyleFactory::create(styleWhileOpen));
    // Declared after openStyle, so it is destroyed first: QWidget::setStyle takes no ownership,
    // and the box must not outlive a style it still uses.
    const std::unique_ptr<QMessageBox> box(
        platform::createMessageBox(prompt, 64, QStringLiteral("Title"), nullptr));
    // show() returns at once where exec() would block, and the box has to be on screen for its
    // labels not to count as invisible below.
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    if (openStyle) {
        box->setStyle(openStyle.get());
        QCOMPARE(box->style(), openStyle.get());
    }

    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(box.get());
    QVERIFY(face);
    QCOMPARE(face->role(), QAccessible::AlertMessage);
    QStringList texts;
    for (int i = 0; i < face->childCount(); ++i) {
        const QAccessibleInterface *child = face->child(i);
        if (child->role() == QAccessible::StaticText && !child->state().invisible
            && !child->state().focusable)
            texts << child->text(QAccessible::Name);
    }
    // Comparing the whole list catches a prompt that became focusable and dropped out, as well as
    // a second label that would be read out along with it.
    QCOMPARE(texts, QStringList {prompt});
}

void TestWidgets::labelMouseEvents_data()
{
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("doubleClicks");
    QTest::newRow("click") << "click" << 1 << 0;
    QTest::newRow("double-click: one Click, one DblClick") << "double" << 1 << 1;
    QTest::newRow("right click") << "right" << 0 << 0;
    QTest::newRow("released outside") << "drag-out" << 0 << 0;
}

void TestWidgets::labelMouseEvents()
{
    QFETCH(QString, gesture);
    QFETCH(int, clicks);
    QFETCH(int, doubleClicks);

    platform::Form form;
    form.setClientSize(3000, 1500);
    auto *label = new platform::Label(form.clientArea());
    platform::setBounds(label, 300, 300, 1500, 450);
    platform::loadAndShow(&form);
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QSignalSpy click(label, &platform::Label::click);
    QSignalSpy dblClick(label, &platform::Label::dblClick);
    QSignalSpy windowDblClick(&form, &platform::Form::dblClick);
    // The gestures go to the native window, which exists once the form is shown, so Qt picks the
    // receiving widget itself as it does for a real mouse. Positions are therefore in the form's
    // coordinates.
    QWindow *window = form.windowHandle();
    const QPoint inside = label->mapTo(&form, label->rect().center());
    if (gesture == QLatin1String("click")) {
        QTest::mouseClick(window, Qt::LeftButton, {}, inside);
    } else if (gesture == QLatin1String("double")) {
        QTest::mouseDClick(window, Qt::LeftButton, {}, inside);
    } else if (gesture == QLatin1String("right")) {
        QTest::mouseClick(window, Qt::RightButton, {}, inside);
    } else {
        QTest::mousePress(window, Qt::LeftButton, {}, inside);
        // From the label's centre, one full width to the right is half a width past its edge: the
        // label spans pixels 20 to 120, so the release lands near 170, still inside the 200 pixel
        // client area.
        QTest::mouseRelease(window, Qt::LeftButton, {}, inside + QPoint(label->width(), 0));
    }
    QCOMPARE(click.count(), clicks);
    QCOMPARE(dblClick.count(), doubleClicks);
    // A label keeps its clicks: the window behind it never hears of them.
    QCOMPARE(windowDblClick.count(), 0);
}

void TestWidgets::menuBarGoesWhenNoMenuIsVisible()
{
    platform::Form form;
    QMenu *file = form.addMenu(QStringLiteral("&File"));
    QMenu *help = form.addMenu(QStringLiteral("&Help"));
    form.setClientSize(3000, 1500);
    platform::loadAndShow(&form);
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // Taken while the bar shows, as the baseline for both changes below: the outer size must stay
    // put while the client area takes up the bar's height and gives it back.
    const QSize outer(form.outerWidth(), form.outerHeight());
    const int clientWithBar = form.clientArea()->height();
    QVERIFY(form.menuBar()->isVisible());

    platform::setMenusVisible({file}, false);
    QVERIFY(form.menuBar()->isVisible());
    // The bar goes only with the last visible menu; hiding File alone left it in place.
    platform::setMenusVisible({help}, false);
    QVERIFY(!form.menuBar()->isVisible());
    QCOMPARE(form.clientArea()->y(), 0);
    QCOMPARE(form.clientArea()->height(), clientWithBar + form.menuBar()->height());
    QCOMPARE(QSize(form.outerWidth(), form.outerHeight()), outer);

    platform::setMenusVisible({help}, true);
    QVERIFY(form.menuBar()->isVisible());
    QCOMPARE(form.clientArea()->height(), clientWithBar);
    QCOMPARE(QSize(form.outerWidth(), form.outerHeight()), outer);
}

void TestWidgets::outerSizeReadsBackTheTwipsSet()
{
    platform::Form form;
    form.setClientSize(3000, 1500);
    platform::loadAndShow(&form);
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // 1100 twips is 73.3 pixels; reading back must give 1100, not 1095, so that
    // steps of 200 neither drift nor pile up rounding.
    form.setOuterHeight(1100);
    QCOMPARE(form.outerHeight(), 1100);
    for (int i = 0; i < 10; ++i)
        form.setOuterHeight(form.outerHeight() + 200);
    // Going through whole pixels, each step of 200 would add only 13 pixels, and ten steps from 73
    // would end at 203 pixels, or 3045 twips.
    QCOMPARE(form.outerHeight(), 3100);
    form.setOuterTop(6667.5f);
    QCOMPARE(form.outerTop(), 6667.5f);

    // Once the user resizes the window, its real size counts.
    form.resize(form.width(), form.height() + 10);
    // 3100 twips is 206.67 pixels, rounded to 207; ten more make 217, so 3255 twips are expected
    // and the remembered 3100 no longer counts.
    QCOMPARE(form.outerHeight(), platform::toTwips(platform::toPixels(3100) + 10));
}

// Supplies a main() that creates the QApplication the widgets need. The moc include after it is
// required because a class with Q_OBJECT is defined in a source file.
QTEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
