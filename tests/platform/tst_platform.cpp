/*
 * Exercises the platform layer, from plain functions up to windows on the screen. The early tests
 * hand in values and compare results: environment maps, twips and pixels, random numbers, message
 * box styles and event names, mostly from tables in _data slots. The others build widgets, and
 * three of them show a Form and wait until it is exposed before they send mouse events or read its
 * geometry. Sizes and positions of a Form are set in twips, 15 to a pixel, so rounding between the
 * two units is what several expected numbers turn on.
 */
#include "platform/accessibility/readerwatch.h"
#include "platform/platform.h"
#include "platform/startup/startupenvironment.h"

#include <QFontInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <cmath>
#include <memory>

// Holds no members: a test builds its own form, label or box, so one row's widgets and spies are
// gone before the next row runs.
class TestPlatform : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startupEnvironmentKeepsWhatTheUserSet_data();
    void startupEnvironmentKeepsWhatTheUserSet();
    void runtimeFolderStandsInWhileQtStarts_data();
    void runtimeFolderStandsInWhileQtStarts();
    void runtimeFolderFit();
    void twipsToPixels_data();
    void twipsToPixels();
    void floorInt_data();
    void floorInt();
    void generatorStaysInRangeAndSpreadsEvenly();
    void reseedsMomentsApartDiffer();
    void fontsMapToMetricCompatibleFaces_data();
    void fontsMapToMetricCompatibleFaces();
    void foreColorColoursLabelTextOnly();
    void messageBoxFollowsItsStyle_data();
    void messageBoxFollowsItsStyle();
    void labelMouseEvents_data();
    void labelMouseEvents();
    void menuBarGoesWhenNoMenuIsVisible();
    void outerSizeReadsBackTheTwipsSet();
    void readerHearsShowing_data();
    void readerHearsShowing();
};

