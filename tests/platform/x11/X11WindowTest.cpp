// Window kinds, shapes, decorations, pointer shapes and moving, as the server
// and a window manager would see them.
#include "tests/platform/x11/X11TestSupport.h"
#include "tests/support/RandrMonitors.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/Xrandr.h>
#include <X11/extensions/shape.h>

namespace velmora_test {
namespace {

using platform::Event;
using platform::EventType;
using platform::PointerShape;
using platform::Rect;
using platform::WindowKind;

class X11WindowTest : public X11Test {
protected:
    // The decorations field of the window's Motif hints; -1 when there are none.
    long DecorationsHint(Window window)
    {
        // Up to five 32-bit items are read from offset 0 without deleting the property; any other
        // type is accepted, so only the format and item count decide whether a decorations field
        // is present.
        const Atom hints = XInternAtom(FInspector, "_MOTIF_WM_HINTS", False);
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        long decorations = -1;
        if (XGetWindowProperty(FInspector, window, hints, 0, 5, False, AnyPropertyType, &type, &format, &count, &after,
                               &data) == Success && data) {
            // For format 32, Xlib hands items back as C longs, so the buffer is indexed as long;
            // the decorations field is the third item, and a shorter property leaves the -1 that
            // means no hints.
            if (format == 32 && count >= 3) decorations = reinterpret_cast<long*>(data)[2];
            XFree(data);
        }
        return decorations;
    }

