#pragma once

#include <QDeadlineTimer>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

namespace platform {

// What to do with a top-level window and its frame (WindowPlacement says why
// the frame is followed for as long as the window lives), decided on what the
// X server reported alone: no window, no connection, so every case can be
// tried in a table. Lengths are in the program's pixels, on the whole
// desktop; "the screen" is the primary monitor, its origin included.
namespace placement {

// The window as the X server has it: its client area and the outer rectangle
// its frame covers, the frame window holding it, and whether the manager
// keeps it maximised or full screen.
struct Sighting
{
    QRect client;
    QRect outer;
    quint32 frameWindow = 0;
    bool fillsScreen = false;
    // False where the outer rectangle may hold more than the frame a user
    // sees: no extents published, and a frame window with an alpha channel,
    // which can show nothing over part of itself (weston draws a shadow there).
    bool outerSeen = true;
};

enum class Stage {
    // Not yet seen in a frame: no manager has taken it in.
    Unframed,
    // In its first frame, for a short while: a manager that changes its mind
    // about the frame does so as it takes a window in, and the window goes
    // where it was placed by each new frame that stays.
    TakingIn,
    // The frame is still followed (a manager replaced draws another), but
    // where the window is now is the user's or the manager's business.
    Settled,
};

// What is known of a window's frame in its normal state.
struct Track
{
    Stage stage = Stage::Unframed;
    std::optional<QMargins> frame;
    quint32 frameWindow = 0;
    // Whether the frame may be wider than the one the user sees.
    bool frameGuessed = false;
};

// States in which the manager draws the window over the whole screen, with
// another frame than its own.
bool fillsScreen(Qt::WindowStates states);

// The frame around the client, when the window sits in one.
std::optional<QMargins> frameOf(const Sighting &seen);

// The frame to place a window by before it is mapped: the manager's answer
// to the request for it, unless the answer is a frame of nothing, which a
// manager may give for a window it will decorate (mutter 48 tells its title
// bar only once the window is mapped): then, as where no answer came, the
// frame around the last window seen framed, if any.
std::optional<QMargins> frameBeforeMap(const std::optional<QMargins> &answer,
                                       const std::optional<QMargins> &lastFramed);

// What a sighting teaches: the track from now on, and whether the window must
// go (again) where the program placed it.
struct Followed
{
    Track track;
    bool placeAgain = false;
};
Followed follow(const Track &track, const Sighting &seen);

// The client area's new top-left that puts the outer rectangle at `wanted`,
// moved from where the server has it (a move still on its way cannot send the
// window further). None when it is there already, or when the outer rectangle
// would not fit on the screen: a manager's rules for such windows stand.
std::optional<QPoint> correction(const Sighting &seen, const QPoint &wanted, const QRect &screen);

// A manager that draws its frame anew as it takes the window in may keep the
// outer size and give the client what the frame takes no more (gnome-shell
// draws a dialog's title bar 39 px high, then 37, at times before the window
// is first seen in a frame): the window keeps the client size it asked for,
// where it is. The window as it is once it has that size in `frame`; none
// when it has it already, or asked for none.
std::optional<Sighting> atSizeAsked(const Sighting &seen, const QSize &asked,
                                    const QMargins &frame);

// Where a window goes when the scale of its screen changes and it is laid out
// again: the client rectangle whose outer rectangle, `client` large in
// `frame`, has its centre where the outer rectangle `outerNow` has it, moved
// only as far as it takes to stay on `monitor` (its top-left kept on it when
// it is larger). All in the new scale's pixels.
QRect rescaled(const QRect &outerNow, const QSize &client, const QMargins &frame,
               const QRect &monitor);

// One half of a centring, in twips: worked in single precision and handed
// over unrounded; a window larger than the screen gets a negative value.
float centred(int screenLength, int outerLength);

// A request for the window's frame on its way to the manager: until when an
// answer may come (already past when none is to come), and a window of the
// program's, never shown, that the manager is asked to give a width right
// after it reads the request.
struct FrameAsked
{
    QDeadlineTimer due;
    quint32 echo = 0;
    quint16 echoWidth = 0;
};

// The size this window last asked for, a mark of the requests sent before
// it, and whether the manager has given a notice since the server had it.
struct SizeAsked
{
    QSize size;
    quint32 mark = 0;
    bool answered = false;
};
// Whether a window of `current` size must take the size the X server has,
// once the manager has gone quiet.
bool takesServersSize(const QSize &server, const QSize &current, const SizeAsked &asked);
// Whether a manager's notice that says `noticed`, sent before the server had
// the window's last request (`sentAfterRequest` false), would undo that
// request: the notice tells the size of before it, which the manager, busy,
// has not answered yet. The window keeps the size it asked for and takes from
// such a notice its place alone.
bool noticeUndoesRequest(const QSize &noticed, bool sentAfterRequest, const SizeAsked &asked);

} // namespace placement

} // namespace platform
