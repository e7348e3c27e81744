// The placement's decisions, as plain functions of what the X server and the
// window manager said: fed the sightings recorded from a window under each
// manager (tests/platform/framerecorder prints them), a manager that came late,
// and one that took over from another.

#include "platform/placement/windowplacement.h"

#include <QTest>

using platform::placement::Sighting;
using platform::placement::Stage;
using platform::placement::Track;

Q_DECLARE_METATYPE(Sighting)
Q_DECLARE_METATYPE(std::optional<QPoint>)
Q_DECLARE_METATYPE(std::optional<QMargins>)
Q_DECLARE_METATYPE(std::optional<QRect>)

namespace {

// Where the program placed the window in every recording: its outer top-left.
const QPoint placed(444, 381);

} // namespace

class TestWindowPlacement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void followsTheFrame_data();
    void followsTheFrame();
    void frameBeforeMap_data();
    void frameBeforeMap();
    void correction_data();
    void correction();
    void atSizeAsked_data();
    void atSizeAsked();
    void rescaled_data();
    void rescaled();
    void centred_data();
    void centred();
    void takesServersSize_data();
    void takesServersSize();
    void noticeUndoesRequest_data();
    void noticeUndoesRequest();
};

void TestWindowPlacement::followsTheFrame_data()
{
    QTest::addColumn<QList<Sighting>>("sightings");
    // The sighting before which the manager's taking in is over (-1: never).
    QTest::addColumn<int>("settleAt");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<int>("placings");
    // The frame the window was last placed by: the first manager's after a
    // replacement, whose place stands.
    QTest::addColumn<QMargins>("placedBy");

    // Recorded, one row a manager; the frame window numbered in order of appearance.
    QTest::newRow("openbox")
        << QList<Sighting> {{{0, 0, 392, 262}, {0, 0, 0, 0}, 1, false},
                            {{445, 401, 392, 262}, {444, 381, 394, 287}, 1, false},
                            {{445, 401, 392, 262}, {444, 381, 394, 287}, 1, false},
                            {{445, 401, 392, 262}, {444, 381, 394, 287}, 1, false},
                            {{445, 401, 392, 262}, {444, 381, 394, 287}, 1, false}}
        << -1 << QMargins(1, 20, 1, 5) << 1 << QMargins(1, 20, 1, 5);
    QTest::newRow("kwin")
        << QList<Sighting> {{{0, 0, 392, 262}, {0, 0, 1, 1}, 1, false},
                            {{0, 0, 392, 262}, {0, 0, 0, 0}, 1, false},
                            {{444, 418, 392, 262}, {444, 381, 392, 299}, 1, false}}
        << -1 << QMargins(0, 37, 0, 0) << 1 << QMargins(0, 37, 0, 0);
    QTest::newRow("mutter")
        << QList<Sighting> {{{444, 381, 392, 262}, {444, 381, 392, 262}, 1, false},
                            {{444, 418, 392, 262}, {444, 381, 392, 299}, 2, false},
                            {{444, 418, 392, 262}, {444, 381, 392, 299}, 2, false},
                            {{444, 418, 392, 262}, {444, 381, 392, 299}, 2, false}}
        << -1 << QMargins(0, 37, 0, 0) << 1 << QMargins(0, 37, 0, 0);
    // mutter 48 answers the request for the frame with a frame of nothing and
    // draws its 39 px title bar once the window is mapped; its XWayland, in
    // GNOME's Wayland session, does the same.
    QTest::newRow("mutter 48")
        << QList<Sighting> {{{444, 381, 392, 262}, {444, 381, 392, 262}, 1, false},
                            {{444, 381, 392, 262}, {444, 381, 392, 262}, 1, false},
                            {{444, 420, 392, 262}, {444, 381, 392, 301}, 2, false},
                            {{444, 420, 392, 262}, {444, 381, 392, 301}, 2, false},
                            {{444, 420, 392, 262}, {444, 381, 392, 301}, 2, false}}
        << -1 << QMargins(0, 39, 0, 0) << 1 << QMargins(0, 39, 0, 0);
    // KWin 6.3's Wayland session holds an XWayland window in a frame window.
    QTest::newRow("kwin-wayland 6.3")
        << QList<Sighting> {{{445, 417, 392, 262}, {444, 381, 394, 299}, 1, false},
                            {{445, 417, 392, 262}, {444, 381, 394, 299}, 1, false},
                            {{445, 417, 392, 262}, {444, 381, 394, 299}, 1, false},
                            {{445, 417, 392, 262}, {444, 381, 394, 299}, 1, false}}
        << -1 << QMargins(1, 36, 1, 1) << 1 << QMargins(1, 36, 1, 1);
    // KWin 6.7's draws the frame with no window of its own around the client:
    // the extents it publishes are all there is of it. It shows the window
    // where it was asked for, the extents published, before it puts the
    // recorder's (placed by its frame's top-left) below its title bar; a
    // window placed by its client area, as the program's are, stays there.
    QTest::newRow("kwin-wayland 6.7")
        << QList<Sighting> {{{444, 381, 392, 262}, {444, 381, 392, 262}, 1, false},
                            {{444, 381, 392, 262}, {444, 381, 392, 262}, 1, false},
                            {{444, 381, 392, 262}, {444, 345, 392, 298}, 1, false},
                            {{444, 417, 392, 262}, {444, 381, 392, 298}, 1, false}}
        << -1 << QMargins(0, 36, 0, 0) << 1 << QMargins(0, 36, 0, 0);
    // KWin 6.7 on X11 publishes the extents while its frame window is still a
    // pixel at the top left, and tells no frame before the map (as 5.27 and
    // 6.3 do not: none lists the request for it as supported).
    QTest::newRow("kwin 6.7")
        << QList<Sighting> {{{0, 0, 392, 262}, {0, 0, 1, 1}, 1, false},
                            {{0, 0, 392, 262}, {0, -36, 392, 298}, 1, false},
                            {{444, 417, 392, 262}, {444, 381, 392, 298}, 1, false},
                            {{444, 417, 392, 262}, {444, 381, 392, 298}, 1, false}}
        << -1 << QMargins(0, 36, 0, 0) << 1 << QMargins(0, 36, 0, 0);
    QTest::newRow("xfwm4")
        << QList<Sighting> {{{449, 410, 392, 262}, {444, 381, 402, 296}, 1, false},
                            {{449, 410, 392, 262}, {444, 381, 402, 296}, 1, false},
                            {{449, 410, 392, 262}, {444, 381, 402, 296}, 1, false},
                            {{449, 410, 392, 262}, {444, 381, 402, 296}, 1, false}}
        << -1 << QMargins(5, 29, 5, 5) << 1 << QMargins(5, 29, 5, 5);
    QTest::newRow("metacity")
        << QList<Sighting> {{{444, 381, 392, 262}, {444, 381, 392, 262}, 1, false},
                            {{449, 423, 392, 262}, {444, 381, 402, 309}, 2, false},
                            {{449, 423, 392, 262}, {444, 381, 402, 309}, 2, false},
                            {{449, 423, 392, 262}, {444, 381, 402, 309}, 2, false}}
        << -1 << QMargins(5, 42, 5, 5) << 1 << QMargins(5, 42, 5, 5);
    QTest::newRow("icewm")
        << QList<Sighting> {{{449, 405, 392, 262}, {444, 381, 402, 291}, 1, false},
                            {{449, 405, 392, 262}, {444, 381, 402, 291}, 1, false},
                            {{449, 405, 392, 262}, {444, 381, 402, 291}, 1, false},
                            {{449, 405, 392, 262}, {444, 381, 402, 291}, 1, false}}
        << -1 << QMargins(5, 24, 5, 5) << 1 << QMargins(5, 24, 5, 5);
    QTest::newRow("fluxbox")
        << QList<Sighting> {{{445, 401, 392, 262}, {444, 381, 394, 286}, 1, false},
                            {{445, 401, 392, 262}, {444, 381, 394, 286}, 1, false},
                            {{445, 401, 392, 262}, {444, 381, 394, 286}, 1, false},
                            {{445, 401, 392, 262}, {444, 381, 394, 286}, 1, false}}
        << -1 << QMargins(1, 20, 1, 4) << 1 << QMargins(1, 20, 1, 4);
    QTest::newRow("twm") << QList<Sighting> {{{446, 410, 392, 262}, {444, 381, 396, 293}, 1, false},
                                             {{446, 410, 392, 262}, {444, 381, 396, 293}, 1, false}}
                         << -1 << QMargins(2, 29, 2, 2) << 1 << QMargins(2, 29, 2, 2);
    QTest::newRow("openbox 0.5 s after the program")
        << QList<Sighting> {{{444, 381, 392, 262}, {444, 381, 392, 262}, 1, false},
                            {{445, 401, 392, 262}, {444, 381, 394, 287}, 2, false},
                            {{445, 401, 392, 262}, {444, 381, 394, 287}, 2, false},
                            {{445, 401, 392, 262}, {444, 381, 394, 287}, 2, false}}
        << -1 << QMargins(1, 20, 1, 5) << 1 << QMargins(1, 20, 1, 5);
    QTest::newRow("kwin 0.5 s after the program")
        << QList<Sighting> {{{444, 381, 392, 262}, {444, 381, 392, 262}, 1, false},
                            {{0, 0, 392, 262}, {0, 0, 1, 1}, 2, false},
                            {{444, 418, 392, 262}, {444, 381, 392, 299}, 2, false},
                            {{444, 418, 392, 262}, {444, 381, 392, 299}, 2, false}}
        << -1 << QMargins(0, 37, 0, 0) << 1 << QMargins(0, 37, 0, 0);
    QTest::newRow("mutter 0.5 s after the program")
        << QList<Sighting> {{{444, 381, 392, 262}, {444, 381, 392, 262}, 1, false},
                            {{444, 381, 392, 262}, {444, 381, 392, 262}, 2, false},
                            {{444, 418, 392, 262}, {444, 381, 392, 299}, 2, false},
                            {{444, 418, 392, 262}, {444, 381, 392, 299}, 2, false}}
        << -1 << QMargins(0, 37, 0, 0) << 1 << QMargins(0, 37, 0, 0);
    QTest::newRow("xfwm4 0.5 s after the program")
        << QList<Sighting> {{{444, 381, 392, 262}, {444, 381, 392, 262}, 1, false},
                            {{449, 410, 392, 262}, {444, 381, 402, 296}, 2, false},
                            {{449, 410, 392, 262}, {444, 381, 402, 296}, 2, false},
                            {{449, 410, 392, 262}, {444, 381, 402, 296}, 2, false}}
        << -1 << QMargins(5, 29, 5, 5) << 1 << QMargins(5, 29, 5, 5);
    QTest::newRow("openbox, then kwin")
        << QList<Sighting> {{{445, 401, 392, 262}, {444, 381, 394, 287}, 1, false},
                            {{445, 401, 392, 262}, {444, 381, 394, 287}, 1, false},
                            {{445, 401, 392, 262}, {444, 381, 394, 287}, 1, false},
                            {{445, 401, 392, 262}, {444, 381, 394, 287}, 1, false},
                            {{444, 381, 392, 262}, {444, 381, 392, 262}, 2, false},
                            {{444, 381, 392, 262}, {444, 381, 392, 262}, 2, false},
                            {{444, 381, 392, 262}, {444, 381, 392, 262}, 2, false},
                            {{444, 381, 392, 262}, {444, 381, 392, 262}, 2, false},
                            {{0, 0, 392, 262}, {0, 0, 0, 0}, 3, false},
                            {{444, 418, 392, 262}, {444, 381, 392, 299}, 3, false},
                            {{444, 418, 392, 262}, {444, 381, 392, 299}, 3, false}}
        << 4 << QMargins(0, 37, 0, 0) << 1 << QMargins(1, 20, 1, 5);
    QTest::newRow("openbox, then mutter")
        << QList<Sighting> {{{445, 401, 392, 262}, {444, 381, 394, 287}, 1, false},
                            {{445, 401, 392, 262}, {444, 381, 394, 287}, 1, false},
                            {{445, 401, 392, 262}, {444, 381, 394, 287}, 1, false},
                            {{445, 401, 392, 262}, {444, 381, 394, 287}, 1, false},
                            {{444, 381, 392, 262}, {444, 381, 392, 262}, 2, false},
                            {{444, 381, 392, 262}, {444, 381, 392, 262}, 2, false},
                            {{444, 381, 392, 262}, {444, 381, 392, 262}, 2, false},
                            {{444, 381, 392, 262}, {444, 381, 392, 262}, 3, false},
                            {{444, 418, 392, 262}, {444, 381, 392, 299}, 3, false},
                            {{444, 418, 392, 262}, {444, 381, 392, 299}, 3, false}}
        << 4 << QMargins(0, 37, 0, 0) << 1 << QMargins(1, 20, 1, 5);
    QTest::newRow("kwin, then openbox")
        << QList<Sighting> {{{0, 0, 392, 262}, {0, 0, 1, 1}, 1, false},
                            {{0, 0, 392, 262}, {0, 0, 1, 1}, 1, false},
                            {{444, 418, 392, 262}, {444, 381, 392, 299}, 1, false},
                            {{444, 381, 392, 262}, {444, 381, 392, 262}, 2, false},
                            {{444, 381, 392, 262}, {444, 381, 392, 262}, 2, false},
                            {{0, 0, 392, 262}, {0, 0, 1, 1}, 3, false},
                            {{445, 401, 392, 262}, {444, 381, 394, 287}, 3, false},
                            {{445, 401, 392, 262}, {444, 381, 394, 287}, 3, false},
                            {{445, 401, 392, 262}, {444, 381, 394, 287}, 3, false}}
        << 3 << QMargins(1, 20, 1, 5) << 1 << QMargins(0, 37, 0, 0);
    // Seen by the program, once in ten runs: fluxbox answers the request for the
    // frame with one of its own (0,18,2,6), then draws its real one.
    QTest::newRow("fluxbox, a provisional frame first")
        << QList<Sighting> {{{445, 399, 392, 262}, {445, 381, 394, 286}, 1, false},
                            {{445, 401, 392, 262}, {444, 381, 394, 286}, 1, false}}
        << -1 << QMargins(1, 20, 1, 4) << 2 << QMargins(1, 20, 1, 4);
    // Maximised by the user while the manager still takes the window in: that
    // frame is not the window's own.
    QTest::newRow("openbox, maximised")
        << QList<Sighting> {{{445, 401, 392, 262}, {444, 381, 394, 287}, 1, false},
                            {{0, 19, 1280, 1005}, {0, 0, 1280, 1024}, 1, true}}
        << -1 << QMargins(1, 20, 1, 5) << 1 << QMargins(1, 20, 1, 5);
}

