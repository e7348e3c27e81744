#include "fakerandom.h"
#include "help/frmabout.h"
#include "mainwindow/frmmain.h"
#include "mainwindowcontrols.h"
#include "mainwindowstate.h"
#include "platform/accessibility/readerwatch.h"
#include "platform/platform.h"

#include <QAccessible>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QThread>

namespace {

// One event as a screen reader would be told it: what happened, to which
// control, and for a state change which states changed.
struct Heard
{
    QAccessible::Event type;
    QString control;
    QAccessible::Role role;
    QString name;
    bool invisibleChanged;
    bool activeChanged;
};

QList<Heard> heard;
QAccessible::UpdateHandler nextHandler = nullptr;

// What a reader reads of a control: a notification is read, in speech and in
// braille, by the labels it holds.
QString textOf(QAccessibleInterface *face)
{
    if (!face)
        return QString();
    if (face->role() != QAccessible::Notification)
        return face->text(QAccessible::Name);
    QStringList texts;
    for (int i = 0; i < face->childCount(); ++i)
        texts << face->child(i)->text(QAccessible::Name);
    return texts.join(QLatin1Char(' '));
}

void record(QAccessibleEvent *event)
{
    // Qt 6.11 tells of an object going from inside its destructor, where its
    // interface can no longer read it: a reader hears only that it went.
    QAccessibleInterface *face
        = event->type() == QAccessible::ObjectDestroyed ? nullptr : event->accessibleInterface();
    const bool stateChange = event->type() == QAccessible::StateChanged;
    const auto changed = stateChange
        ? static_cast<QAccessibleStateChangeEvent *>(event)->changedStates()
        : QAccessible::State();
    heard.append({event->type(), event->object() ? event->object()->objectName() : QString(),
                  face ? face->role() : QAccessible::NoRole, textOf(face), bool(changed.invisible),
                  bool(changed.active)});
    if (nextHandler)
        nextHandler(event);
}

// The controls whose visible state changed, with the state each ended in.
QStringList visibilityChanges(const QWidget *window)
{
    QStringList changes;
    for (const Heard &h : std::as_const(heard)) {
        if (!h.invisibleChanged || h.control.isEmpty())
            continue;
        const auto *control = window->findChild<QWidget *>(h.control);
        changes << h.control
                + (control && control->isVisible() ? QStringLiteral(" shown")
                                                   : QStringLiteral(" hidden"));
    }
    changes.sort();
    return changes;
}

QStringList announcements()
{
    QStringList texts;
    for (const Heard &h : std::as_const(heard))
        if (h.type == QAccessible::ObjectShow && h.role == QAccessible::Notification)
            texts << h.name;
    return texts;
}

// The windows' activations and the news, in the order told.
QStringList activationsAndNews()
{
    QStringList told;
    for (const Heard &h : std::as_const(heard)) {
        if (h.activeChanged)
            told << h.control;
        else if (h.type == QAccessible::ObjectShow && h.role == QAccessible::Notification)
            told << QStringLiteral("news");
    }
    return told;
}

// Shows the window, asks for it to be the active one and waits until it is.
[[nodiscard]] bool showActive(FrmMain &window)
{
    platform::loadAndShow(&window);
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

QAccessibleInterface *faceOf(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// A reader's flat review reads what it finds on the screen where the window
// is, and takes a control of no size to be there: the news and its label
// have a size, and lie outside the window and off every screen.
[[nodiscard]] bool newsOutside(QWidget &window, QAccessibleInterface *news)
{
    const QRect windowPlace = faceOf(&window)->rect();
    for (QAccessibleInterface *face : {news, news->child(0)}) {
        const QRect place = face->rect();
        bool outside = !place.isEmpty() && !place.intersects(windowPlace);
        const auto screens = QGuiApplication::screens();
        for (const QScreen *screen : screens)
            outside = outside && !screen->geometry().intersects(place);
        if (!outside) {
            qWarning() << face->role() << "at" << place << "- the window at" << windowPlace;
            return false;
        }
    }
    return true;
}

// The window and controls told to have the focus, in the order told; not
// the items of menus and the menu bar.
QStringList focusesTold(const QWidget *window)
{
    QStringList told;
    for (const Heard &h : std::as_const(heard)) {
        const QObject *object = window->findChild<QObject *>(h.control);
        if (h.type == QAccessible::Focus && !qobject_cast<const QAction *>(object)
            && !qobject_cast<const QMenu *>(object))
            told << h.control;
    }
    return told;
}

QAction *menuItem(const QWidget *window, const char *name)
{
    return window->findChild<QAction *>(QLatin1String(name));
}

// A list written as one comma-separated text.
QStringList listOf(const char *items)
{
    return QString::fromLatin1(items).split(QLatin1Char(','));
}

// Says on the bus, as the registry does, that a reader now listens for an event.
bool sendRegistered(const char *reader, const char *event)
{
    QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/a11y/atspi/registry"),
                                                     QStringLiteral("org.a11y.atspi.Registry"),
                                                     QStringLiteral("EventListenerRegistered"));
    signal << QString::fromLatin1(reader) << QString::fromLatin1(event);
    return QDBusConnection::sessionBus().send(signal);
}

// The accessibility bus's launcher, as far as Qt asks it anything: where the
// bus is. Here the bus is the test desktop's session bus.
class FakeBusLauncher : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.a11y.Bus")

public Q_SLOTS:
    QString GetAddress() { return qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"); }
};

// The registry of the readers' listeners, as far as a program asks it which
// events the readers on the bus already listen for. It answers from a thread
// of its own: Qt's bridge calls the registry and waits for the answer.
class FakeRegistry : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.a11y.atspi.Registry")

public:
    QList<platform::RegisteredEvent> listeners;

public Q_SLOTS:
    QList<platform::RegisteredEvent> GetRegisteredEvents() { return listeners; }
};

// What the registry answers besides its list, as every at-spi2-core the
// program runs with does (2.46, 2.56, 2.62): the desktop a program embeds
// itself in, which Qt's bridge asks for as it joins; and each key pressed,
// which Qt's bridge hands to the device event controller and, with no reader
// taking keys there (Orca takes its own from the window system), is left to
// the program. Answered from the registry's thread too.
class FakeRegistryObjects : public QDBusVirtualObject
{
public:
    QString introspect(const QString &) const override { return QString(); }
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        if (message.member() == QLatin1String("NotifyListenersSync"))
            return connection.send(message.createReply(false));
        if (message.member() != QLatin1String("Embed"))
            return false;
        QDBusArgument desktop;
        desktop.beginStructure();
        desktop << connection.baseService() << QDBusObjectPath(message.path());
        desktop.endStructure();
        return connection.send(message.createReply(QVariant::fromValue(desktop)));
    }
};

