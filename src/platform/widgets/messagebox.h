#pragma once

#include <QString>

class QMessageBox;
class QWidget;

namespace platform {

// A message box's style is the sum of one value of each group.
enum MessageBoxStyle {
    // The buttons.
    OkOnly = 0,
    OkCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5,
    // The icon; none unless given.
    Critical = 16,
    Question = 32,
    Exclamation = 48,
    Information = 64,
    // Which button is the default; the first unless given.
    DefaultButton2 = 256,
    DefaultButton3 = 512,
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

// Shows the box and returns when the user has dismissed it. The box is modal
// to the program.
void msgBox(const QString &prompt, int style, const QString &title);

// The real box for a style, not yet shown: its icon, buttons and default
// button as the style asks, its text read with the box as it opens (a label
// that takes no focus, whatever the widget style). The caller owns it.
QMessageBox *createMessageBox(const QString &prompt, int style, const QString &title,
                              QWidget *parent);

} // namespace platform
