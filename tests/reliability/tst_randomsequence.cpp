// A long random walk through everything a user can do to the main window:
// menu commands (only while the menu bar is there to reach them), clicks,
// double-clicks and other gestures on every control in view, New Word, clock
// ticks, the help notes and the About box. After every step the window must
// still show one entry of the word table, check marks and controls that agree
// with the layout, the outer size that the commands so far have set, and the
// menu bar the user left. Offscreen, the mouse events still go through the
// window and Qt's own hit-testing, double-click detection and modality.
//
// Each run walks from a few fixed seeds and from one fresh seed, each on a new
// window, and prints every seed. GLOSSAMER_SEED=<n> replays the walk of that
// seed alone; GLOSSAMER_STEPS=<n> changes the length of every walk.

#include "fakeclock.h"
#include "fakerandom.h"
#include "help/frmabout.h"
#include "help/helpnotes.h"
#include "mainwindow/frmmain.h"
#include "mainwindowcontrols.h"
#include "mainwindowstate.h"
#include "modalcloser.h"
#include "platform/platform.h"
#include "recordingmessagebox.h"
#include "vocabulary/wordtable.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <memory>
#include <optional>
#include <utility>

namespace {

enum class Gesture { Click, DoubleClick, RightClick, SlideOff };

const QStringList menuCommands {
    QStringLiteral("SubMnuNewWord"), QStringLiteral("MnuFull"),      QStringLiteral("MnuReduced"),
    QStringLiteral("SubMnuNoTitle"), QStringLiteral("SubMnuWhat"),   QStringLiteral("SubMnuAuto"),
    QStringLiteral("SubMnuOption"),  QStringLiteral("SubMnuCustom"), QStringLiteral("SubMnuAbout")};

const QString bareClientArea = QStringLiteral("client area");

// A user points at the bare client area or at a control of the layout in view
// (fullLayoutControls(), reducedLayoutControls()); a click on this one ends
// the program.
const QString exitButton = QStringLiteral("cmdExit");
// What answers a double-click with Restore (lblWordSm answers a single click).
const QStringList doubleClickTriggers {bareClientArea,
                                       QStringLiteral("fraWord"),
                                       QStringLiteral("lblWord"),
                                       QStringLiteral("lblDef"),
                                       QStringLiteral("fraTime"),
                                       QStringLiteral("lblTime"),
                                       QStringLiteral("lblDate"),
                                       QStringLiteral("lblTimeSm")};

// Each control's place and size in each layout, in twips.
const QHash<QString, QRect> fullLayout {
    {QStringLiteral("fraWord"), {120, 120, 5535, 2175}},
    {QStringLiteral("lblWord"), {120, 240, 4815, 495}},
    {QStringLiteral("lblDef"), {120, 960, 5295, 1095}},
    {QStringLiteral("fraTime"), {120, 2400, 4335, 735}},
    {QStringLiteral("lblTime"), {2280, 240, 1935, 375}},
    {QStringLiteral("lblDate"), {120, 240, 2055, 375}},
    {QStringLiteral("cmdExit"), {4560, 2640, 1095, 375}},
};
const QHash<QString, QRect> reducedLayout {
    {QStringLiteral("lblTimeSm"), {120, 40, 1575, 375}},
    {QStringLiteral("lblWordSm"), {2000, 40, 1800, 350}},
};

// What the user has done so far, as far as the window must show it.
struct Model
{
    bool reduced = false;
    bool menuShown = true;
    int width = 0;
    int height = 0;
    float left = 0;
    float top = 0;
    int position = 0; // of the entry on screen
    QDateTime clock;
    bool ticked = false;
    int notes = 0;
};

struct Step
{
    enum Kind { Menu, Mouse, Tick } kind;
    QString target;
    Gesture gesture = Gesture::Click;
};

QString describe(Gesture gesture)
{
    switch (gesture) {
    case Gesture::Click:
        return QStringLiteral("click");
    case Gesture::DoubleClick:
        return QStringLiteral("double-click");
    case Gesture::RightClick:
        return QStringLiteral("right-click");
    case Gesture::SlideOff:
        return QStringLiteral("press and slide off");
    }
    return {};
}

QRect pixels(const QRect &twips)
{
    return {platform::toPixels(twips.x()), platform::toPixels(twips.y()),
            platform::toPixels(twips.width()), platform::toPixels(twips.height())};
}

// The first widget that a double-click is delivered to: where the second
// press of a double-click landed.
class DoubleClickWitness : public QObject
{
public:
    QPointer<QWidget> receiver;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick && !receiver && watched->isWidgetType())
            receiver = static_cast<QWidget *>(watched);
        return false;
    }
};

} // namespace

