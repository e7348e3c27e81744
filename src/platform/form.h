#pragma once

#include <QDeadlineTimer>
#include <QMargins>
#include <QWidget>
#include <optional>

class QMenu;
class QMenuBar;
class QTimer;

namespace platform {

class ClientArea;

// A top-level window whose geometry is its outer rectangle in twips: title
// bar, menu bar and borders included. Controls go into clientArea(), below
// the menu bar. The menu bar stays inside the window and disappears while
// none of its top-level menus is visible; the outer size stays as it is and
// the client area takes up the room. A place or size set on a maximised window
// brings it back to its normal state first, with its outer top-left corner kept.
//
// The frame is the window manager's, and not every manager tells it before the
// window is first mapped. So once the window is mapped, its place is checked
// against the frame the manager really drew, and put right at once.
class Form : public QWidget
{
    Q_OBJECT

public:
    explicit Form(QWidget *parent = nullptr);

    QWidget *clientArea() const;
    QMenuBar *menuBar() const { return m_menuBar; }
    QMenu *addMenu(const QString &caption);

    // The size the window is designed for, below the menu bar.
    void setClientSize(int width, int height);

    float outerLeft() const;
    float outerTop() const;
    int outerWidth() const;
    int outerHeight() const;
    void setOuterLeft(float left);
    void setOuterTop(float top);
    void setOuterWidth(int width);
    void setOuterHeight(int height);

    // Without the control box the title bar has no window menu and no close
    // button, and the window manager's request to close is refused.
    void setTitleBarButtons(bool controlBox, bool minButton, bool maxButton);

    // Runs the window's Load; the platform calls it once, before the first show.
    void load();

Q_SIGNALS:
    // A double-click on the bare client area.
    void dblClick();
    // Alt pressed and released alone, or F10, while the menu bar is removed:
    // the keys that open a menu bar, which a keyboard user has no other way
    // to bring back.
    void menuKey();

protected:
    // Creates the native window and asks the window manager for its frame, so
    // that the answer comes while the controls are built rather than while
    // load() waits for it. For a window whose title bar and size are settled:
    // a manager may answer by handing the window back the size it had when the
    // manager read it (openbox does). load() does it for any other window.
    void createWindow();
    virtual void Form_Load() { }
    // Sets the top, then the left, so that the outer rectangle sits in the
    // middle of the whole screen: each half worked in single precision and
    // handed over unrounded; a window larger than the screen gets a negative
    // top or left.
    void centreOnScreen();
    // The outer top and left that centre the window, by its outer size now.
    float centredTop() const;
    float centredLeft() const;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    bool nativeEvent(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    // A length as last set in twips, kept while the window still has the
    // pixel length it was converted to, so reading it back gives the twips set.
    struct Remembered
    {
        double twips = 0;
        int pixels = -1;
        double read(int currentPixels) const;
    };

    QMargins frameMargins() const;
    void checkPlacement();
    void takeServersSize();
    void leaveMaximised();
    int menuBarHeight(int width) const;
    void layoutChildren();
    void updateMenuBar();
    bool menuBarRemoved() const;

    QMenuBar *m_menuBar = nullptr;
    ClientArea *m_clientArea;
    bool m_controlBox = true;
    bool m_frameAsked = false;
    bool m_frameAnswerDue = false;
    // Whether the last place set was the centre of the screen, which moves
    // with the outer size, and so with a frame learnt late.
    bool m_centred = false;
    bool m_placementChecked = false;
    // Alt is down and no other key has been pressed since.
    bool m_altAlone = false;
    // Runs takeServersSize once the manager has said its last on the size.
    QTimer *m_sizeCheck;
    // The size this window last asked for, the mark of the requests up to it,
    // and whether the manager has given a notice since the server had them.
    struct SizeAsked
    {
        QSize size;
        quint32 mark = 0;
        bool answered = false;
    } m_sizeAsked;
    // The place is checked until the first map, and for a second after it.
    QDeadlineTimer m_settled {QDeadlineTimer::Forever};
    // The frame of the window in its normal state, as the manager first told it.
    mutable std::optional<QMargins> m_normalFrame;
    Remembered m_left, m_top, m_width, m_height;
};

} // namespace platform