void TestPlatform::startupEnvironmentKeepsWhatTheUserSet_data()
{
    using platform::Environment;
    QTest::addColumn<Environment>("given");
    // Only what the program must set itself; a variable the user's value settles is left out, and
    // the whole map is compared.
    QTest::addColumn<Environment>("set");

    // Always set unless the user did: no shared memory with the X server, and
    // the accessibility bus joined whenever it is there.
    const QByteArray noShm = "QT_XCB_NO_MITSHM";
    const QByteArray a11y = "QT_LINUX_ACCESSIBILITY_ALWAYS_ON";
    // A session with its bus named, and more.
    const auto session = [](Environment more) {
        more.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1000/bus");
        return more;
    };

    // The common base of the rows: with the bus named and no Wayland display, the two defaults are
    // all that is set.
    QTest::newRow("X11 session") << session({}) << Environment {{noShm, "1"}, {a11y, "1"}};
    QTest::newRow("Wayland session: xcb first, Wayland to fall back on")
        << session(Environment {{"WAYLAND_DISPLAY", "wayland-0"}})
        << Environment {{"QT_QPA_PLATFORM", "xcb;wayland"}, {noShm, "1"}, {a11y, "1"}};
    QTest::newRow("Wayland session, the user's own platform")
        << session(Environment {{"WAYLAND_DISPLAY", "wayland-0"}, {"QT_QPA_PLATFORM", "wayland"}})
        << Environment {{noShm, "1"}, {a11y, "1"}};
    // An empty platform name is overridden as if it were absent, while the empty MIT-SHM value
    // further down is respected.
    QTest::newRow("Wayland session, an empty platform chooses none")
        << session(Environment {{"WAYLAND_DISPLAY", "wayland-0"}, {"QT_QPA_PLATFORM", ""}})
        << Environment {{"QT_QPA_PLATFORM", "xcb;wayland"}, {noShm, "1"}, {a11y, "1"}};
    QTest::newRow("the user's MIT-SHM setting")
        << session(Environment {{noShm, "0"}}) << Environment {{a11y, "1"}};
    QTest::newRow("the user's MIT-SHM setting, even empty")
        << session(Environment {{noShm, ""}}) << Environment {{a11y, "1"}};
    QTest::newRow("the user's accessibility setting")
        << session(Environment {{a11y, "0"}}) << Environment {{noShm, "1"}};
    QTest::newRow("no bus named: the per-user bus")
        << Environment {{"XDG_RUNTIME_DIR", "/run/user/1000"}}
        << Environment {{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1000/bus"},
                        {noShm, "1"},
                        {a11y, "1"}};
    // An empty address is treated as none, so the one derived from XDG_RUNTIME_DIR takes its
    // place.
    QTest::newRow("an empty bus address: the per-user bus")
        << Environment {{"DBUS_SESSION_BUS_ADDRESS", ""}, {"XDG_RUNTIME_DIR", "/run/user/1000"}}
        << Environment {{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1000/bus"},
                        {noShm, "1"},
                        {a11y, "1"}};
    // The address is set to "disabled:" rather than left out, since libdbus may try to launch a
    // bus by itself when it finds no address.
    QTest::newRow("no bus and no runtime folder: no bus at all")
        << Environment {}
        << Environment {{"DBUS_SESSION_BUS_ADDRESS", "disabled:"}, {noShm, "1"}, {a11y, "1"}};
}

// The rules applied before Qt starts, on the environment a user may start the program in.
void TestPlatform::startupEnvironmentKeepsWhatTheUserSet()
{
    QFETCH(platform::Environment, given);
    QFETCH(platform::Environment, set);
    QCOMPARE(platform::startupEnvironment(given), set);
}

void TestPlatform::runtimeFolderStandsInWhileQtStarts_data()
{
    using platform::Environment;
    QTest::addColumn<Environment>("given");
    // The outcome of the folder check is an input here; the check itself is tested on real folders
    // in runtimeFolderFit.
    QTest::addColumn<bool>("fit");
    QTest::addColumn<Environment>("set");

    // Where Qt would make a folder or change one, it looks where none can be made.
    const Environment standIn {{"XDG_RUNTIME_DIR", "/proc/glossamer-runtime"}, {"TMPDIR", "/proc"}};
    // An empty result: a fit folder leaves the environment as it is.
    QTest::newRow("the session's runtime folder")
        << Environment {{"XDG_RUNTIME_DIR", "/run/user/1000"}} << true << Environment {};
    QTest::newRow("no runtime folder named") << Environment {} << false << standIn;
    QTest::newRow("an empty name") << Environment {{"XDG_RUNTIME_DIR", ""}} << false << standIn;
    QTest::newRow("a folder that is not there, or not fit")
        << Environment {{"XDG_RUNTIME_DIR", "/run/user/1000"}, {"TMPDIR", "/var/tmp"}} << false
        << standIn;
}

void TestPlatform::runtimeFolderStandsInWhileQtStarts()
{
    QFETCH(platform::Environment, given);
    QFETCH(bool, fit);
    QFETCH(platform::Environment, set);
    QCOMPARE(platform::whileQtStarts(given, fit), set);
}

// Fit as Qt takes it: a folder of the user's alone, not a link to one.
void TestPlatform::runtimeFolderFit()
{
    const QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray path = QFile::encodeName(dir.path());
    // Starts from mode 0700, the fit case, before one thing at a time is made wrong.
    QVERIFY(
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(platform::isRuntimeFolderFit(path));
    QVERIFY(!platform::isRuntimeFolderFit(path + "/missing"));
    // The target is the fit folder itself, so the refusal can only be for the link. Lying outside
    // the temporary folder, the link needs its own removal.
    QVERIFY(QFile::link(dir.path(), dir.path() + QStringLiteral("-link")));
    QVERIFY(!platform::isRuntimeFolderFit(path + "-link"));
    QFile::remove(dir.path() + QStringLiteral("-link"));
    // Adds only the group's read and search rights, giving mode 0750.
    QVERIFY(QFile::setPermissions(dir.path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                      | QFile::ReadGroup | QFile::ExeGroup));
    QVERIFY(!platform::isRuntimeFolderFit(path));
    QVERIFY(!platform::isRuntimeFolderFit("/")); // not the user's alone, whoever runs this
}

void TestPlatform::twipsToPixels_data()
{
    QTest::addColumn<double>("twips");
    QTest::addColumn<int>("pixels");
    QTest::newRow("zero") << 0.0 << 0;
    QTest::newRow("one pixel") << 15.0 << 1;
    QTest::newRow("under half a pixel") << 7.0 << 0;
    // Halves round away from zero: 7.5 / 15 = 0.5 gives 1, where rounding to even would give 0.
    QTest::newRow("half a pixel") << 7.5 << 1;
    QTest::newRow("layout value") << 5820.0 << 388;
    QTest::newRow("not a whole pixel") << 350.0 << 23;
    // 6667.5 / 15 = 444.5, which becomes 445.
    QTest::newRow("half-twip centring") << 6667.5 << 445;
    // -1252.5 / 15 = -83.5, which becomes -84. Adding a half and taking the floor would give -83,
    // so this row tells the two ways of rounding apart.
    QTest::newRow("negative, off screen") << -1252.5 << -84;
}

void TestPlatform::twipsToPixels()
{
    QFETCH(double, twips);
    QFETCH(int, pixels);
    // The table holds for this scale only: 1440 twips to the inch at 96 pixels to the inch.
    QCOMPARE(platform::twipsPerPixel(), 15.0);
    QCOMPARE(platform::toPixels(twips), pixels);
}

void TestPlatform::floorInt_data()
{
    QTest::addColumn<float>("x");
    QTest::addColumn<int>("floor");
    QTest::newRow("zero") << 0.0f << 0;
    // The largest float below 30. A sum or rounding on the way that lifted it to 30 would show
    // here.
    QTest::newRow("just below 30") << std::nextafter(30.0f, 0.0f) << 29;
    QTest::newRow("whole") << 17.0f << 17;
    // Cutting off the fraction, as a plain cast to int does, would give 0.
    QTest::newRow("negative fraction") << -0.5f << -1;
    // Floats just below 32768 lie 1/512 apart, so 32767.9f stays below it and its floor still fits
    // 16 signed bits.
    QTest::newRow("largest 16-bit") << 32767.9f << 32767;
}

void TestPlatform::floorInt()
{
    QFETCH(float, x);
    QFETCH(int, floor);
    // The cast gives QCOMPARE two ints, whatever integer type floorInt returns.
    QCOMPARE(int(platform::floorInt(x)), floor);
}

void TestPlatform::generatorStaysInRangeAndSpreadsEvenly()
{
    platform::SplitMixRandom random;
    // A fixed seed makes the draws the same on each run, so the counts below cannot fail by chance
    // now and then.
    random.seed(20261213);
    constexpr int buckets = 30;
    constexpr int draws = 30000;
    int counts[buckets] = {};
    for (int i = 0; i < draws; ++i) {
        const float r = random.next();
        // Checked before the draw is used as an index: an r of 1 would count in counts[30], past
        // the end of the array.
        QVERIFY(r >= 0.0f && r < 1.0f);
        ++counts[int(std::floor(buckets * r))];
    }
    // 30000 draws over 30 buckets make 1000 expected in each, so 851 to 1149 passes. For even
    // draws the standard deviation is about 31, which puts the limit nearly five of them away.
    for (int count : counts)
        QVERIFY2(std::abs(count - draws / buckets) < 150, qPrintable(QString::number(count)));
}

void TestPlatform::reseedsMomentsApartDiffer()
{
    // Two draws in quick succession, each after a reseed, must not be forced to repeat.
    QList<float> firsts;
    // The loop has no pause, so a seed taken from a coarse clock alone would come out the same
    // twice running and repeat its first draw.
    for (int i = 0; i < 5; ++i) {
        platform::randomize();
        firsts.append(platform::rnd());
    }
    // Compares neighbours only; equal values further apart would not fail the test.
    QVERIFY(std::adjacent_find(firsts.begin(), firsts.end()) == firsts.end());
}

void TestPlatform::fontsMapToMetricCompatibleFaces_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<double>("points");
    QTest::addColumn<int>("pixelSize");
    // Pixels are points times 96 / 72: 13.5 gives 18, 8.25 gives 11 and 36 gives 48.
    QTest::newRow("MS Sans Serif 13.5") << "MS Sans Serif" << 13.5 << 18;
    QTest::newRow("MS Sans Serif 8.25") << "MS Sans Serif" << 8.25 << 11;
    QTest::newRow("Arial 36") << "Arial" << 36.0 << 48;
}

void TestPlatform::fontsMapToMetricCompatibleFaces()
{
    QFETCH(QString, face);
    QFETCH(double, points);
    QFETCH(int, pixelSize);
    // QFontInfo tells of the font Qt really found, not the one asked for, so Liberation Sans must
    // be installed where this runs.
    const QFontInfo info(platform::font(face, points, true));
    QCOMPARE(info.family(), QStringLiteral("Liberation Sans"));
    QVERIFY(info.bold());
    QCOMPARE(info.pixelSize(), pixelSize);
}

// A window's fore colour reaches the text of its labels, not its buttons'.
void TestPlatform::foreColorColoursLabelTextOnly()
{
    const QColor olive(192, 192, 0);
    platform::Form form;
    auto *label = new platform::Label(form.clientArea());
    auto *button = new QPushButton(QStringLiteral("&OK"), form.clientArea());
    const QColor buttonText = button->palette().color(QPalette::ButtonText);
    // Were the button's text olive to begin with, the last comparison could not tell whether the
    // colour had reached it.
    QVERIFY(buttonText != olive);

    // Called once the label and the button exist, so it has to reach widgets already in the
    // window.
    platform::setForeColor(&form, olive);
    // Read through the role the widget draws its text with, so the test does not depend on which
    // role that is.
    QCOMPARE(label->palette().color(label->foregroundRole()), olive);
    QCOMPARE(button->palette().color(button->foregroundRole()), buttonText);
}

using Buttons = QList<QMessageBox::StandardButton>;

void TestPlatform::messageBoxFollowsItsStyle_data()
{
    // A style is a sum of three parts: the button set (0 to 5 in these rows), the icon (a multiple
    // of 16, or 0 for none) and the default button (256 for the second, 512 for the third, nothing
    // for the first).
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
    // 32 is the question icon, 4 is Yes and No, and 256 moves the default from Yes to No.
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
    // 512 asks for a third button where there are only two; the default falls back to the first,
    // Retry, not to the last.
    QTest::newRow("Retry Cancel, a default past the last button")
        << 5 + 512 << QMessageBox::NoIcon << Buttons {QMessageBox::Retry, QMessageBox::Cancel}
        << QMessageBox::Retry;
}

void TestPlatform::messageBoxFollowsItsStyle()
{
    QFETCH(int, style);
    QFETCH(QMessageBox::Icon, icon);
    QFETCH(Buttons, buttons);
    QFETCH(QMessageBox::StandardButton, defaultButton);

    // The box has no parent, so the pointer here is what deletes it.
    const std::unique_ptr<QMessageBox> box(platform::createMessageBox(
        QStringLiteral("Prompt"), style, QStringLiteral("Title"), nullptr));
    QCOMPARE(box->text(), QStringLiteral("Prompt"));
    QCOMPARE(box->windowTitle(), QStringLiteral("Title"));
    QCOMPARE(box->icon(), icon);
    // The count and the loop work together: the loop finds each expected button, and the equal
    // count rules out any other.
    QCOMPARE(box->buttons().size(), buttons.size());
    for (const QMessageBox::StandardButton button : buttons)
        QVERIFY(box->button(button));
    // The loop has shown that the expected button exists, so this cannot pass by comparing null
    // with null.
    QCOMPARE(box->defaultButton(), box->button(defaultButton));
    QCOMPARE(box->windowModality(), Qt::ApplicationModal);
}

void TestPlatform::labelMouseEvents_data()
{
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("doubleClicks");
    QTest::newRow("click") << "click" << 1 << 0;
    // A double-click brings two presses and two releases, yet the second release must not count as
    // another click.
    QTest::newRow("double-click: one Click, one DblClick") << "double" << 1 << 1;
    QTest::newRow("right click") << "right" << 0 << 0;
    QTest::newRow("released outside") << "drag-out" << 0 << 0;
}

void TestPlatform::labelMouseEvents()
{
    QFETCH(QString, gesture);
    QFETCH(int, clicks);
    QFETCH(int, doubleClicks);

    platform::Form form;
    form.setClientSize(3000, 1500);
    auto *label = new platform::Label(form.clientArea());
    platform::setBounds(label, 300, 300, 1500, 450);
    platform::loadAndShow(&form);
    // The mouse events below go to the native window, so it has to be on the screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QSignalSpy click(label, &platform::Label::click);
    QSignalSpy dblClick(label, &platform::Label::dblClick);
    // Listens on the form as well, to catch a double-click that the label let through.
    QSignalSpy windowDblClick(&form, &platform::Form::dblClick);
    QWindow *window = form.windowHandle();
    // The events are sent to the window rather than the label, so that Qt finds the widget under
    // the pointer as it does for a user. The position therefore has to be in the form's
    // coordinates.
    const QPoint inside = label->mapTo(&form, label->rect().center());
    if (gesture == QLatin1String("click")) {
        QTest::mouseClick(window, Qt::LeftButton, {}, inside);
    } else if (gesture == QLatin1String("double")) {
        QTest::mouseDClick(window, Qt::LeftButton, {}, inside);
    } else if (gesture == QLatin1String("right")) {
        QTest::mouseClick(window, Qt::RightButton, {}, inside);
    } else {
        QTest::mousePress(window, Qt::LeftButton, {}, inside);
        // One label width right of the centre is half a width beyond the edge. The label still
        // receives this release, because Qt sends it to the widget that took the press, and must
        // see for itself that it fell outside.
        QTest::mouseRelease(window, Qt::LeftButton, {}, inside + QPoint(label->width(), 0));
    }
    QCOMPARE(click.count(), clicks);
    QCOMPARE(dblClick.count(), doubleClicks);
    // A label keeps its clicks: the window behind it never hears of them.
    QCOMPARE(windowDblClick.count(), 0);
}

void TestPlatform::menuBarGoesWhenNoMenuIsVisible()
{
    platform::Form form;
    QMenu *file = form.addMenu(QStringLiteral("&File"));
    QMenu *help = form.addMenu(QStringLiteral("&Help"));
    form.setClientSize(3000, 1500);
    platform::loadAndShow(&form);
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // Taken while the bar shows; hiding and showing menus must leave this size alone, the client
    // area giving or taking the difference.
    const QSize outer(form.outerWidth(), form.outerHeight());
    const int clientWithBar = form.clientArea()->height();
    QVERIFY(form.menuBar()->isVisible());

    // Help is still visible, so the bar stays; it goes only with the last menu.
    platform::setMenusVisible({file}, false);
    QVERIFY(form.menuBar()->isVisible());
    platform::setMenusVisible({help}, false);
    QVERIFY(!form.menuBar()->isVisible());
    QCOMPARE(form.clientArea()->y(), 0);
    // A hidden widget keeps its geometry, so the bar's height can still be read and is what the
    // client area must have gained.
    QCOMPARE(form.clientArea()->height(), clientWithBar + form.menuBar()->height());
    QCOMPARE(QSize(form.outerWidth(), form.outerHeight()), outer);

    // One visible menu is enough to bring the bar back; File stays hidden.
    platform::setMenusVisible({help}, true);
    QVERIFY(form.menuBar()->isVisible());
    QCOMPARE(form.clientArea()->height(), clientWithBar);
    QCOMPARE(QSize(form.outerWidth(), form.outerHeight()), outer);
}

void TestPlatform::outerSizeReadsBackTheTwipsSet()
{
    platform::Form form;
    form.setClientSize(3000, 1500);
    platform::loadAndShow(&form);
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // 1100 twips is 73.3 pixels; reading back must give 1100, not 1095, so that
    // steps of 200 neither drift nor pile up rounding.
    form.setOuterHeight(1100);
    // 1100 / 15 rounds to 73 pixels, and those are 1095 twips; so the value set has to be kept
    // beside the window's real size.
    QCOMPARE(form.outerHeight(), 1100);
    for (int i = 0; i < 10; ++i)
        form.setOuterHeight(form.outerHeight() + 200);
    // 1100 + 10 * 200 = 3100. Reading the pixels back would lose 5 twips at each step and at the
    // start, and end at 3045.
    QCOMPARE(form.outerHeight(), 3100);
    form.setOuterTop(6667.5f);
    // The same for a position with half a twip: 444.5 pixels become 445, which would read back as
    // 6675.
    QCOMPARE(form.outerTop(), 6667.5f);

    // Once the user resizes the window, its real size counts.
    form.resize(form.width(), form.height() + 10);
    // 3100 twips are 207 pixels, and 10 more make 217, or 3255 twips. Adding the 10 pixels to the
    // remembered 3100 would give 3250, so this also shows that the kept value is dropped.
    QCOMPARE(form.outerHeight(), platform::toTwips(platform::toPixels(3100) + 10));
}

// A reader started after the program is told the news again once it listens
// for a control becoming showing: not at the first state it listens for (Orca
// asks for "active" first, and the bus would not hand it a showing yet).
void TestPlatform::readerHearsShowing_data()
{
    QTest::addColumn<QString>("event");
    QTest::addColumn<bool>("hears");
    // An event matches when it names showing or something wider that contains it, compared part by
    // part between the colons.
    QTest::newRow("showing") << "object:state-changed:showing" << true;
    QTest::newRow("every state") << "object:state-changed" << true;
    // An empty last part narrows nothing, so this equals the row before.
    QTest::newRow("every state, colon") << "object:state-changed:" << true;
    QTest::newRow("every object event") << "object" << true;
    // Neither capitals nor the hyphen in "state-changed" make a difference.
    QTest::newRow("as the bus spells it") << "Object:StateChanged:Showing" << true;
    QTest::newRow("another state") << "object:state-changed:active" << false;
    // Parts are compared whole: "showingx" merely begins with the right word, and "object:state"
    // in the next row stops in the middle of one.
    QTest::newRow("a longer state") << "object:state-changed:showingx" << false;
    QTest::newRow("part of a word") << "object:state" << false;
    QTest::newRow("window") << "window:activate" << false;
    QTest::newRow("nothing") << "" << false;
}

void TestPlatform::readerHearsShowing()
{
    QFETCH(QString, event);
    QFETCH(bool, hears);
    // Called on the class, so no watch has to be running.
    QCOMPARE(platform::ReaderWatch::hearsShowing(event), hears);
}

QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
