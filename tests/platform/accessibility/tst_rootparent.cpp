// The application's parent on a bus the bridge joined again: the desktop the
// registry embedded it in, once that is known; every other call, and that
// one before, answered by Qt's own objects. Over a bus of two peers, the
// program's side and a reader's.

#include "platform/accessibility/rootparent.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusServer>
#include <QDBusVariant>
#include <QTemporaryDir>
#include <QTest>

using platform::RootParent;

namespace {

const QString objectsPath = QStringLiteral("/org/a11y/atspi/accessible");
const QString rootPath = QStringLiteral("/org/a11y/atspi/accessible/root");

// Stands for Qt's adaptor: answers every call with its own word.
class QtObjects : public QDBusVirtualObject
{
public:
    QString introspect(const QString &) const override { return QString(); }
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        // The value is a variant, as a Properties.Get reply carries it, so answerOf() can unwrap
        // it like the desktop's. Path, interface and member are not looked at: the word in a reply
        // shows only that the call came through to here.
        return connection.send(
            message.createReply(QVariant::fromValue(QDBusVariant(QStringLiteral("Qt's")))));
    }
};

// What a reader reads in the answer: Qt's word, or the desktop's reference.
QString answerOf(const QDBusMessage &reply)
{
    // An error becomes a text that equals no row's answer, so the comparison fails with the
    // message shown, and constFirst() is not asked of a list that may be empty.
    if (reply.type() != QDBusMessage::ReplyMessage)
        return QStringLiteral("error: ") + reply.errorMessage();
    const QVariant value = qvariant_cast<QDBusVariant>(reply.arguments().constFirst()).variant();
    // QtDBus hands over a plain string as a QString, but a structure within a variant stays a
    // QDBusArgument to be taken apart by hand.
    if (value.metaType() != QMetaType::fromType<QDBusArgument>())
        return value.toString();
    QString service;
    QDBusObjectPath path;
    // This has to be const: the const beginStructure() and endStructure() read, the others write.
    // The reads then follow the order on the wire, service before path.
    const auto reference = qvariant_cast<QDBusArgument>(value);
    reference.beginStructure();
    reference >> service >> path;
    reference.endStructure();
    return service + QLatin1Char(' ') + path.path();
}

} // namespace

class TestRootParent : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void answers_data();
    void answers();
};

void TestRootParent::answers_data()
{
    QTest::addColumn<QString>("desktop");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("interface");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("answer");

    const QString accessible = QStringLiteral("org.a11y.atspi.Accessible");
    const QString component = QStringLiteral("org.a11y.atspi.Component");
    const QString registry = QStringLiteral(":1.7");
    const QString parent = QStringLiteral("Parent");
    const QString qt = QStringLiteral("Qt's");
    QTest::newRow("the application's parent, the desktop known")
        << registry << rootPath << accessible << parent << registry + QLatin1Char(' ') + rootPath;
    // An empty service name stands for a desktop not yet known; nothing else differs from the row
    // above.
    QTest::newRow("the application's parent, before the registry answered")
        << QString() << rootPath << accessible << parent << qt;
    QTest::newRow("the application's name")
        << registry << rootPath << accessible << QStringLiteral("Name") << qt;
    // This path lies beneath objectsPath just as the root's does, so the call reaches the same
    // RootParent, which has to tell the two apart.
    QTest::newRow("a window's parent")
        << registry << objectsPath + QLatin1String("/2147483649") << accessible << parent << qt;
    QTest::newRow("a parent of another interface")
        << registry << rootPath << component << parent << qt;
}

void TestRootParent::answers()
{
    QFETCH(QString, desktop);
    QFETCH(QString, path);
    QFETCH(QString, interface);
    QFETCH(QString, property);
    QFETCH(QString, answer);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Given a directory, the server picks a socket name in it; address() below tells the reader
    // which.
    QDBusServer server(QStringLiteral("unix:dir=") + dir.path());
    QVERIFY(server.isConnected());
    QtObjects qt;
    auto *objects = new RootParent(&qt);
    objects->setDesktop(desktop, QDBusObjectPath(rootPath));
    bool registered = false;
    // The handler runs from the event loop while the test waits below, so its reference to the
    // local flag still holds. SubPath brings the calls for every path under objectsPath to the one
    // object.
    connect(&server, &QDBusServer::newConnection, objects,
            [objects, &registered](QDBusConnection program) {
                registered
                    = program.registerVirtualObject(objectsPath, objects, QDBusConnection::SubPath);
            });

    // connectToPeer() gives back the existing connection when a name is taken, so each row makes a
    // name from its own tag.
    const QString readerName
        = QStringLiteral("reader-%1").arg(QLatin1String(QTest::currentDataTag()));
    QDBusConnection reader = QDBusConnection::connectToPeer(server.address(), readerName);
    QVERIFY(reader.isConnected());
    // A call sent before the objects are registered could be answered with an error instead.
    QTRY_VERIFY(registered);
    // The service is empty because two peers have no daemon between them to route by name.
    QDBusMessage get = QDBusMessage::createMethodCall(
        QString(), path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << interface << property;
    // The program's side answers from this thread's event loop.
    const QDBusPendingCall pending = reader.asyncCall(get);
    QTRY_VERIFY(pending.isFinished());
    QCOMPARE(answerOf(pending.reply()), answer);
    QDBusConnection::disconnectFromPeer(readerName);
}

QTEST_MAIN(TestRootParent)
#include "tst_rootparent.moc"
