/*
 * Appends each request to a list in place of the platform's message box, which returns on
 * destruction.
 */
#include "recordingmessagebox.h"

RecordingMessageBox::RecordingMessageBox()
    : m_previous(platform::setMessageBox(this))
{ }

RecordingMessageBox::~RecordingMessageBox()
{
    platform::setMessageBox(m_previous);
}

void RecordingMessageBox::show(const QString &prompt, int style, const QString &title)
{
    m_calls.append({prompt, style, title});
}