    // Whether the cursor the server shows right now has any visible pixel.
    bool CursorVisible()
    {
        // XFixes returns the image of the cursor the server currently shows; when that fails the
        // answer is true, so a read failure can only fail a test that expects a hidden pointer,
        // never pass it.
        XFixesCursorImage* image = XFixesGetCursorImage(FInspector);
        if (!image) return true;
        bool visible = false;
        // Pixels are ARGB with alpha in the top byte; one pixel with nonzero alpha makes the
        // cursor visible, so a fully transparent image counts as hidden.
        for (int i = 0; i < image->width * image->height; ++i) visible = visible || (image->pixels[i] >> 24) != 0;
        XFree(image);
        return visible;
    }
};

TEST_F(X11WindowTest, ScreenIsThePrimaryMonitor)
{
    const platform::ScreenMetrics screen = FPlatform->Screen();
    EXPECT_EQ(screen.width, 1920);
    EXPECT_EQ(screen.height, 1080);
    // The expectations assume one 1920 x 1080 monitor and no _NET_WORKAREA on the root, in which
    // case the work area is the whole monitor.
    EXPECT_EQ(screen.workArea, (Rect{0, 0, 1920, 1080}));
}

TEST_F(X11WindowTest, WithSeveralMonitorsTheScreenIsThePrimaryOneOrElseTheFirst)
{
    struct Case {
        const char* Name;
        bool LeftPrimary;
        bool RightPrimary;
        Rect Monitor;
    };
    // Rects are left, top, right, bottom. Only the first case moves the origin, to (960, 0), and
    // its width is still 1920 - 960 = 960. The last two give the same left half, so it is the
    // first case that tells the primary flag apart from the first-monitor rule.
    const Case cases[] = {
        {"right one primary, away from the origin", false, true, {960, 0, 1920, 1080}},
        {"none primary", false, false, {0, 0, 960, 1080}},
        {"left one primary", true, false, {0, 0, 960, 1080}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case installs the same two 960 x 1080 halves and differs only in which one is
        // flagged primary.
        ASSERT_TRUE(SetMonitors(FInspector, {{0, 0, 960, 1080, c.LeftPrimary}, {960, 0, 960, 1080, c.RightPrimary}}));
        const platform::ScreenMetrics screen = FPlatform->Screen();
        EXPECT_EQ(screen.width, c.Monitor.width());
        EXPECT_EQ(screen.height, c.Monitor.height());
        EXPECT_EQ(screen.origin, (platform::Point{c.Monitor.left, c.Monitor.top}));
        EXPECT_EQ(screen.workArea, c.Monitor);

        // A saver on that monitor is kept above everything, like one over the whole screen.
        const platform::WindowId saver = ShowWindow(c.Monitor, WindowKind::Popup);
        ASSERT_NE(saver, 0u);
        XWindowAttributes attributes{};
        ASSERT_TRUE(XGetWindowAttributes(FInspector, static_cast<Window>(saver), &attributes));
        // A popup exactly the size of the chosen monitor must bypass the window manager and land
        // at that monitor's origin, not at the screen's.
        EXPECT_TRUE(attributes.override_redirect);
        EXPECT_EQ(ScreenOrigin(static_cast<Window>(saver)), (platform::Point{c.Monitor.left, c.Monitor.top}));
        // Destroyed inside the loop, so each case checks only its own saver.
        FPlatform->DestroyNativeWindow(saver);
    }
}

TEST_F(X11WindowTest, MonitorWorkAreaIsTheDesktopsWorkAreaOnTheMonitorHoldingMostOfTheArea)
{
    const Window root = DefaultRootWindow(FInspector);
    const Atom workArea = XInternAtom(FInspector, "_NET_WORKAREA", False);
    XRRScreenResources* resources = XRRGetScreenResources(FInspector, root);
    ASSERT_NE(resources, nullptr);
    ASSERT_GE(resources->noutput, 1);
    // The first output is kept so it can be attached to the left user monitor below.
    RROutput output = resources->outputs[0];
    // Writes the root's _NET_WORKAREA as four 32-bit CARDINALs (x, y, width, height), the form a
    // window manager publishes, then syncs so the next query sees it.
    auto setWorkArea = [&](long x, long y, long w, long h) {
        const long v[4] = {x, y, w, h};
        XChangeProperty(FInspector, root, workArea, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(v), 4);
        Sync();
    };
    const Rect onTheRight{1500, 100, 1800, 300};
    EXPECT_EQ(FPlatform->MonitorWorkArea(onTheRight), (Rect{0, 0, 1920, 1080})) << "no window manager: the monitor";

    // A panel along the bottom of the desktop.
    setWorkArea(0, 0, 1920, 1040);
    // Work area (0, 0, 1920, 1040) as x, y, width, height becomes Rect{0, 0, 1920, 1040}, because
    // the origin is at zero.
    EXPECT_EQ(FPlatform->MonitorWorkArea(onTheRight), (Rect{0, 0, 1920, 1040}));

    // Two monitors side by side: the one holding most of the window counts.
    // The left one takes the server's output, so the output's own monitor
    // (the whole screen) gives way to the pair.
    Atom names[2] = {XInternAtom(FInspector, "VELMORA-LEFT", False), XInternAtom(FInspector, "VELMORA-RIGHT", False)};
    const Rect halves[2] = {{0, 0, 960, 1080}, {960, 0, 1920, 1080}};
    for (int i = 0; i < 2; ++i) {
        XRRMonitorInfo monitor{};
        monitor.name = names[i];
        monitor.x = halves[i].left;
        monitor.y = halves[i].top;
        monitor.width = halves[i].width();
        monitor.height = halves[i].height();
        monitor.mwidth = 100;
        monitor.mheight = 100;
        // Only the left monitor lists the output; the right one keeps noutput 0 from its value
        // initialisation.
        if (i == 0) {
            monitor.noutput = 1;
            monitor.outputs = &output;
        }
        XRRSetMonitor(FInspector, root, &monitor);
    }
    Sync();
    // Desktop work area (0, 0, 1920, 1040) clipped to the right monitor (960..1920) gives (960, 0,
    // 1920, 1040); the window at x 1500..1800 lies wholly on that monitor.
    EXPECT_EQ(FPlatform->MonitorWorkArea(onTheRight), (Rect{960, 0, 1920, 1040}));
    // x 800..1000 puts 160 pixels on the left half (800..960) and 40 on the right, so the left
    // monitor is chosen and the work area is clipped to 0..960.
    EXPECT_EQ(FPlatform->MonitorWorkArea({800, 100, 1000, 300}), (Rect{0, 0, 960, 1040})) << "more on the left";

    // Removes both user monitors, frees the resources and deletes the work area so later tests
    // start from the plain single-monitor screen.
    for (Atom name : names) XRRDeleteMonitor(FInspector, root, name);
    XRRFreeScreenResources(resources);
    XDeleteProperty(FInspector, root, workArea);
    Sync();
}

TEST_F(X11WindowTest, SaverWindowCoversTheScreenAboveEverythingWithTheKeyboard)
{
    const platform::WindowId saver = ShowWindow({0, 0, 1920, 1080}, WindowKind::Popup);
    ASSERT_NE(saver, 0u);
    XWindowAttributes attributes{};
    ASSERT_TRUE(XGetWindowAttributes(FInspector, static_cast<Window>(saver), &attributes));
    EXPECT_TRUE(attributes.override_redirect) << "a window manager could stack panels over it";
    EXPECT_EQ(attributes.width, 1920);
    EXPECT_EQ(attributes.height, 1080);
    // An override-redirect window gets no focus from a window manager, so besides the Activate
    // event, the server's input focus must be on the saver itself.
    EXPECT_TRUE(AwaitEvent(*FPlatform, [&](const Event& e) { return e.type == EventType::Activate && e.window == saver; }));
    Window focus = None;
    int revert = 0;
    XGetInputFocus(FInspector, &focus, &revert);
    EXPECT_EQ(focus, static_cast<Window>(saver));

    // A smaller borderless window is an ordinary managed one.
    const platform::WindowId small = ShowWindow({0, 0, 157, 108}, WindowKind::Popup);
    ASSERT_TRUE(XGetWindowAttributes(FInspector, static_cast<Window>(small), &attributes));
    EXPECT_FALSE(attributes.override_redirect);
    // 157 x 108 is smaller than the screen, so this popup stays managed; a decorations hint of 0
    // asks the window manager to draw no frame.
    EXPECT_EQ(DecorationsHint(static_cast<Window>(small)), 0);
}

TEST_F(X11WindowTest, DropDownListIsLeftAloneAndLeavesTheKeyboardWhereItWas)
{
    const platform::WindowId dialog = ShowWindow({100, 100, 400, 300}, WindowKind::Normal);
    ASSERT_TRUE(AwaitEvent(*FPlatform, [&](const Event& e) { return e.type == EventType::Activate && e.window == dialog; }));
    const platform::WindowId list = ShowWindow({150, 180, 300, 260}, WindowKind::PopupList);
    ASSERT_NE(list, 0u);
    XWindowAttributes attributes{};
    ASSERT_TRUE(XGetWindowAttributes(FInspector, static_cast<Window>(list), &attributes));
    // Like the saver, the list bypasses the window manager, but showing it must not take the
    // keyboard.
    EXPECT_TRUE(attributes.override_redirect);
    // No Deactivate may reach the program while events are collected for 100 ms, and the server's
    // focus must still be on the dialog.
    for (const Event& e : CollectEvents(*FPlatform, 100)) EXPECT_NE(e.type, EventType::Deactivate);
    Window focus = None;
    int revert = 0;
    XGetInputFocus(FInspector, &focus, &revert);
    EXPECT_EQ(focus, static_cast<Window>(dialog));
}

TEST_F(X11WindowTest, DialogLosesAndRegainsItsDecorationsAndKeepsItsCaption)
{
    platform::WindowParams params;
    params.kind = WindowKind::Normal;
    params.decorated = true;
    params.bounds = {50, 50, 450, 350};
    params.caption = "Velmora Screensaver 1.0";
    const platform::WindowId dialog = FPlatform->CreateNativeWindow(params, nullptr);
    ASSERT_NE(dialog, 0u);
    // A decorated Normal window starts with decorations field 1; each toggle is read back only
    // after a sync.
    EXPECT_EQ(DecorationsHint(static_cast<Window>(dialog)), 1);
    FPlatform->SetNativeDecorations(dialog, false);
    Sync();
    EXPECT_EQ(DecorationsHint(static_cast<Window>(dialog)), 0);
    FPlatform->SetNativeDecorations(dialog, true);
    Sync();
    EXPECT_EQ(DecorationsHint(static_cast<Window>(dialog)), 1);
    // The caption holds a two-byte UTF-8 sequence; _NET_WM_NAME must carry the same bytes,
    // compared over count bytes.
    FPlatform->SetNativeCaption(dialog, "Zundera \xC3\xA9");
    Sync();
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // The length is in 32-bit units, so 64 asks for up to 256 bytes, more than the caption needs.
    ASSERT_EQ(XGetWindowProperty(FInspector, static_cast<Window>(dialog), XInternAtom(FInspector, "_NET_WM_NAME", False),
                                 0, 64, False, AnyPropertyType, &type, &format, &count, &after, &data),
              Success);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), count), "Zundera \xC3\xA9");
    XFree(data);
}