class TestRandomSequence : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void everyStepKeepsTheWindowWhole_data();
    void everyStepKeepsTheWindowWhole();

private:
    void start(quint32 seed);
    QWidget *control(const QString &name) const;
    QAction *action(const QString &name) const;
    QList<Step> reachableSteps() const;
    std::optional<QPoint> pointOn(const QString &target);
    QString run(const Step &step);
    QString runMenu(const QString &name);
    QString runMouse(const QString &target, Gesture gesture);
    QString runTick();
    QString openAndCloseAbout();
    void restore();
    void closePopups(QString *log);
    QStringList problems() const;
    void checkLayout(QStringList *found) const;
    void checkWindow(QStringList *found) const;

    quint32 m_seed = 0;
    int m_steps = 10000;
    QRandomGenerator m_rng;
    std::unique_ptr<FakeClock> m_clock;
    std::unique_ptr<FakeRandom> m_random;
    std::unique_ptr<RecordingMessageBox> m_box;
    std::unique_ptr<FrmMain> m_form;
    Model m_model;
    QString m_expectedNoteTitle;
    QString m_stepProblem; // what the step itself found amiss
    QMap<QString, int> m_tally; // what the run went through, for its log
};

void TestRandomSequence::initTestCase()
{
    if (const int steps = qEnvironmentVariableIntValue("GLOSSAMER_STEPS"); steps > 0)
        m_steps = steps;
}

void TestRandomSequence::everyStepKeepsTheWindowWhole_data()
{
    QTest::addColumn<quint32>("seed");
    bool given = false;
    const quint32 replay = quint32(qEnvironmentVariableIntValue("GLOSSAMER_SEED", &given));
    if (given) {
        QTest::addRow("replay of seed %u", replay) << replay;
        return;
    }
    // Walks that every run repeats, and one no run has taken before.
    for (const quint32 seed : {1u, 20261213u, 4294967295u})
        QTest::addRow("fixed seed %u", seed) << seed;
    const quint32 fresh = QRandomGenerator::global()->generate();
    QTest::addRow("fresh seed %u", fresh) << fresh;
}

// A new window, clock, generator and message box for the walk from this seed.
void TestRandomSequence::start(quint32 seed)
{
    m_seed = seed;
    m_rng.seed(m_seed);
    qInfo("seed %u (replay with GLOSSAMER_SEED=%u), %d steps", m_seed, m_seed, m_steps);

    m_clock = std::make_unique<FakeClock>(QDateTime(QDate(2026, 3, 28), QTime(23, 59, 30)));
    m_random = std::make_unique<FakeRandom>(QList<float> {0.5f});
    m_box = std::make_unique<RecordingMessageBox>();
    m_form = std::make_unique<FrmMain>();
    platform::loadAndShow(m_form.get());
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));

    // The start size is no mode's size: the designed client area with the
    // menu bar and the frame around it.
    const QWidget *area = m_form->clientArea();
    QCOMPARE(area->size(), QSize(platform::toPixels(5820), platform::toPixels(3300)));
    QCOMPARE(m_form->size(), area->size() + QSize(0, m_form->menuBar()->height()));
    const QRect frame = m_form->frameGeometry();
    m_model = Model();
    m_model.width = m_form->outerWidth();
    m_model.height = m_form->outerHeight();
    QCOMPARE(m_form->outerWidth(), platform::toTwips(frame.width()));
    QCOMPARE(m_form->outerHeight(), platform::toTwips(frame.height()));
    m_model.left = m_form->outerLeft();
    m_model.top = m_form->outerTop();
    m_model.position = vocabulary::drawPosition(0.5f);
    m_model.clock = m_clock->now();
}

void TestRandomSequence::cleanup()
{
    m_form.reset();
    m_box.reset();
    m_random.reset();
    m_clock.reset();
    m_expectedNoteTitle.clear();
    m_stepProblem.clear();
    m_tally.clear();
}