// The frame is the last the manager drew around the window in its normal state;
// the window is placed again whenever the frame changes while the manager takes
// it in, and after the last placing its outer rectangle is where it was placed.
void TestWindowPlacement::followsTheFrame()
{
    QFETCH(QList<Sighting>, sightings);
    QFETCH(int, settleAt);
    QFETCH(QMargins, frame);
    QFETCH(int, placings);
    QFETCH(QMargins, placedBy);

    Track track;
    int placed = 0;
    std::optional<QPoint> clientAt;
    for (int i = 0; i < sightings.size(); ++i) {
        if (i == settleAt)
            track.stage = Stage::Settled;
        const auto followed = platform::placement::follow(track, sightings[i]);
        track = followed.track;
        if (!followed.placeAgain)
            continue;
        ++placed;
        const QPoint outerWanted = ::placed;
        clientAt
            = platform::placement::correction(sightings[i], outerWanted, QRect(0, 0, 1280, 1024))
                  .value_or(sightings[i].client.topLeft());
    }
    QCOMPARE(track.frame, std::optional<QMargins>(frame));
    QVERIFY(track.stage != Stage::Unframed);
    QCOMPARE(placed, placings);
    QVERIFY(clientAt.has_value());
    QCOMPARE(*clientAt, ::placed + QPoint(placedBy.left(), placedBy.top()));
}

