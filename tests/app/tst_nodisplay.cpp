// The real program started where it has no display to show its window on:
// one line that says so, and a failed exit rather than Qt's abort.

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestNoDisplay : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void oneLineAndFailure_data();
    void oneLineAndFailure();
};

// An empty value in a row stands for a variable that is not set at all.
void TestNoDisplay::oneLineAndFailure_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("waylandDisplay");

    // A Wayland session whose compositor runs no XWayland, or whose socket is gone.
    QTest::newRow("Wayland socket not there") << QString() << QStringLiteral("wayland-gone");
    QTest::newRow("nothing at all") << QString() << QString();
    QTest::newRow("X display not there") << QStringLiteral(":4093") << QString();
    QTest::newRow("neither there") << QStringLiteral(":4093") << QStringLiteral("wayland-gone");
}

void TestNoDisplay::oneLineAndFailure()
{
    QFETCH(QString, display);
    QFETCH(QString, waylandDisplay);
    // A fresh, empty runtime directory holds no Wayland socket, so "wayland-gone" cannot be found
    // in it, nor the default socket of the session the test runs in.
    const QTemporaryDir runtimeDir;
    QVERIFY(runtimeDir.isValid());

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // What the tester's session sets must not leak in: a QT_QPA_PLATFORM of "offscreen", say,
    // would let the program start without a display.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir.path());
    if (!display.isEmpty())
        environment.insert(QStringLiteral("DISPLAY"), display);
    if (!waylandDisplay.isEmpty())
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), waylandDisplay);

    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(GLOSSAMER_PROGRAM), QStringList());
    // False if the program did not start or still runs after 30 seconds.
    QVERIFY(program.waitForFinished(30000));
    const QString said = QString::fromLocal8Bit(program.readAllStandardError());
    // The whole error output is compared, so an extra line from Qt fails too.
    QCOMPARE(said,
             QStringLiteral("glossamer: found no display to show its window on (an X11 display in "
                            "DISPLAY, or a Wayland one in WAYLAND_DISPLAY with the package "
                            "qt6-wayland installed)\n"));
    // An abort would end as a CrashExit, where the exit code means nothing.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    QCOMPARE(program.readAllStandardOutput(), QByteArray());
}

// A QCoreApplication is enough here, so the test itself runs without a display.
QTEST_GUILESS_MAIN(TestNoDisplay)
#include "tst_nodisplay.moc"