// The state changes sent over the bus itself, as a screen reader receives them.
class BusListener : public QObject
{
    Q_OBJECT

public:
    QStringList visibleStates;

public Q_SLOTS:
    void stateChanged(const QDBusMessage &message)
    {
        if (message.arguments().value(0).toString() == QLatin1String("visible"))
            visibleStates << message.path();
    }
};

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void joinsTheBusWhenItComes();
    void readerStartingLaterHearsTheWord();
    void init();
    void windowsAreFramesAndDialogs_data();
    void windowsAreFramesAndDialogs();
    void optionsAreCheckable();
    void menuItemsHaveTheirPlace_data();
    void menuItemsHaveTheirPlace();
    void wordIsAnnouncedOnceTheWindowIsActive();
    void focusAfterMenuCommand_data();
    void focusAfterMenuCommand();
    void clockTickAnnouncesNothing();
    void layoutSwitchReportsVisibility_data();
    void layoutSwitchReportsVisibility();

private:
    void putBusUp();

    FakeBusLauncher m_launcher;
    QThread m_registryThread;
    FakeRegistry m_registry;
    FakeRegistryObjects m_registryObjects;
    BusListener m_listener;
};

void TestAccessibility::cleanupTestCase()
{
    m_registryThread.quit();
    m_registryThread.wait();
}