void TestWindowPlacement::frameBeforeMap_data()
{
    QTest::addColumn<std::optional<QMargins>>("answer");
    QTest::addColumn<std::optional<QMargins>>("lastFramed");
    QTest::addColumn<std::optional<QMargins>>("frame");

    const std::optional<QMargins> none, nothing(QMargins(0, 0, 0, 0)),
        openbox(QMargins(1, 20, 1, 5)), mutter(QMargins(0, 39, 0, 0));
    QTest::newRow("answered") << openbox << mutter << openbox;
    QTest::newRow("answered, the first window") << openbox << none << openbox;
    QTest::newRow("no answer: the last frame") << none << mutter << mutter;
    QTest::newRow("no answer, the first window") << none << none << none;
    QTest::newRow("a frame of nothing: the last frame") << nothing << mutter << mutter;
    QTest::newRow("a frame of nothing, the first window") << nothing << none << nothing;
}

// A frame of nothing from a manager that then draws one (mutter 48) is no
// answer: the window is placed by the frame the last window was given.
void TestWindowPlacement::frameBeforeMap()
{
    QFETCH(std::optional<QMargins>, answer);
    QFETCH(std::optional<QMargins>, lastFramed);
    QFETCH(std::optional<QMargins>, frame);
    QCOMPARE(platform::placement::frameBeforeMap(answer, lastFramed), frame);
}