QWidget *TestRandomSequence::control(const QString &name) const
{
    if (name == bareClientArea)
        return m_form->clientArea();
    return m_form->findChild<QWidget *>(name);
}

QAction *TestRandomSequence::action(const QString &name) const
{
    return m_form->findChild<QAction *>(name);
}

void TestRandomSequence::everyStepKeepsTheWindowWhole()
{
    QFETCH(quint32, seed);
    start(seed);
    if (QTest::currentTestFailed())
        return;
    if (const QStringList found = problems(); !found.isEmpty())
        QFAIL(qPrintable(QStringLiteral("seed %1, at start: %2")
                             .arg(m_seed)
                             .arg(found.join(QStringLiteral("; ")))));

    QStringList recent;
    QElapsedTimer elapsed;
    elapsed.start();
    for (int step = 1; step <= m_steps; ++step) {
        const QList<Step> choices = reachableSteps();
        const Step &chosen = choices.at(int(m_rng.bounded(quint32(choices.size()))));
        const QString done = run(chosen);
        recent.append(QStringLiteral("%1: %2").arg(step).arg(done));
        if (recent.size() > 8)
            recent.removeFirst();

        QStringList found = problems();
        if (!m_stepProblem.isEmpty())
            found.prepend(std::exchange(m_stepProblem, QString()));
        if (!found.isEmpty()) {
            QFAIL(qPrintable(QStringLiteral("seed %1, step %2 (%3): %4\nlast steps:\n  %5")
                                 .arg(m_seed)
                                 .arg(step)
                                 .arg(done, found.join(QStringLiteral("; ")),
                                      recent.join(QStringLiteral("\n  ")))));
        }
    }
    qInfo("%d steps in %lld ms; outer size at the end %d x %d twips", m_steps, elapsed.elapsed(),
          m_model.width, m_model.height);
    for (auto it = m_tally.cbegin(); it != m_tally.cend(); ++it)
        qInfo("%6d  %s", it.value(), qPrintable(it.key()));
}

// Menu commands only while the menu bar is there; gestures only on what is in view.
QList<Step> TestRandomSequence::reachableSteps() const
{
    QList<Step> steps;
    if (m_model.menuShown) {
        for (const QString &name : menuCommands)
            steps.append(Step {Step::Menu, name});
    }
    QStringList inView {bareClientArea};
    inView += m_model.reduced ? reducedLayoutControls() : fullLayoutControls();
    for (const QString &name : inView) {
        if (name == exitButton) {
            // A click there ends the program: only the gestures that do not.
            steps.append(Step {Step::Mouse, name, Gesture::SlideOff});
        } else {
            steps.append(Step {Step::Mouse, name, Gesture::Click});
            steps.append(Step {Step::Mouse, name, Gesture::DoubleClick});
        }
        steps.append(Step {Step::Mouse, name, Gesture::RightClick});
    }
    steps.append(Step {Step::Tick, {}});
    return steps;
}

void TestRandomSequence::restore()
{
    ++m_tally[m_model.menuShown ? QStringLiteral("Restore with the bar shown")
                                : QStringLiteral("Restore bringing the bar back")];
    m_model.menuShown = true;
    m_model.height += 200;
}

QString TestRandomSequence::run(const Step &step)
{
    QString done;
    switch (step.kind) {
    case Step::Menu:
        done = runMenu(step.target);
        break;
    case Step::Mouse:
        done = runMouse(step.target, step.gesture);
        break;
    case Step::Tick:
        done = runTick();
        break;
    }
    ++m_tally[step.kind == Step::Menu       ? step.target
                  : step.kind == Step::Tick ? QStringLiteral("tick")
                                            : describe(step.gesture)];
    closePopups(&done);
    // The event loop runs between two things a user does: repaints, deferred deletes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return done;
}

