#pragma once

#include <QAnyStringView>
#include <QObject>
#include <functional>

class QWidget;

// A command that opens a modal window returns only once the window has closed.
// Made before the command, a ModalCloser waits inside the modal loop for the
// window, runs the steps given on it and then closes whatever modal window is
// still open, so the command returns even when a step fails or the window
// ignores the steps. It waits timeoutMs for a window to show, then gives up.
class ModalCloser : public QObject
{
public:
    using Steps = std::function<void(QWidget *modal)>;

    explicit ModalCloser(Steps steps = {}, int timeoutMs = 10000);

    // A modal window showed, and the steps ran on it.
    bool sawModal() const { return m_saw; }
    // The window was still open after the steps, and the closer closed it.
    bool hadToClose() const { return m_hadToClose; }

private:
    void poll();

    Steps m_steps;
    int m_pollsLeft;
    bool m_saw = false;
    bool m_hadToClose = false;
};

// Chooses the window's menu item of that name and runs the steps inside the
// modal loop of the window it opens; a ModalCloser closes whatever the steps
// leave open. The test fails where no modal window showed.
void whileModalOpen(const QWidget *window, QAnyStringView item, const std::function<void()> &steps);