void TestWindowPlacement::correction_data()
{
    QTest::addColumn<Sighting>("seen");
    QTest::addColumn<QPoint>("wanted");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<std::optional<QPoint>>("clientTo");

    const QRect single(0, 0, 1280, 1024);
    const Sighting openbox {{445, 401, 392, 262}, {444, 381, 394, 287}, 1, false};
    QTest::newRow("already there")
        << openbox << QPoint(444, 381) << single << std::optional<QPoint>();
    QTest::newRow("placed by a frame guessed wrong")
        << openbox << QPoint(444, 372) << single << std::optional<QPoint>(QPoint(445, 392));
    // The manager put it elsewhere; moved by what the server has.
    QTest::newRow("moved by the manager")
        << Sighting {{50, 70, 392, 262}, {49, 50, 394, 287}, 1, false} << QPoint(444, 381) << single
        << std::optional<QPoint>(QPoint(445, 401));
    QTest::newRow("larger than the screen: the manager's rules stand")
        << openbox << QPoint(-37, -31) << QRect(0, 0, 320, 200) << std::optional<QPoint>();
    QTest::newRow("on the primary monitor, right of another")
        << Sighting {{445, 401, 392, 262}, {444, 381, 394, 287}, 1, false} << QPoint(1724, 409)
        << QRect(1280, 0, 1920, 1080) << std::optional<QPoint>(QPoint(1725, 429));
    QTest::newRow("off the primary monitor")
        << openbox << QPoint(1000, 381) << QRect(1280, 0, 1920, 1080) << std::optional<QPoint>();
}

