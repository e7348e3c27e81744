/*
 * Finds a Unix socket in a D-Bus address and tests whether anything answers there. The
 * BusHandshake constructor connects without blocking and sends the greeting; wait then polls for
 * bytes, whose content is not examined. An answer or a failure closes the socket and settles the
 * state.
 */
#include "sessionbus.h"

#include <QList>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {

// A value in a bus address may carry bytes as %XX.
QByteArray unescaped(const QByteArray &value)
{
    return QByteArray::fromPercentEncoding(value);
}

} // namespace

std::optional<BusSocket> busSocket(const QByteArray &address)
{
    const QList<QByteArray> entries = address.split(';');
    for (const QByteArray &entry : entries) {
        const qsizetype colon = entry.indexOf(':');
        if (colon < 0 || entry.left(colon) != "unix")
            continue;
        const QList<QByteArray> keys = entry.mid(colon + 1).split(',');
        for (const QByteArray &pair : keys) {
            const qsizetype equals = pair.indexOf('=');
            const QByteArray key = pair.left(equals);
            const QByteArray value = unescaped(pair.mid(equals + 1));
            if (equals > 0 && !value.isEmpty() && (key == "path" || key == "abstract"))
                return BusSocket {value, key == "abstract"};
        }
    }
    return std::nullopt;
}

QByteArray busGreeting(unsigned userId)
{
    // User 1000 is written as decimal text, then as hex: 31303030. The null byte is built by
    // count, as a literal starting with one would read as empty.
    return QByteArray(1, '\0') + "AUTH EXTERNAL " + QByteArray::number(userId).toHex() + "\r\n";
}

BusHandshake::BusHandshake(const BusSocket &socket)
{
    sockaddr_un where {};
    where.sun_family = AF_UNIX;
    // With Linux's 108-byte sun_path, a file path may take 107 bytes, leaving its terminator, and
    // an abstract name 106, after the leading null byte.
    const qsizetype room = qsizetype(sizeof(where.sun_path)) - (socket.abstract ? 1 : 0);
    if (socket.path.isEmpty() || socket.path.size() >= room)
        return;
    char *name = where.sun_path + (socket.abstract ? 1 : 0);
    std::memcpy(name, socket.path.constData(), size_t(socket.path.size()));
    // Abstract names are compared over exactly this length, so the leading null byte counts but no
    // terminator does; a file path counts its terminator instead.
    const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + (socket.abstract ? 1 : 0)
                                  + size_t(socket.path.size()) + (socket.abstract ? 0 : 1));

    m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_fd < 0)
        return;
    if (::connect(m_fd, reinterpret_cast<const sockaddr *>(&where), length) != 0) {
        // A bus that has stopped taking anything in leaves a full queue of
        // connections behind it: it does not answer.
        hangUp(errno == EAGAIN ? State::Waiting : State::Unreachable);
        return;
    }
    const QByteArray greeting = busGreeting(unsigned(::getuid()));
    if (::send(m_fd, greeting.constData(), size_t(greeting.size()), MSG_NOSIGNAL)
        != greeting.size()) {
        hangUp(State::Unreachable);
        return;
    }
    m_state = State::Waiting;
}

BusHandshake::~BusHandshake()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

BusHandshake::State BusHandshake::wait(std::chrono::milliseconds limit)
{
    // A full connection queue leaves Waiting without a descriptor, so there is nothing to poll.
    if (m_state != State::Waiting || m_fd < 0)
        return m_state;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + limit;
    for (;;) {
        // Worked out anew each round, so interrupted polls do not stretch the limit.
        const auto left
            = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd watched {m_fd, POLLIN, 0};
        const int ready = ::poll(&watched, 1, int(std::max<long long>(0, left.count())));
        if (ready < 0 && errno == EINTR)
            continue;
        // On a timeout the socket stays open and Waiting, so a later call can go on.
        if (ready <= 0)
            return m_state;
        char answer[64];
        const ssize_t got = ::recv(m_fd, answer, sizeof answer, MSG_DONTWAIT);
        if (got < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        // Zero bytes mean the other end closed the connection.
        hangUp(got > 0 ? State::Answered : State::Unreachable);
        return m_state;
    }
}

void BusHandshake::hangUp(State state)
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_state = state;
}

} // namespace platform