QString TestRandomSequence::runMenu(const QString &name)
{
    QString done = QStringLiteral("menu %1").arg(name);
    if (name == QLatin1String("SubMnuNewWord")) {
        // Now and then the generator's extremes, else anything in [0, 1).
        const quint32 pick = m_rng.bounded(10u);
        const float r = pick == 0 ? 0.0f
            : pick == 1           ? std::nextafter(1.0f, 0.0f)
                                  : float(m_rng.bounded(1u << 24)) / float(1u << 24);
        m_random->setValues({r});
        m_model.position = vocabulary::drawPosition(r);
        done += QStringLiteral(" (r = %1)").arg(double(r), 0, 'g', 9);
    } else if (name == QLatin1String("MnuFull")) {
        m_model.reduced = false;
        m_model.width = 5880;
        m_model.height = 3930;
    } else if (name == QLatin1String("MnuReduced")) {
        m_model.reduced = true;
        m_model.width = 3915;
        m_model.height = 1100;
    } else if (name == QLatin1String("SubMnuNoTitle")) {
        m_model.menuShown = false;
        m_model.height -= 200;
    } else if (name == QLatin1String("SubMnuAbout")) {
        return done + openAndCloseAbout();
    } else {
        static const QHash<QString, const help::Note *> notes {
            {QStringLiteral("SubMnuWhat"), &help::whatNote()},
            {QStringLiteral("SubMnuAuto"), &help::autoStartNote()},
            {QStringLiteral("SubMnuOption"), &help::reducedSizeNote()},
            {QStringLiteral("SubMnuCustom"), &help::customNote()},
        };
        ++m_model.notes;
        m_expectedNoteTitle = notes.value(name)->title;
    }
    action(name)->trigger();
    return done;
}

// A point of the control where the user's pointer reaches the control itself
// and nothing in front of it, in the main window's coordinates.
std::optional<QPoint> TestRandomSequence::pointOn(const QString &target)
{
    QWidget *widget = control(target);
    const QRect area = widget->rect();
    for (int attempt = 0; attempt < 200; ++attempt) {
        const QPoint local(area.left() + int(m_rng.bounded(quint32(area.width()))),
                           area.top() + int(m_rng.bounded(quint32(area.height()))));
        const QPoint inWindow = widget->mapTo(m_form.get(), local);
        if (m_form->childAt(inWindow) == widget)
            return inWindow;
    }
    return std::nullopt;
}

QString TestRandomSequence::runMouse(const QString &target, Gesture gesture)
{
    const std::optional<QPoint> at = pointOn(target);
    if (!at) {
        m_stepProblem = QStringLiteral("no spot of %1 is in reach of the pointer").arg(target);
        return describe(gesture) + QStringLiteral(" on ") + target;
    }
    QString done = QStringLiteral("%1 on %2 at (%3, %4)")
                       .arg(describe(gesture), target)
                       .arg(at->x())
                       .arg(at->y());
    QWindow *window = m_form->windowHandle();
    QWidget *widget = control(target);
    const bool smallWord = target == QLatin1String("lblWordSm");

    switch (gesture) {
    case Gesture::Click:
        if (smallWord)
            restore();
        QTest::mouseClick(window, Qt::LeftButton, {}, *at);
        break;
    case Gesture::RightClick:
        QTest::mouseClick(window, Qt::RightButton, {}, *at);
        break;
    case Gesture::SlideOff: {
        const std::optional<QPoint> away = pointOn(bareClientArea);
        if (!away) {
            m_stepProblem = QStringLiteral("no bare client area to slide to");
            return done;
        }
        QTest::mousePress(window, Qt::LeftButton, {}, *at);
        QTest::mouseMove(window, *away);
        QTest::mouseRelease(window, Qt::LeftButton, {}, *away);
        break;
    }
    case Gesture::DoubleClick: {
        DoubleClickWitness witness;
        qApp->installEventFilter(&witness);
        QTest::mouseDClick(window, Qt::LeftButton, {}, *at);
        qApp->removeEventFilter(&witness);
        const QString landed = !witness.receiver       ? QStringLiteral("nowhere")
            : witness.receiver == m_form->clientArea() ? bareClientArea
            : witness.receiver->objectName().isEmpty()
            ? QString::fromLatin1(witness.receiver->metaObject()->className())
            : witness.receiver->objectName();
        if (smallWord) {
            // Its first click restores; the bar that it brings back may move
            // the window's contents down under the pointer before the second
            // press, which then counts for whatever it lands on.
            restore();
            done += QStringLiteral(", second press on %1").arg(landed);
            ++m_tally[QStringLiteral("double-click on lblWordSm, second press on ") + landed];
            if (doubleClickTriggers.contains(landed))
                restore();
        } else if (witness.receiver != widget) {
            m_stepProblem = QStringLiteral("the double-click went to %1").arg(landed);
        } else {
            restore();
        }
        break;
    }
    }
    return done;
}