void TestAccessibility::initTestCase()
{
    // Before the program's own filter, to hear what passes it.
    nextHandler = QAccessible::installUpdateHandler(&record);
    platform::setUpAccessibility();
}

// Puts the accessibility bus up, as a desktop's launcher does once, with two
// readers already there: one listens for controls that appear, the other not
// yet. Qt's bridge turns on once the launcher is on the bus, and stays on
// for the rest of the run.
void TestAccessibility::putBusUp()
{
    if (m_registryThread.isRunning())
        return;
    qDBusRegisterMetaType<platform::RegisteredEvent>();
    qDBusRegisterMetaType<QList<platform::RegisteredEvent>>();
    m_registry.listeners
        = {{QStringLiteral(":1.50"), QStringLiteral("Object:StateChanged:Showing")},
           {QStringLiteral(":1.60"), QStringLiteral("Object:StateChanged:Active")}};
    m_registry.moveToThread(&m_registryThread);
    m_registryObjects.moveToThread(&m_registryThread);
    m_registryThread.start();
    QDBusConnection session = QDBusConnection::sessionBus();
    QVERIFY(session.connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"),
                            QStringLiteral("StateChanged"), &m_listener,
                            SLOT(stateChanged(QDBusMessage))));
    QVERIFY(session.registerObject(QStringLiteral("/org/a11y/atspi/registry"), &m_registry,
                                   QDBusConnection::ExportAllSlots));
    for (const char *path :
         {"/org/a11y/atspi/registry/deviceeventcontroller", "/org/a11y/atspi/accessible/root"})
        QVERIFY(session.registerVirtualObject(QLatin1String(path), &m_registryObjects));
    QVERIFY(session.registerService(QStringLiteral("org.a11y.atspi.Registry")));
    QVERIFY(session.registerObject(QStringLiteral("/org/a11y/bus"), &m_launcher,
                                   QDBusConnection::ExportAllSlots));
    QVERIFY(session.registerService(QStringLiteral("org.a11y.Bus")));
}

// A program started before the accessibility bus joins it once it comes: Qt's
// bridge to it turns on, and the program's events go out, the active
// window's activation and news first, which went nowhere before (Qt can join
// the bus after the window has shown, also with a reader already there).
void TestAccessibility::joinsTheBusWhenItComes()
{
    // The bus comes once in a run: first, or after no other test.
    if (m_registryThread.isRunning())
        QSKIP("the bus is up already: run this test first or alone");
    FrmMain window;
    QVERIFY(showActive(window));
    // The news goes out just after the activation, and from Qt 6.8 on the
    // wait for an active window returns before it: here, off the bus, to no one.
    const auto *announcer = window.findChild<QWidget *>(QStringLiteral("announcer"));
    QVERIFY(announcer);
    QTRY_VERIFY(announcer->isVisible());
    QVERIFY(!QAccessible::isActive());
    heard.clear();
    // The bus comes with two readers on it already.
    putBusUp();
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY(QAccessible::isActive());
    QTRY_COMPARE(activationsAndNews(), listOf("frmMain,news"));

    // The first is not told again; the other is, once it listens for them. The
    // bus keeps the registry's messages in order: these come after its list.
    for (const char *reader : {":1.50", ":1.60"})
        QVERIFY(sendRegistered(reader, "Object:StateChanged:Showing"));
    QTRY_COMPARE(activationsAndNews(), listOf("frmMain,news,frmMain,news"));
}

// A reader that starts after the window has shown registers, one by one, the
// events it listens for; once it listens for controls that appear, it is
// told the word once more, once; and so is another reader after it.
void TestAccessibility::readerStartingLaterHearsTheWord()
{
    FrmMain window;
    QVERIFY(showActive(window));
    QTRY_COMPARE(announcements().size(), 1);
    const QStringList first = announcements();
    heard.clear();

    for (const char *event : {"Focus:", "Object:StateChanged:Showing", "Object:StateChanged:"})
        QVERIFY(sendRegistered(":1.100", event));
    QVERIFY(sendRegistered(":1.200", "Object:StateChanged:Showing"));
    // The bus keeps a sender's signals in order: the second reader's telling
    // comes after anything the first reader's later events could have caused.
    QTRY_VERIFY(announcements().size() >= 2);
    QCOMPARE(announcements(), first + first);
    // Each time after the window's activation, for a reader that has not heard of it.
    QCOMPARE(activationsAndNews(), listOf("frmMain,news,frmMain,news"));
}

