/*
 * Polls from timers for an active modal window, since the code that opened it is blocked until it
 * closes. The first window found gets the steps, is closed if still visible, and ends the polling.
 */
#include "modalcloser.h"

#include "mainwindowcontrols.h"
#include "platform/widgets/form.h"
#include "platform/widgets/windows.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <utility>

namespace {

constexpr int pollIntervalMs = 5;

} // namespace

ModalCloser::ModalCloser(Steps steps, int timeoutMs)
    : m_steps(std::move(steps))
    , m_pollsLeft(timeoutMs / pollIntervalMs)
{
    QTimer::singleShot(0, this, &ModalCloser::poll);
}

void ModalCloser::poll()
{
    // Guarded, because the steps may destroy the window; the pointer then turns null.
    QPointer<QWidget> modal = QApplication::activeModalWidget();
    if (!modal) {
        if (--m_pollsLeft > 0)
            QTimer::singleShot(pollIntervalMs, this, &ModalCloser::poll);
        return;
    }
    m_saw = true;
    if (m_steps)
        m_steps(modal);
    if (!modal || !modal->isVisible())
        return;
    m_hadToClose = true;
    // A window of the program's own may refuse to close: unload it as the program would.
    if (auto *form = qobject_cast<platform::Form *>(modal.data()))
        platform::unload(form);
    else
        modal->close();
}

void whileModalOpen(const QWidget *window, QAnyStringView item, const std::function<void()> &steps)
{
    ModalCloser closer([&](QWidget *) { steps(); });
    // Blocks until the modal window closes, so the closer must already exist.
    chooseMenuItem(window, item);
    QVERIFY(closer.sawModal());
}