void TestWindowPlacement::correction()
{
    QFETCH(Sighting, seen);
    QFETCH(QPoint, wanted);
    QFETCH(QRect, screen);
    QFETCH(std::optional<QPoint>, clientTo);
    QCOMPARE(platform::placement::correction(seen, wanted, screen), clientTo);
}

void TestWindowPlacement::atSizeAsked_data()
{
    QTest::addColumn<Sighting>("seen");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QSize>("asked");
    QTest::addColumn<std::optional<QRect>>("outer");

    // gnome-shell's About box: framed with a title bar of 39, then of 37 in
    // the same outer rectangle, the client two taller than asked.
    const Sighting redrawn {{439, 393, 403, 275}, {439, 356, 403, 312}, 2, false};
    const QMargins titleBar(0, 37, 0, 0);
    QTest::newRow("given more by a frame drawn smaller")
        << redrawn << titleBar << QSize(403, 273)
        << std::optional<QRect>(QRect(439, 356, 403, 310));
    QTest::newRow("given less by a frame drawn larger")
        << Sighting {{439, 395, 403, 271}, {439, 356, 403, 310}, 2, false} << QMargins(0, 39, 0, 0)
        << QSize(403, 273) << std::optional<QRect>(QRect(439, 356, 403, 312));
    QTest::newRow("at the size asked")
        << redrawn << titleBar << QSize(403, 275) << std::optional<QRect>();
    QTest::newRow("never asked") << redrawn << titleBar << QSize() << std::optional<QRect>();
}

void TestWindowPlacement::atSizeAsked()
{
    QFETCH(Sighting, seen);
    QFETCH(QMargins, frame);
    QFETCH(QSize, asked);
    QFETCH(std::optional<QRect>, outer);
    const auto resized = platform::placement::atSizeAsked(seen, asked, frame);
    QCOMPARE(resized.has_value(), outer.has_value());
    if (!resized)
        return;
    QCOMPARE(resized->outer, *outer);
    QCOMPARE(resized->client, QRect(seen.client.topLeft(), asked));
}