void TestAccessibility::init()
{
    // Every test but the one that watches it come finds the bus up and Qt's
    // bridge on it, whichever runs first. Offscreen, where Qt has no bridge,
    // the tests run there read the accessible tree alone.
    const bool bridged = QGuiApplication::platformName() != QLatin1String("offscreen");
    if (bridged && qstrcmp(QTest::currentTestFunction(), "joinsTheBusWhenItComes") != 0) {
        putBusUp();
        QTRY_VERIFY(QAccessible::isActive());
    }
    heard.clear();
    m_listener.visibleStates.clear();
}

void TestAccessibility::windowsAreFramesAndDialogs_data()
{
    QTest::addColumn<bool>("about");
    QTest::addColumn<bool>("ownedByMainWindow");
    QTest::addColumn<QAccessible::Role>("role");

    QTest::newRow("main window: a frame") << false << false << QAccessible::Window;
    QTest::newRow("About box on its own: a frame") << true << false << QAccessible::Window;
    QTest::newRow("About box as opened, over the main window: a dialog")
        << true << true << QAccessible::Dialog;
}

void TestAccessibility::windowsAreFramesAndDialogs()
{
    QFETCH(bool, about);
    QFETCH(bool, ownedByMainWindow);
    QFETCH(QAccessible::Role, role);

    FrmMain main;
    platform::Form *window = about ? static_cast<platform::Form *>(new FrmAbout) : &main;
    // The way the program's modal show makes a box a dialog of the active window.
    if (ownedByMainWindow)
        window->setParent(&main, window->windowFlags() | Qt::Dialog);
    QCOMPARE(faceOf(window)->role(), role);
    QCOMPARE(faceOf(window)->text(QAccessible::Name), window->windowTitle());
    if (about && !ownedByMainWindow)
        delete window;
}

// An item with a check mark says whether it has one, also when it has none.
void TestAccessibility::optionsAreCheckable()
{
    FrmMain window;
    for (const char *name : {"MnuFull", "MnuReduced"}) {
        QAction *item = menuItem(&window, name);
        auto *menu = qobject_cast<QMenu *>(item->parent());
        QVERIFY(menu);
        QAccessibleInterface *menuFace = faceOf(menu);
        QAccessibleInterface *itemFace = menuFace->child(menu->actions().indexOf(item));
        QVERIFY2(itemFace, name);
        QCOMPARE(itemFace->text(QAccessible::Name), item->text().remove(QLatin1Char('&')));
        // A role that the bridge carries with its checked state, marked or not.
        QCOMPARE(itemFace->role(), QAccessible::CheckBox);
        QVERIFY2(itemFace->state().checkable, name);
        QCOMPARE(bool(itemFace->state().checked), item->isChecked());
        QCOMPARE(itemFace->parent()->object(), menu);
    }
    // A reader can choose it as a user would.
    QAccessibleInterface *reduced = faceOf(menuItem(&window, "MnuReduced"));
    QVERIFY(reduced->actionInterface());
    reduced->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(menuItem(&window, "MnuReduced")->isChecked());
    QVERIFY(!menuItem(&window, "MnuFull")->isChecked());
    QVERIFY(window.findChild<QWidget *>(QStringLiteral("cmdExit"))->isHidden());
}

void TestAccessibility::menuItemsHaveTheirPlace_data()
{
    QTest::addColumn<QString>("menu");

    for (const char *menu : {"mnuFile", "MnuOptions", "mnuHelp"})
        QTest::newRow(menu) << QString::fromLatin1(menu);
}

