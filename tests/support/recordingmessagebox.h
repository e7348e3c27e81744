#pragma once

#include "platform/widgets/messagebox.h"

#include <QList>

// A message box that records what it was asked to show and returns at once.
// Installed for its lifetime.
class RecordingMessageBox : public platform::MessageBox
{
public:
    struct Call
    {
        QString prompt;
        int style;
        QString title;
    };

    RecordingMessageBox();
    ~RecordingMessageBox() override;

    const QList<Call> &calls() const { return m_calls; }
    void show(const QString &prompt, int style, const QString &title) override;

private:
    QList<Call> m_calls;
    platform::MessageBox *m_previous;
};