TEST_F(X11WindowTest, RegionShapesTheWindowAndAnEmptyListRestoresTheRectangle)
{
    const platform::WindowId id = ShowWindow({10, 10, 210, 110});
    ASSERT_NE(id, 0u);
    // A full-width 200 x 50 strip over a narrower one: {20, 50, 180, 100} becomes X's x 20, y 50,
    // width 160, height 50, as checked below.
    const Rect parts[] = {{0, 0, 200, 50}, {20, 50, 180, 100}};
    FPlatform->SetNativeRegion(id, parts, 2);
    Sync();
    int count = 0, ordering = 0;
    XRectangle* shape = XShapeGetRectangles(FInspector, static_cast<Window>(id), ShapeBounding, &count, &ordering);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(shape[0].x, 0);
    EXPECT_EQ(shape[0].width, 200);
    EXPECT_EQ(shape[1].x, 20);
    EXPECT_EQ(shape[1].y, 50);
    EXPECT_EQ(shape[1].width, 160);
    EXPECT_EQ(shape[1].height, 50);
    XFree(shape);

    // A null list with count 0 removes the shaping, so the bounding shape is again one rectangle
    // of the whole 200 x 100 window.
    FPlatform->SetNativeRegion(id, nullptr, 0);
    Sync();
    shape = XShapeGetRectangles(FInspector, static_cast<Window>(id), ShapeBounding, &count, &ordering);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(shape[0].width, 200);
    EXPECT_EQ(shape[0].height, 100);
    XFree(shape);
}