// A reader asks an item for its menu and the menu for the item's place in it,
// and takes an item without one for one that is gone: every item, a check box
// too, is the one its menu hands out at its place, and its menu's child in the
// menu bar.
void TestAccessibility::menuItemsHaveTheirPlace()
{
    QFETCH(QString, menu);

    FrmMain window;
    auto *popup = window.findChild<QMenu *>(menu);
    QVERIFY(popup);
    QAccessibleInterface *menuFace = faceOf(popup);
    QCOMPARE(menuFace->childCount(), popup->actions().size());
    for (int i = 0; i < menuFace->childCount(); ++i) {
        QAction *action = popup->actions().at(i);
        QAccessibleInterface *item = menuFace->child(i);
        QVERIFY2(item, qPrintable(action->objectName()));
        QCOMPARE(item, faceOf(action));
        QCOMPARE(item->parent(), menuFace);
        QCOMPARE(menuFace->indexOfChild(item), i);
    }
    QAccessibleInterface *title = menuFace->parent();
    QCOMPARE(title->object(), popup->menuAction());
    QCOMPARE(title->child(0), menuFace);
    QAccessibleInterface *bar = faceOf(window.findChild<QMenuBar *>());
    QCOMPARE(title->parent(), bar);
    QCOMPARE(bar->child(bar->indexOfChild(title)), title);
}

// The word and its definition are read out when the window is first active and
// after every New Word, in either layout; never while the window is inactive.
void TestAccessibility::wordIsAnnouncedOnceTheWindowIsActive()
{
    FakeRandom random({0.1f, 0.5f, 0.9f});
    FrmMain window;
    const auto shownWord = [&] {
        return window.findChild<QLabel *>(QStringLiteral("lblWord"))->text() + QStringLiteral(". ")
            + window.findChild<QLabel *>(QStringLiteral("lblDef"))->text();
    };
    platform::loadAndShow(&window);
    QCOMPARE(announcements(), QStringList {});
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTRY_COMPARE(announcements(), QStringList {shownWord()});
    // Orca brailles a notification's labels but none that its name already
    // says: the news is in a label alone.
    QAccessibleInterface *news = faceOf(window.findChild<QWidget *>(QStringLiteral("announcer")));
    QCOMPARE(news->text(QAccessible::Name), QString());
    QCOMPARE(news->childCount(), 1);
    QCOMPARE(news->child(0)->role(), QAccessible::StaticText);
    QVERIFY(!news->child(0)->state().invisible);
    QVERIFY(newsOutside(window, news));

    for (const char *layout : {"MnuFull", "MnuReduced"}) {
        chooseMenuItem(&window, layout);
        heard.clear();
        chooseMenuItem(&window, "SubMnuNewWord");
        QTRY_COMPARE(announcements(), QStringList {shownWord()});
        QVERIFY2(newsOutside(window, news), layout);
    }
}

void TestAccessibility::focusAfterMenuCommand_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<char>("menu");
    QTest::addColumn<char>("item");
    QTest::addColumn<QString>("focus");

    QTest::newRow("New Word: the Exit button") << QStringList() << 'f' << 'n' << "cmdExit";
    QTest::newRow("Reduced size: the window, the button gone")
        << QStringList() << 'o' << 'r' << "frmMain";
    QTest::newRow("Full size: the Exit button again")
        << listOf("MnuReduced") << 'o' << 'f' << "cmdExit";
}

// A menu closing gives the focus back, and the reader hears where it is once
// the command has run: on the Exit button while it is shown, else on the
// window, never on a hidden control nor left on the closed menu's item.
void TestAccessibility::focusAfterMenuCommand()
{
    QFETCH(QStringList, before);
    QFETCH(char, menu);
    QFETCH(char, item);
    QFETCH(QString, focus);

    FrmMain window;
    QVERIFY(showActive(window));
    for (const QString &command : std::as_const(before))
        chooseMenuItem(&window, command);
    // A hand's next key comes after what the command left to its event loop
    // (a window that shrinks does so once its controls are laid out).
    QCoreApplication::processEvents();
    QTest::keyClick(&window, menu, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget());
    heard.clear();
    QTest::keyClick(QApplication::activePopupWidget(), item);
    QTRY_COMPARE(focusesTold(&window), QStringList {focus});
    QWidget *told = focus == window.objectName() ? &window : window.findChild<QWidget *>(focus);
    QVERIFY(faceOf(told)->state().focused);
    QTest::qWait(100);
    QCOMPARE(focusesTold(&window), QStringList {focus});
}

