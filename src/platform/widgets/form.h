#pragma once

#include <QMargins>
#include <QWidget>
#include <optional>

class QMenu;
class QMenuBar;

namespace platform {

class ClientArea;
class WindowPlacement;

// A top-level window whose geometry is its outer rectangle in twips: title
// bar, menu bar and borders included. Controls go into clientArea(), below
// the menu bar. The menu bar stays inside the window and disappears while
// none of its top-level menus is visible; the outer size stays as it is and
// the client area takes up the room. A place or size set on a maximised window
// brings it back to its normal state first, with its outer top-left corner kept.
// Places are measured from the primary monitor's top-left corner; the frame
// and the place after the map are WindowPlacement's.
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
    // middle of the screen (placement::centred).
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
        // None until a length is set.
        std::optional<int> pixels;
        double read(int currentPixels) const;
    };
    // An outer top-left in twips from the screen's corner.
    struct Place
    {
        float left = 0;
        float top = 0;
    };

    QMargins frameMargins() const;
    // Where the program placed the window, for an outer size in pixels (a
    // centred window's place depends on it); none while it never placed it.
    std::optional<Place> placeFor(const QSize &outer) const;
    // Takes placeFor(outer) as the place last set, so that the left and top
    // read back are the twips it is put at, and gives it on the desktop in pixels.
    std::optional<QPoint> rememberPlaceFor(const QSize &outer);
    void leaveMaximised();
    void askSize(const QSize &size);
    void setClientSizeSoon(const QSize &size);
    // The client size the running command set, or else the one the window has.
    QSize clientSizeSet() const;
    void keepLayoutInside();
    // The client size that holds every control shown, from the size set.
    QSize holdingControls(const QSize &set) const;
    // Places the controls again and gives the client size the sizes last set
    // come to, at the scale the window has now.
    QSize layOutAtThisScale();
    int menuBarHeight(int width) const;
    void layoutChildren();
    void updateMenuBar();
    bool menuBarRemoved() const;

    QMenuBar *m_menuBar = nullptr;
    ClientArea *m_clientArea;
    WindowPlacement *m_placement;
    bool m_controlBox = true;
    // Whether the window is where the centring put it, by its outer size then:
    // that place moves with a frame learnt late. A size set since (a command)
    // keeps the outer top-left where it is.
    bool m_centred = false;
    // Alt is down and no other key has been pressed since.
    bool m_altAlone = false;
    Remembered m_left, m_top, m_width, m_height;
    // The client size last set, for a length whose outer size was not set since.
    QSize m_clientTwips;
    // A smaller size a command set, until its controls are laid out.
    std::optional<QSize> m_sizeToSet;
};

} // namespace platform