TEST_F(X11WindowTest, InvisiblePointerHidesThePointerOverTheWholeWindow)
{
    // A full-screen window, so all three probe points, including the corners (0, 0) and (1919,
    // 1079), lie inside it.
    const platform::WindowId id = ShowWindow({0, 0, 1920, 1080});
    ASSERT_NE(id, 0u);
    MovePointer(700, 500);
    EXPECT_TRUE(CursorVisible());
    // After this pointer is set, no visible cursor pixel may appear anywhere over the window;
    // setting Arrow must bring the cursor back.
    FPlatform->SetPointer(id, platform::x11::kNoPointer);
    Sync();
    for (const platform::Point p : {platform::Point{700, 500}, platform::Point{0, 0}, platform::Point{1919, 1079}}) {
        MovePointer(p.x, p.y);
        EXPECT_FALSE(CursorVisible()) << "at " << p.x << ", " << p.y;
    }
    FPlatform->SetPointer(id, PointerShape::Arrow);
    Sync();
    EXPECT_TRUE(CursorVisible());
}

TEST_F(X11WindowTest, InteractiveMoveFollowsThePointerWithoutAWindowManager)
{
    const platform::WindowId id = ShowWindow({100, 100, 300, 250}, WindowKind::Normal);
    ASSERT_NE(id, 0u);
    // The press lands 50, 10 inside the window; the pointer then ends 80, 60 further on, so the
    // origin goes from (100, 100) to (180, 160) and the rect to (180, 160, 380, 310).
    MovePointer(150, 110);
    ASSERT_EQ(RunXdotool({"mousedown", "1"}), 0);
    Event down;
    ASSERT_TRUE(AwaitEvent(*FPlatform, [](const Event& e) { return e.type == EventType::ButtonDown; }, &down));
    // The move starts from the ButtonDown's screen position, so the offset is measured from where
    // the press really happened.
    FPlatform->BeginInteractiveMove(id, {down.screenX, down.screenY});
    MovePointer(190, 140);
    MovePointer(230, 170);
    ASSERT_EQ(RunXdotool({"mouseup", "1"}), 0);
    std::vector<Event> seen;
    Event moved;
    // Up to 5000 ms are allowed and every event is kept in seen; a Moved for the first step (left
    // 140) may arrive before the final one.
    ASSERT_TRUE(AwaitEvent(*FPlatform, [](const Event& e) { return e.type == EventType::Moved && e.rect.left == 180; },
                           &moved, 5000, &seen));
    EXPECT_EQ(moved.rect, (Rect{180, 160, 380, 310}));
    CollectEvents(*FPlatform, 100);
    EXPECT_EQ(ScreenOrigin(static_cast<Window>(id)), (platform::Point{180, 160}));
    // The release that ends the move must be consumed by the move; none of the collected events
    // may be a ButtonUp.
    for (const Event& e : seen) EXPECT_NE(e.type, EventType::ButtonUp) << "the move's release reached the program";

    // After the release the pointer is the program's again.
    MovePointer(200, 200);
    // After the release, motion events must reach the program again, and the window must not
    // follow the pointer.
    EXPECT_TRUE(AwaitEvent(*FPlatform, [](const Event& e) { return e.type == EventType::Motion; }));
    EXPECT_EQ(ScreenOrigin(static_cast<Window>(id)), (platform::Point{180, 160}));
}

