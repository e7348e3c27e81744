#pragma once

#include <QByteArray>
#include <chrono>
#include <optional>

namespace platform {

// The socket of a bus, as its address names it: a file, or a name in the
// abstract namespace.
struct BusSocket
{
    QByteArray path;
    bool abstract = false;
    bool operator==(const BusSocket &other) const
    {
        return path == other.path && abstract == other.abstract;
    }
};

// The first local socket a bus address lists ("unix:path=…;tcp:…"), or none
// where it lists none (another transport, a disabled bus).
std::optional<BusSocket> busSocket(const QByteArray &address);

// The first words of a client's handshake with a bus: the byte every client
// sends first, then a request to be known by the process's user, which any
// bus answers at once, whether it accepts it or not.
QByteArray busGreeting(unsigned userId);

// A handshake begun with a bus, which does not wait for the answer.
class BusHandshake
{
public:
    enum class State {
        Unreachable, // nothing listens there, or it hung up
        Waiting, // greeted, no answer yet
        Answered,
    };

    explicit BusHandshake(const BusSocket &socket);
    ~BusHandshake();
    BusHandshake(const BusHandshake &) = delete;
    BusHandshake &operator=(const BusHandshake &) = delete;

    State state() const { return m_state; }
    // The socket to watch for the answer while Waiting.
    int descriptor() const { return m_fd; }
    // Waits for the answer up to the time given; without a time, only reads
    // what has come.
    State wait(std::chrono::milliseconds limit = std::chrono::milliseconds(0));

private:
    void hangUp(State state);

    int m_fd = -1;
    State m_state = State::Unreachable;
};

} // namespace platform
