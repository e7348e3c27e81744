#pragma once

#include <QWidget>

class QLabel;

namespace platform {

// A window's news for a screen reader: a notification that takes no room and
// no clicks, and appears each time there is something to read out. A screen
// reader reads a notification as it appears, wherever the focus is. News
// given while the window is inactive waits until it is active, so that it
// comes after the reader has presented the window.
//
// It lies far outside the window, where nothing the reader reviews by place
// is: flat review and the pointer read what is where the window is.
class Announcer : public QWidget
{
    Q_OBJECT

public:
    explicit Announcer(QWidget *window);

    void announce(const QString &text);
    // Tells the last news again, to a reader that has just begun to listen.
    void retell();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void present();

    // The news itself. Orca brailles a notification as the text of the
    // labels inside it, leaving out any that repeats the notification's own
    // name; so the notification has no name and its one label says it all.
    QLabel *m_text;
    bool m_due = false;
};

} // namespace platform
