#include "announcer.h"

#include "accessibilitylog.h"

#include <QEvent>
#include <QLabel>
#include <QTimer>

namespace platform {

namespace {

// Where the news lies, from the window's corner. A reader's flat review reads,
// line by line, the objects it finds on the screen within the window, and takes
// one with no size for one on it (Orca 43 one that holds others, whose role it
// then says): sizeless, the news was read on the menu bar's line or on one of
// its own. A notification is read as it appears, on the screen or not. So it
// lies left of and above the window by more than a screen is wide: outside the
// window, and off the screen for Orca 43 (below zero both ways) as for Orca 48
// and 51 (more than 10,000 from the corner). Hidden once read, it would be out
// of the review as well, but no moment is known to come after every reader has
// read it: Orca 43 reads only labels that are showing, and Orca 48 drops a
// notification's appearance that a later change of the same state overtakes
// in its queue.
const QRect newsPlace(-20000, -20000, 1, 1);

} // namespace

Announcer::Announcer(QWidget *window)
    : QWidget(window)
    , m_text(new QLabel(this))
{
    setObjectName(QStringLiteral("announcer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(newsPlace);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setGeometry(QRect(QPoint(), newsPlace.size()));
    hide();
    window->installEventFilter(this);
}

void Announcer::announce(const QString &text)
{
    m_text->setText(text);
    m_due = true;
    qCDebug(lcAccessibility) << "announcing" << text
                             << (window()->isActiveWindow() ? "now" : "once the window is active");
    // After whatever the same turn still tells the reader (a focus given back
    // as the menu that chose New Word closed), which would cut the word short.
    if (window()->isActiveWindow())
        QMetaObject::invokeMethod(this, &Announcer::present, Qt::QueuedConnection);
}

void Announcer::retell()
{
    if (m_text->text().isEmpty())
        return;
    m_due = true;
    qCDebug(lcAccessibility) << "telling again" << m_text->text()
                             << (window()->isActiveWindow() ? "now" : "once the window is active");
    if (window()->isActiveWindow())
        present();
}

bool Announcer::eventFilter(QObject *, QEvent *event)
{
    // After the activation has reached the reader, which presents the window first.
    if (event->type() == QEvent::WindowActivate && m_due)
        QTimer::singleShot(0, this, &Announcer::present);
    return false;
}

void Announcer::present()
{
    if (!m_due)
        return;
    m_due = false;
    hide();
    show();
}

} // namespace platform
