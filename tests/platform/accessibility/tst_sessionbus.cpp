// The session bus greeted with a time limit: where a bus address points, and
// what a handshake makes of a bus that answers, one that has stopped and one
// that is not there.

#include "platform/accessibility/sessionbus.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using platform::BusHandshake;
using platform::BusSocket;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(std::optional<BusSocket>)

namespace {

// A bus's listening socket: it takes connections in (the kernel does, also
// for a stopped daemon) and answers only when told to.
class ListeningSocket
{
public:
    explicit ListeningSocket(const QByteArray &path)
    {
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un where {};
        where.sun_family = AF_UNIX;
        // Copies at most the size of sun_path less one and ends it with a nul byte; a longer path
        // would be cut short and bound under another name.
        qstrncpy(where.sun_path, path.constData(), sizeof where.sun_path);
        // The first step to fail skips the rest and leaves this false, which the tests check
        // before they start a handshake.
        m_listening = m_fd >= 0
            && ::bind(m_fd, reinterpret_cast<sockaddr *>(&where), sizeof where) == 0
            && ::listen(m_fd, 4) == 0;
    }
    ~ListeningSocket()
    {
        if (m_client >= 0)
            ::close(m_client);
        ::close(m_fd);
    }
    bool listening() const { return m_listening; }
    // Takes the waiting client in and reads its greeting.
    QByteArray accept()
    {
        // Blocks until a client has connected, so the tests call it only once their BusHandshake
        // exists.
        m_client = ::accept(m_fd, nullptr, nullptr);
        char greeting[128];
        // One read is enough for a greeting this short: 25 bytes for user 1000, against room for
        // 128. An error or a closed connection gives an empty array.
        const ssize_t got = ::recv(m_client, greeting, sizeof greeting, 0);
        return got > 0 ? QByteArray(greeting, int(got)) : QByteArray();
    }
    // Nine bytes are the seven of "OK 1234" with the line end, without the literal's nul.
    // MSG_NOSIGNAL keeps a client that has gone from ending the test with SIGPIPE.
    void answer() { ::send(m_client, "OK 1234\r\n", 9, MSG_NOSIGNAL); }

private:
    int m_fd = -1;
    int m_client = -1;
    bool m_listening = false;
};

} // namespace

class TestSessionBus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void busSocketOfAddress_data();
    void busSocketOfAddress();
    void greetingAsksToBeKnownByUser();
    void answeringBus();
    void stoppedBusIsWaitedForOnlyUpToTheLimit();
    void absentBusIsUnreachableAtOnce();
};

void TestSessionBus::busSocketOfAddress_data()
{
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<std::optional<BusSocket>>("socket");

    QTest::newRow("a file") << QByteArray("unix:path=/run/user/1000/bus")
                            << std::optional(BusSocket {"/run/user/1000/bus", false});
    // The comma ends the path; the id after it is no part of the file name.
    QTest::newRow("a file, with the bus's id") << QByteArray("unix:path=/tmp/dbus-x,guid=0123abcd")
                                               << std::optional(BusSocket {"/tmp/dbus-x", false});
    QTest::newRow("an abstract name") << QByteArray("unix:abstract=/tmp/dbus-AbC,guid=1")
                                      << std::optional(BusSocket {"/tmp/dbus-AbC", true});
    // %20 is a space and %2c a comma. The address has to be split at its commas before the bytes
    // are decoded, or the path would end at "/tmp/my bus".
    QTest::newRow("escaped bytes") << QByteArray("unix:path=/tmp/my%20bus%2c1")
                                   << std::optional(BusSocket {"/tmp/my bus,1", false});
    // Semicolons part the addresses: the tcp one is passed over, and /a is taken before /b.
    QTest::newRow("the first local socket of several")
        << QByteArray("tcp:host=localhost,port=1;unix:path=/a;unix:path=/b")
        << std::optional(BusSocket {"/a", false});
    QTest::newRow("no bus") << QByteArray("disabled:") << std::optional<BusSocket>();
    QTest::newRow("no local socket")
        << QByteArray("tcp:host=localhost,port=1") << std::optional<BusSocket>();
    // A tmpdir tells a server where to make its socket, and names none that a client could connect
    // to.
    QTest::newRow("a server's address only")
        << QByteArray("unix:tmpdir=/tmp") << std::optional<BusSocket>();
    QTest::newRow("nothing") << QByteArray() << std::optional<BusSocket>();
}