QString TestRandomSequence::runTick()
{
    // Mostly the next second; now and then a jump ahead, a clock set back an
    // hour, or the last second before midnight.
    QDateTime next = m_model.clock;
    switch (m_rng.bounded(10u)) {
    case 0:
        next = next.addSecs(m_rng.bounded(2, 86400 * 40));
        break;
    case 1:
        next = next.addSecs(-3600);
        break;
    case 2:
        next = QDateTime(next.date(), QTime(23, 59, 59));
        break;
    default:
        next = next.addSecs(1);
    }
    m_model.clock = next;
    m_model.ticked = true;
    m_clock->set(next);
    if (!tick(*m_form))
        m_stepProblem = QStringLiteral("the window has no Timer1 to tick");
    return QStringLiteral("tick at %1").arg(next.toString(Qt::ISODate));
}

// Opens the box from the menu; from inside its modal loop, tries the main
// window (which must not answer), then presses OK. A box that OK does not
// close, or another modal window, is closed all the same, so the run cannot
// hang in the modal loop, and the step counts as failed.
QString TestRandomSequence::openAndCloseAbout()
{
    const std::optional<QPoint> mainSpot = pointOn(bareClientArea);
    ModalCloser closer([&](QWidget *modal) {
        auto *box = qobject_cast<FrmAbout *>(modal);
        auto *ok = box ? box->findChild<QPushButton *>(QStringLiteral("cmdOK")) : nullptr;
        if (!ok)
            return;
        if (mainSpot)
            QTest::mouseDClick(m_form->windowHandle(), Qt::LeftButton, {}, *mainSpot);
        QTest::mouseClick(box->windowHandle(), Qt::LeftButton, {},
                          ok->mapTo(box, ok->rect().center()));
    });
    action(QStringLiteral("SubMnuAbout"))->trigger();
    if (!closer.sawModal()) {
        m_stepProblem = QStringLiteral("no About box showed");
        return QStringLiteral(": box not seen");
    }
    if (closer.hadToClose()) {
        m_stepProblem = QStringLiteral("the About box did not close with its OK button");
        return QStringLiteral(", closed by the test");
    }
    ++m_tally[QStringLiteral("About box closed with its OK button")];
    return QStringLiteral(", OK pressed");
}

void TestRandomSequence::closePopups(QString *log)
{
    while (QWidget *popup = QApplication::activePopupWidget()) {
        *log += QStringLiteral(", Escape closes %1").arg(popup->objectName());
        ++m_tally[QStringLiteral("menu opened by a stray press, closed with Escape")];
        QTest::keyClick(popup, Qt::Key_Escape);
    }
}

QStringList TestRandomSequence::problems() const
{
    QStringList found;
    const vocabulary::WordEntry &entry = vocabulary::WordTable::at(m_model.position);
    const QString word = static_cast<QLabel *>(control(QStringLiteral("lblWord")))->text();
    const QString wordSm = static_cast<QLabel *>(control(QStringLiteral("lblWordSm")))->text();
    const QString definition = static_cast<QLabel *>(control(QStringLiteral("lblDef")))->text();
    if (word != entry.word || definition != entry.definition)
        found << QStringLiteral("shows \"%1\" / \"%2\", not entry %3 \"%4\"")
                     .arg(word, definition.left(30))
                     .arg(m_model.position)
                     .arg(QString(entry.word));
    if (wordSm != word)
        found << QStringLiteral("small word \"%1\" is not \"%2\"").arg(wordSm, word);

    if (m_model.ticked) {
        for (const char *name : {"lblTime", "lblTimeSm"}) {
            const QString shown = static_cast<QLabel *>(control(QLatin1String(name)))->text();
            if (shown != platform::timeText())
                found << QStringLiteral("%1 shows %2").arg(QLatin1String(name), shown);
        }
        const QString date = static_cast<QLabel *>(control(QStringLiteral("lblDate")))->text();
        if (date != platform::dateText())
            found << QStringLiteral("lblDate shows %1").arg(date);
    }

    if (action(QStringLiteral("MnuFull"))->isChecked() == m_model.reduced
        || action(QStringLiteral("MnuReduced"))->isChecked() != m_model.reduced)
        found << QStringLiteral("check marks do not show the %1 layout")
                     .arg(m_model.reduced ? QStringLiteral("reduced") : QStringLiteral("full"));

    if (m_box->calls().size() != m_model.notes)
        found << QStringLiteral("%1 notes shown, not %2")
                     .arg(m_box->calls().size())
                     .arg(m_model.notes);
    else if (m_model.notes > 0 && m_box->calls().constLast().title != m_expectedNoteTitle)
        found << QStringLiteral("note \"%1\" shown").arg(m_box->calls().constLast().title);

    checkLayout(&found);
    checkWindow(&found);
    return found;
}