// A tick announces nothing and moves nothing. It tells only the new text of
// the clock's labels, which a reader does not speak for a control without the
// focus, and needs: it keeps a copy of each name it has read, and reads the
// time from that copy when asked.
void TestAccessibility::clockTickAnnouncesNothing()
{
    FrmMain window;
    QVERIFY(showActive(window));
    QTRY_COMPARE(announcements().size(), 1);
    heard.clear();
    QVERIFY(tick(window));
    QStringList told;
    for (const Heard &h : std::as_const(heard))
        told << QStringLiteral("%1 %2").arg(int(h.type)).arg(h.control);
    told.sort();
    const QString nameChanged = QString::number(int(QAccessible::NameChanged));
    QCOMPARE(told,
             QStringList({nameChanged + QStringLiteral(" lblDate"),
                          nameChanged + QStringLiteral(" lblTime"),
                          nameChanged + QStringLiteral(" lblTimeSm")}));
    for (const char *name : {"lblTime", "lblDate", "lblTimeSm"}) {
        auto *label = window.findChild<QLabel *>(QLatin1String(name));
        QVERIFY(!label->text().isEmpty());
        QCOMPARE(faceOf(label)->text(QAccessible::Name), label->text());
    }
}

void TestAccessibility::layoutSwitchReportsVisibility_data()
{
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QStringList>("changes");

    // Every control of the layout left goes, every control of the one chosen comes.
    const auto switched = [](const QStringList &left, const QStringList &chosen) {
        QStringList changes;
        for (const QString &name : left)
            changes << name + QStringLiteral(" hidden");
        for (const QString &name : chosen)
            changes << name + QStringLiteral(" shown");
        changes.sort();
        return changes;
    };
    QTest::newRow("Reduced size") << listOf("MnuReduced")
                                  << switched(fullLayoutControls(), reducedLayoutControls());
    QTest::newRow("Full size again")
        << listOf("MnuReduced,MnuFull") << switched(reducedLayoutControls(), fullLayoutControls());
}

// Every control that appears or vanishes with a layout says so, also those that
// go with their frame, so that a reader that keeps what it has read is told.
void TestAccessibility::layoutSwitchReportsVisibility()
{
    QFETCH(QStringList, commands);
    QFETCH(QStringList, changes);

    FrmMain window;
    platform::loadAndShow(&window);
    for (const QString &command : std::as_const(commands)) {
        heard.clear();
        chooseMenuItem(&window, command);
    }
    for (auto &h : heard)
        qDebug() << h.type << h.control << h.role << h.name << h.invisibleChanged;
    QCOMPARE(visibilityChanges(&window), changes);
    for (const QString &change : std::as_const(changes)) {
        const auto *control = window.findChild<QWidget *>(change.section(QLatin1Char(' '), 0, 0));
        const QString path
            = QStringLiteral("/org/a11y/atspi/accessible/%1")
                  .arg(QAccessible::uniqueId(faceOf(const_cast<QWidget *>(control))));
        QTRY_VERIFY2(m_listener.visibleStates.contains(path), qPrintable(change));
    }
    for (const QString &change : std::as_const(changes)) {
        const QString name = change.section(QLatin1Char(' '), 0, 0);
        const bool shown = change.endsWith(QLatin1String("shown"));
        QCOMPARE(bool(faceOf(window.findChild<QWidget *>(name))->state().invisible), !shown);
    }
}

int main(int argc, char **argv)
{
    // As the program's start-up does: join the accessibility bus when it is there.
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    QApplication app(argc, argv);
    TestAccessibility test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_accessibility.moc"
