#pragma once

#include <QtGlobal>

class QWidget;
struct xcb_connection_t;

// Hears, on a connection of its own, the notices a window manager sends a
// window of the program (a ConfigureNotify it sent). A test can then wait for
// the manager's answer while the program is kept from its event loop, and
// sends nothing more: as on a busy machine, where the manager answers before
// the server has anything the program sends after its request.
class ManagerNotices
{
public:
    explicit ManagerNotices(const QWidget *window);
    ~ManagerNotices();
    ManagerNotices(const ManagerNotices &) = delete;
    ManagerNotices &operator=(const ManagerNotices &) = delete;

    // Forgets the notices heard so far.
    void clear();
    // Blocks until the manager sends the window a notice, for at most
    // `timeoutMs`; whether one came.
    bool waitForNext(int timeoutMs);

private:
    bool takeNotice();

    xcb_connection_t *m_connection;
    quint32 m_window;
};