void TestRandomSequence::checkLayout(QStringList *found) const
{
    const QHash<QString, QRect> &layout = m_model.reduced ? reducedLayout : fullLayout;
    for (const QString &name : fullLayoutControls() + reducedLayoutControls()) {
        const QWidget *widget = control(name);
        const bool expected = layout.contains(name);
        if (widget->isVisible() != expected)
            *found << QStringLiteral("%1 is %2")
                          .arg(name, expected ? QStringLiteral("hidden") : QStringLiteral("shown"));
        if (expected && widget->geometry() != pixels(layout.value(name)))
            *found << QStringLiteral("%1 is at %2,%3 %4x%5 px")
                          .arg(name)
                          .arg(widget->x())
                          .arg(widget->y())
                          .arg(widget->width())
                          .arg(widget->height());
    }
    // They vanish with their frames and come back with them.
    for (const char *name : {"lblWord", "lblTime"}) {
        if (control(QLatin1String(name))->isHidden())
            *found << QStringLiteral("%1 was hidden itself").arg(QLatin1String(name));
    }
}

void TestRandomSequence::checkWindow(QStringList *found) const
{
    if (!m_form->isVisible() || platform::hasEnded())
        *found << QStringLiteral("the window is gone");
    if (m_form->outerWidth() != m_model.width || m_form->outerHeight() != m_model.height)
        *found << QStringLiteral("outer size %1 x %2 twips, not %3 x %4")
                      .arg(m_form->outerWidth())
                      .arg(m_form->outerHeight())
                      .arg(m_model.width)
                      .arg(m_model.height);
    const QSize expected(platform::toPixels(m_model.width), platform::toPixels(m_model.height));
    if (m_form->frameGeometry().size() != expected)
        *found << QStringLiteral("outer size %1 x %2 px, not %3 x %4")
                      .arg(m_form->frameGeometry().width())
                      .arg(m_form->frameGeometry().height())
                      .arg(expected.width())
                      .arg(expected.height());
    if (m_form->outerLeft() != m_model.left || m_form->outerTop() != m_model.top)
        *found << QStringLiteral("the window moved to %1, %2")
                      .arg(double(m_form->outerLeft()))
                      .arg(double(m_form->outerTop()));

    int menusShown = 0;
    for (const char *name : {"mnuFile", "MnuOptions", "mnuHelp"})
        menusShown += m_form->findChild<QMenu *>(QLatin1String(name))->menuAction()->isVisible();
    const QMenuBar *bar = m_form->menuBar();
    const int barHeight = m_model.menuShown ? bar->height() : 0;
    if (menusShown != (m_model.menuShown ? 3 : 0) || bar->isVisible() != m_model.menuShown)
        *found << QStringLiteral("menu bar %1 with %2 menus")
                      .arg(bar->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"))
                      .arg(menusShown);
    else if (m_form->clientArea()->geometry()
             != QRect(0, barHeight, m_form->width(), m_form->height() - barHeight))
        *found << QStringLiteral("client area does not fill the window below the menu bar");

    if (QApplication::activeModalWidget() || QApplication::activePopupWidget())
        *found << QStringLiteral("a modal window or popup is still open");
    for (const QWidget *window : QApplication::topLevelWidgets()) {
        if (qobject_cast<const FrmAbout *>(window))
            *found << QStringLiteral("an About box outlived its closing");
    }
}

QTEST_MAIN(TestRandomSequence)
#include "tst_randomsequence.moc"