TEST_F(X11WindowTest, AMoveOrResizeByAnotherProgramIsReported)
{
    // What a window manager does to a managed window; the program must follow.
    const platform::WindowId id = ShowWindow({100, 100, 300, 250}, WindowKind::Normal);
    ASSERT_NE(id, 0u);
    // Moves and resizes through the inspector connection to 400, 300 at 250 x 180, which the
    // program must report as Rect{400, 300, 650, 480}.
    XMoveResizeWindow(FInspector, static_cast<Window>(id), 400, 300, 250, 180);
    XSync(FInspector, False);
    Event moved;
    ASSERT_TRUE(AwaitEvent(*FPlatform, [](const Event& e) { return e.type == EventType::Moved; }, &moved));
    EXPECT_EQ(moved.window, id);
    EXPECT_EQ(moved.rect, (Rect{400, 300, 650, 480}));

    // Its own requests are not echoed back as moves.
    FPlatform->SetNativeBounds(id, {10, 20, 110, 120});
    FPlatform->SetNativeBounds(id, {30, 40, 130, 140});
    // Neither of the two bounds requests may come back as a Moved within 150 ms, and the later one
    // decides the final origin.
    for (const Event& e : CollectEvents(*FPlatform, 150)) EXPECT_NE(e.type, EventType::Moved);
    EXPECT_EQ(ScreenOrigin(static_cast<Window>(id)), (platform::Point{30, 40}));
}

TEST_F(X11WindowTest, AWindowWithNoAreaStaysUnmappedUntilItHasOne)
{
    // X has no zero-size windows; a one-pixel stand-in must not show.
    platform::WindowParams params;
    params.kind = WindowKind::Popup;
    // All-zero bounds give a window with no area.
    params.bounds = {0, 0, 0, 0};
    const platform::WindowId id = FPlatform->CreateNativeWindow(params, nullptr);
    ASSERT_NE(id, 0u);
    // Asking to show it must still leave it unmapped.
    FPlatform->ShowNativeWindow(id, true);
    CollectEvents(*FPlatform, 100);
    XWindowAttributes attributes{};
    ASSERT_TRUE(XGetWindowAttributes(FInspector, static_cast<Window>(id), &attributes));
    EXPECT_EQ(attributes.map_state, IsUnmapped);

    // Gaining an area of 100 x 50 maps it; a width of 10 - 10 = 0 unmaps it again.
    FPlatform->SetNativeBounds(id, {10, 10, 110, 60});
    EXPECT_TRUE(AwaitMapState(static_cast<Window>(id), true));
    FPlatform->SetNativeBounds(id, {10, 10, 10, 60});
    EXPECT_TRUE(AwaitMapState(static_cast<Window>(id), false));
    // Hidden while it has no area, it stays hidden when it gets one.
    FPlatform->ShowNativeWindow(id, false);
    FPlatform->SetNativeBounds(id, {10, 10, 110, 60});
    CollectEvents(*FPlatform, 100);
    ASSERT_TRUE(XGetWindowAttributes(FInspector, static_cast<Window>(id), &attributes));
    EXPECT_EQ(attributes.map_state, IsUnmapped);
}

TEST_F(X11WindowTest, OversizedWindowIsRefusedWithAnError)
{
    platform::WindowParams params;
    params.bounds = {0, 0, 40000, 40000};
    platform::Error error;
    // Creation returns id 0 and fills the optional Error argument with kErrorNotEnoughMemory.
    EXPECT_EQ(FPlatform->CreateNativeWindow(params, &error), 0u);
    EXPECT_EQ(error.code, platform::kErrorNotEnoughMemory);
}

}  // namespace
}  // namespace velmora_test
