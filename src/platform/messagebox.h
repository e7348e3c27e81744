#pragma once

#include <QString>

namespace platform {

enum MessageBoxStyle {
    // An information icon, one OK button that is also the default; modal to the program.
    Information = 64,
};

// The message box, replaceable so tests can see what would be shown.
class MessageBox
{
public:
    virtual ~MessageBox() = default;
    virtual void show(const QString &prompt, int style, const QString &title) = 0;
};

// Installs a message box (nullptr: the real one again) and returns the one it replaces.
MessageBox *setMessageBox(MessageBox *box);

// Shows the box and returns when the user has dismissed it.
void msgBox(const QString &prompt, int style, const QString &title);

} // namespace platform
