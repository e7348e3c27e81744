#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QMenuBar;
class QPushButton;
class QTimer;

// The least a Qt Widgets program with Glossamer's parts costs: the same menu
// bar, two frames, labels in the same fonts, a button and a one-second timer
// that writes the time into a label. Plain Qt, fixed pixel geometry at 96 dpi.
class BaselineWindow : public QWidget
{
    Q_OBJECT

public:
    BaselineWindow();

private:
    void createControls(QWidget *client);
    void createMenus();
    void showTime();
    void showFull();
    void showReduced();

    QMenuBar *m_menuBar;
    QTimer *m_timer;
    QFrame *m_wordFrame;
    QLabel *m_word;
    QLabel *m_definition;
    QFrame *m_timeFrame;
    QLabel *m_date;
    QLabel *m_time;
    QPushButton *m_exit;
    QLabel *m_smallWord;
    QAction *m_full = nullptr;
    QAction *m_reduced = nullptr;
};