void TestWindowPlacement::rescaled_data()
{
    QTest::addColumn<QRect>("outerNow");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("expected");

    // Monitors of 640 x 512 of the program's pixels. The main window at a scale of 1 on a 1280 x
    // 1024 screen, seen at 2: its native window is a quarter of the window, its outer centre at
    // 320, 259.5.
    QTest::newRow("grown about its centre") << QRect(223, 190, 195, 132) << QSize(388, 239)
                                            << QMargins(1, 10, 1, 3) << QRect(126, 140, 388, 239);
    QTest::newRow("shrunk about its centre") << QRect(100, 100, 400, 300) << QSize(198, 125)
                                             << QMargins(1, 20, 1, 5) << QRect(201, 195, 198, 125);
    // Grown past the monitor's right and bottom edges: moved back on.
    QTest::newRow("kept on the monitor") << QRect(500, 400, 100, 80) << QSize(388, 239)
                                         << QMargins(1, 10, 1, 3) << QRect(251, 270, 388, 239);
    // Larger than the monitor: its title bar stays on it, at the top left.
    QTest::newRow("larger than the monitor") << QRect(100, 100, 300, 200) << QSize(700, 600)
                                             << QMargins(1, 10, 1, 3) << QRect(1, 10, 700, 600);
    // On the right-hand monitor of two.
    QTest::newRow("on a monitor right of the primary")
        << QRect(1400, 100, 200, 100) << QSize(300, 150) << QMargins(0, 18, 0, 0)
        << QRect(1350, 84, 300, 150);
}

void TestWindowPlacement::rescaled()
{
    QFETCH(QRect, outerNow);
    QFETCH(QSize, client);
    QFETCH(QMargins, frame);
    QFETCH(QRect, expected);
    const QRect monitor = outerNow.x() >= 1280 ? QRect(1280, 0, 640, 512) : QRect(0, 0, 640, 512);
    QCOMPARE(platform::placement::rescaled(outerNow, client, frame, monitor), expected);
}

void TestWindowPlacement::centred_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("outer");
    QTest::addColumn<float>("half");

    QTest::newRow("whole twips") << 19200 << 5880 << 6660.0f;
    QTest::newRow("half a twip, unrounded") << 19215 << 5880 << 6667.5f;
    QTest::newRow("larger than the screen") << 4800 << 5880 << -540.0f;
}

void TestWindowPlacement::centred()
{
    QFETCH(int, screen);
    QFETCH(int, outer);
    QFETCH(float, half);
    QCOMPARE(platform::placement::centred(screen, outer), half);
}

void TestWindowPlacement::takesServersSize_data()
{
    QTest::addColumn<QSize>("server");
    QTest::addColumn<QSize>("current");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<bool>("takes");

    const QSize asked(392, 262), held(392, 38);
    QTest::newRow("as the window has it") << asked << asked << true << false;
    QTest::newRow("a stale notice heard: the size asked")
        << asked << QSize(352, 232) << false << true;
    QTest::newRow("held by the manager after the request") << held << asked << true << true;
    QTest::newRow("old, the request not yet answered") << QSize(392, 62) << asked << false << false;
}

void TestWindowPlacement::takesServersSize()
{
    QFETCH(QSize, server);
    QFETCH(QSize, current);
    QFETCH(bool, answered);
    QFETCH(bool, takes);
    const platform::placement::SizeAsked sizeAsked {QSize(392, 262), 7, answered};
    QCOMPARE(platform::placement::takesServersSize(server, current, sizeAsked), takes);
}

void TestWindowPlacement::noticeUndoesRequest_data()
{
    QTest::addColumn<QSize>("noticed");
    QTest::addColumn<bool>("sentAfterRequest");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<bool>("undoes");

    const QSize asked(392, 262), before(392, 249);
    QTest::newRow("busy manager's notice of the size before") << before << false << false << true;
    QTest::newRow("notice of the size asked, sent before it") << asked << false << false << false;
    QTest::newRow("the manager's answer, holding it smaller") << before << true << false << false;
    QTest::newRow("a later notice after an answer") << before << true << true << false;
}

void TestWindowPlacement::noticeUndoesRequest()
{
    QFETCH(QSize, noticed);
    QFETCH(bool, sentAfterRequest);
    QFETCH(bool, answered);
    QFETCH(bool, undoes);
    const platform::placement::SizeAsked sizeAsked {QSize(392, 262), 7, answered};
    QCOMPARE(platform::placement::noticeUndoesRequest(noticed, sentAfterRequest, sizeAsked),
             undoes);
    // A window that never asked for a size has nothing a notice could undo.
    QVERIFY(!platform::placement::noticeUndoesRequest(noticed, sentAfterRequest, {}));
}

QTEST_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
