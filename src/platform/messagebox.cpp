/*
 * Shows messages through a replaceable box, a modal Qt dialog unless another is installed; an
 * installed box is never deleted here.
 */
#include "messagebox.h"

#include <QApplication>
#include <QMessageBox>

namespace platform {

namespace {

class QtMessageBox : public MessageBox
{
public:
    void show(const QString &prompt, int style, const QString &title) override
    {
        Q_UNUSED(style); // the program asks only for the information style
        QMessageBox box(QMessageBox::Information, title, prompt, QMessageBox::Ok,
                        QApplication::activeWindow());
        box.setDefaultButton(QMessageBox::Ok);
        box.setWindowModality(Qt::ApplicationModal);
        // This runs an event loop of its own, so timers still fire and windows repaint while the
        // caller waits for the user.
        box.exec();
    }
};

QtMessageBox realBox;
MessageBox *currentBox = &realBox;

} // namespace

MessageBox *setMessageBox(MessageBox *box)
{
    MessageBox *previous = currentBox == &realBox ? nullptr : currentBox;
    currentBox = box ? box : &realBox;
    return previous;
}

void msgBox(const QString &prompt, int style, const QString &title)
{
    currentBox->show(prompt, style, title);
}

} // namespace platform
