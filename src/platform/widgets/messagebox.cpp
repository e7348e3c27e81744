#include "messagebox.h"

#include "platform/placement/scalewatch.h"
#include "platform/placement/windowplacement.h"
#include "windows.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <memory>

namespace platform {

namespace {

QMessageBox::Icon iconOf(int style)
{
    switch (style & 0x70) {
    case Critical:
        return QMessageBox::Critical;
    case Question:
        return QMessageBox::Question;
    case Exclamation:
        return QMessageBox::Warning;
    case Information:
        return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

// The buttons in the order they are counted for the default button.
QList<QMessageBox::StandardButton> buttonsOf(int style)
{
    switch (style & 0x0f) {
    case OkCancel:
        return {QMessageBox::Ok, QMessageBox::Cancel};
    case AbortRetryIgnore:
        return {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore};
    case YesNoCancel:
        return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case YesNo:
        return {QMessageBox::Yes, QMessageBox::No};
    case RetryCancel:
        return {QMessageBox::Retry, QMessageBox::Cancel};
    }
    return {QMessageBox::Ok};
}

// What lets a label take the focus: a click for the selections, the Tab key
// for the keyboard's.
constexpr Qt::TextInteractionFlags takesFocus = Qt::TextSelectableByMouse
    | Qt::TextSelectableByKeyboard | Qt::LinksAccessibleByKeyboard | Qt::TextEditable;

// A box whose text is the box's own text, not a control of it: it takes no
// focus, under any style. A screen reader reads a dialog's labels out as it
// opens only where they take none (Orca from 50 on passes over a label that
// could be focused, as one that is read when it has the focus), and the
// keyboard never reaches the text anyway; Fusion's mouse selection made it
// take a click's focus. A style changed while the box is open brings the
// style's flags back.
class StaticTextBox : public QMessageBox
{
public:
    StaticTextBox(Icon icon, const QString &title, const QString &text, QWidget *parent)
        : QMessageBox(icon, title, text, QMessageBox::NoButton, parent)
    {
        keepTextStatic();
        // Qt lays the box out again at the new scale, its text wrapped to the
        // screen's new width in the program's pixels, and fixes its size; the
        // native window is then told that size.
        connect(
            new ScaleWatch(this), &ScaleWatch::changed, this,
            [this] { WindowPlacement::keepWhole(this, laidOutSize()); }, Qt::QueuedConnection);
    }

protected:
    void changeEvent(QEvent *event) override
    {
        QMessageBox::changeEvent(event);
        if (event->type() == QEvent::StyleChange)
            keepTextStatic();
    }

private:
    QSize laidOutSize() const
    {
        return minimumSize() == maximumSize() ? minimumSize() : sizeHint();
    }
    void keepTextStatic() { setTextInteractionFlags(textInteractionFlags() & ~takesFocus); }
};

class QtMessageBox : public MessageBox
{
public:
    void show(const QString &prompt, int style, const QString &title) override
    {
        const std::unique_ptr<QMessageBox> box(
            createMessageBox(prompt, style, title, modalOwner()));
        box->exec();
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

QMessageBox *createMessageBox(const QString &prompt, int style, const QString &title,
                              QWidget *parent)
{
    auto *box = new StaticTextBox(iconOf(style), title, prompt, parent);
    const QList<QMessageBox::StandardButton> buttons = buttonsOf(style);
    QMessageBox::StandardButtons all;
    for (const QMessageBox::StandardButton button : buttons)
        all |= button;
    box->setStandardButtons(all);
    // Past the last button, the first stays the default.
    const int defaultIndex = (style & 0x300) >> 8;
    box->setDefaultButton(buttons.value(defaultIndex, buttons.constFirst()));
    box->setWindowModality(Qt::ApplicationModal);
    return box;
}

} // namespace platform
