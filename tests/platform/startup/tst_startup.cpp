/*
 * Checks the environment rules applied around Qt's start, as functions that take one map of
 * variables and return another, so the rows need no real session. The returned map holds only the
 * variables to set and is compared whole: one variable too many fails a row as surely as one
 * missing. Two of the tests run from tables in their _data slots. The last asks about real folders
 * instead and changes one temporary folder step by step, so its checks depend on their order.
 */
#include "platform/startup/startupenvironment.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startupEnvironmentKeepsWhatTheUserSet_data();
    void startupEnvironmentKeepsWhatTheUserSet();
    void runtimeFolderStandsInWhileQtStarts_data();
    void runtimeFolderStandsInWhileQtStarts();
    void runtimeFolderFit();
};

void TestStartup::startupEnvironmentKeepsWhatTheUserSet_data()
{
    using platform::Environment;
    QTest::addColumn<Environment>("given");
    QTest::addColumn<Environment>("set");

    // Always set unless the user did: no shared memory with the X server, and
    // the accessibility bus joined whenever it is there.
    const QByteArray noShm = "QT_XCB_NO_MITSHM";
    const QByteArray a11y = "QT_LINUX_ACCESSIBILITY_ALWAYS_ON";
    // A session with its bus named, and more.
    const auto session = [](Environment more) {
        // The map comes in by value, so adding the address changes this row's copy alone.
        more.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1000/bus");
        return more;
    };

    // Neither the bus address nor QT_QPA_PLATFORM is in the result: the bus is already named and
    // WAYLAND_DISPLAY is absent.
    QTest::newRow("X11 session") << session({}) << Environment {{noShm, "1"}, {a11y, "1"}};
    QTest::newRow("Wayland session: xcb first, Wayland to fall back on")
        << session(Environment {{"WAYLAND_DISPLAY", "wayland-0"}})
        << Environment {{"QT_QPA_PLATFORM", "xcb;wayland"}, {noShm, "1"}, {a11y, "1"}};
    QTest::newRow("Wayland session, the user's own platform")
        << session(Environment {{"WAYLAND_DISPLAY", "wayland-0"}, {"QT_QPA_PLATFORM", "wayland"}})
        << Environment {{noShm, "1"}, {a11y, "1"}};
    // Empty counts as unset here, so the result replaces the user's empty value.
    QTest::newRow("Wayland session, an empty platform chooses none")
        << session(Environment {{"WAYLAND_DISPLAY", "wayland-0"}, {"QT_QPA_PLATFORM", ""}})
        << Environment {{"QT_QPA_PLATFORM", "xcb;wayland"}, {noShm, "1"}, {a11y, "1"}};
    QTest::newRow("the user's MIT-SHM setting")
        << session(Environment {{noShm, "0"}}) << Environment {{a11y, "1"}};
    // Here the name's mere presence decides, unlike the platform above: the empty value stands and
    // noShm stays out of the result.
    QTest::newRow("the user's MIT-SHM setting, even empty")
        << session(Environment {{noShm, ""}}) << Environment {{a11y, "1"}};
    QTest::newRow("the user's accessibility setting")
        << session(Environment {{a11y, "0"}}) << Environment {{noShm, "1"}};
    // The address is built from the runtime folder: /run/user/1000 gives
    // unix:path=/run/user/1000/bus.
    QTest::newRow("no bus named: the per-user bus")
        << Environment {{"XDG_RUNTIME_DIR", "/run/user/1000"}}
        << Environment {{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1000/bus"},
                        {noShm, "1"},
                        {a11y, "1"}};
    QTest::newRow("an empty bus address: the per-user bus")
        << Environment {{"DBUS_SESSION_BUS_ADDRESS", ""}, {"XDG_RUNTIME_DIR", "/run/user/1000"}}
        << Environment {{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1000/bus"},
                        {noShm, "1"},
                        {a11y, "1"}};
    QTest::newRow("no bus and no runtime folder: no bus at all")
        << Environment {}
        << Environment {{"DBUS_SESSION_BUS_ADDRESS", "disabled:"}, {noShm, "1"}, {a11y, "1"}};
}

// The rules applied before Qt starts, on the environment a user may start the program in.
void TestStartup::startupEnvironmentKeepsWhatTheUserSet()
{
    QFETCH(platform::Environment, given);
    QFETCH(platform::Environment, set);
    QCOMPARE(platform::startupEnvironment(given), set);
}

void TestStartup::runtimeFolderStandsInWhileQtStarts_data()
{
    using platform::Environment;
    QTest::addColumn<Environment>("given");
    // Handed in as a flag, so a row can name /run/user/1000 without that folder being there.
    QTest::addColumn<bool>("fit");
    QTest::addColumn<Environment>("set");

    // Where Qt would make a folder or change one, it looks where none can be made.
    const Environment standIn {{"XDG_RUNTIME_DIR", "/proc/glossamer-runtime"}, {"TMPDIR", "/proc"}};
    QTest::newRow("the session's runtime folder")
        << Environment {{"XDG_RUNTIME_DIR", "/run/user/1000"}} << true << Environment {};
    QTest::newRow("no runtime folder named") << Environment {} << false << standIn;
    QTest::newRow("an empty name") << Environment {{"XDG_RUNTIME_DIR", ""}} << false << standIn;
    // TMPDIR is replaced too, even though the user named one.
    QTest::newRow("a folder that is not there, or not fit")
        << Environment {{"XDG_RUNTIME_DIR", "/run/user/1000"}, {"TMPDIR", "/var/tmp"}} << false
        << standIn;
}

void TestStartup::runtimeFolderStandsInWhileQtStarts()
{
    QFETCH(platform::Environment, given);
    QFETCH(bool, fit);
    QFETCH(platform::Environment, set);
    QCOMPARE(platform::whileQtStarts(given, fit), set);
}

// Fit as Qt takes it: a folder of the user's alone, not a link to one.
void TestStartup::runtimeFolderFit()
{
    const QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray path = QFile::encodeName(dir.path());
    // Mode 0700 is the fit state the later checks start from, so a refusal of the link or of the
    // group's access comes from that one change.
    QVERIFY(
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(platform::isRuntimeFolderFit(path));
    QVERIFY(!platform::isRuntimeFolderFit(path + "/missing"));
    // The link points to the folder just found fit, so being a link is all there is to refuse. It
    // lies beside the temporary folder, not in it, and so is not removed along with it.
    QVERIFY(QFile::link(dir.path(), dir.path() + QStringLiteral("-link")));
    QVERIFY(!platform::isRuntimeFolderFit(path + "-link"));
    QFile::remove(dir.path() + QStringLiteral("-link"));
    // Mode 0750: reading and searching by the group are enough to make the folder unfit, without
    // any right to write.
    QVERIFY(QFile::setPermissions(dir.path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                      | QFile::ReadGroup | QFile::ExeGroup));
    QVERIFY(!platform::isRuntimeFolderFit(path));
    QVERIFY(!platform::isRuntimeFolderFit("/")); // not the user's alone, whoever runs this
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