void TestSessionBus::busSocketOfAddress()
{
    QFETCH(QByteArray, address);
    QFETCH(std::optional<BusSocket>, socket);
    QCOMPARE(platform::busSocket(address), socket);
}

// The length is given because the text starts with a nul byte, where a plain literal would end. It
// adds up as 1 for the nul, 14 for "AUTH EXTERNAL ", 8 for the digits of 1000 and 2 for the line
// end.
void TestSessionBus::greetingAsksToBeKnownByUser()
{
    // The user id's decimal digits in hexadecimal, after the opening nul byte.
    QCOMPARE(platform::busGreeting(1000), QByteArray("\0AUTH EXTERNAL 31303030\r\n", 25));
}

void TestSessionBus::answeringBus()
{
    const QTemporaryDir dir;
    ListeningSocket bus(QFile::encodeName(dir.filePath(QStringLiteral("bus"))));
    QVERIFY(bus.listening());
    BusHandshake handshake(BusSocket {QFile::encodeName(dir.filePath(QStringLiteral("bus")))});
    QCOMPARE(handshake.state(), BusHandshake::State::Waiting);
    // The greeting has to be on its way before wait() is first called, or the read in accept()
    // would block for good.
    QCOMPARE(bus.accept(), platform::busGreeting(::getuid()));
    // The bus has read the greeting but said nothing, so the state must not change yet.
    QCOMPARE(handshake.wait(), BusHandshake::State::Waiting);
    bus.answer();
    // The answer is already in the socket; the ten seconds are only a ceiling for a slow machine.
    QCOMPARE(handshake.wait(10s), BusHandshake::State::Answered);
    // Once answered there is no descriptor left to watch, while a handshake still waiting has one,
    // as the next test checks.
    QCOMPARE(handshake.descriptor(), -1);
}

void TestSessionBus::stoppedBusIsWaitedForOnlyUpToTheLimit()
{
    const QTemporaryDir dir;
    ListeningSocket bus(QFile::encodeName(dir.filePath(QStringLiteral("bus"))));
    QVERIFY(bus.listening());
    BusHandshake handshake(BusSocket {QFile::encodeName(dir.filePath(QStringLiteral("bus")))});
    QElapsedTimer waited;
    waited.start();
    // Nobody has called accept(), yet the kernel has let the connection in, so this bus looks
    // stopped rather than absent.
    QCOMPARE(handshake.wait(150ms), BusHandshake::State::Waiting);
    // The 10 ms below the limit leave room for timers that round differently.
    QVERIFY2(waited.elapsed() >= 140, qPrintable(QString::number(waited.elapsed())));
    QVERIFY(handshake.descriptor() >= 0);
    // Coming back, the bus answers the greeting that waited for it.
    bus.accept();
    bus.answer();
    QCOMPARE(handshake.wait(10s), BusHandshake::State::Answered);
}

void TestSessionBus::absentBusIsUnreachableAtOnce()
{
    const QTemporaryDir dir;
    BusHandshake handshake(BusSocket {QFile::encodeName(dir.filePath(QStringLiteral("none")))});
    // Nothing listens at this path, so the state is settled before any wait(), and the wait below
    // must not turn it back to Waiting.
    QCOMPARE(handshake.state(), BusHandshake::State::Unreachable);
    QCOMPARE(handshake.wait(10s), BusHandshake::State::Unreachable);
    // An abstract name has no file behind it, so its absence shows only when connecting.
    BusHandshake abstract(BusSocket {"glossamer-test-no-such-bus", true});
    QCOMPARE(abstract.state(), BusHandshake::State::Unreachable);
}

QTEST_GUILESS_MAIN(TestSessionBus)
#include "tst_sessionbus.moc"
