// Input injected through the server (xdotool's XTEST requests) reaches the
// event queue with window coordinates, virtual keys and the shift state.
#include "tests/platform/x11/X11TestSupport.h"

namespace velmora_test {
namespace {

using platform::Event;
using platform::EventType;
using platform::MouseButton;

// The window's left and top are also where its client area starts, so screen point (left + 37, top
// + 61) is window point (37, 61) in the tests below.
constexpr platform::Rect kBounds{200, 150, 520, 390};

class X11InputTest : public X11Test {
protected:
    void SetUp() override
    {
        X11Test::SetUp();
        // If the base setup failed, for example with no X server, there is no platform to make a
        // window on.
        if (HasFatalFailure()) return;
        FWindow = ShowWindow(kBounds);
        ASSERT_NE(FWindow, 0u);
        // Shown windows take the keyboard without a window manager's help.
        ASSERT_TRUE(AwaitEvent(*FPlatform, [&](const Event& e) {
            return e.type == EventType::Activate && e.window == FWindow;
        }));
        // The pointer is put inside the window, and the events this causes are drained so that
        // each test starts with an empty queue.
        MovePointer(kBounds.left + 5, kBounds.top + 5);
        CollectEvents(*FPlatform, 50);
    }

    // Waits for the first event of this type on the test's window; if none comes, the failure is
    // recorded and a default Event is returned.
    Event Await(EventType type)
    {
        Event found;
        EXPECT_TRUE(AwaitEvent(*FPlatform, [&](const Event& e) { return e.type == type && e.window == FWindow; },
                               &found))
            << "no event of type " << static_cast<int>(type);
        return found;
    }

    platform::WindowId FWindow = 0;
};

TEST_F(X11InputTest, MotionAndButtonsCarryWindowAndScreenCoordinates)
{
    MovePointer(kBounds.left + 37, kBounds.top + 61);
    Event motion;
    // The wait matches x == 37 because motion events from setup may still be queued ahead of this
    // one.
    ASSERT_TRUE(AwaitEvent(*FPlatform, [](const Event& e) { return e.type == EventType::Motion && e.x == 37; },
                           &motion));
    EXPECT_EQ(motion.y, 61);
    EXPECT_EQ(motion.screenX, kBounds.left + 37);
    EXPECT_EQ(motion.screenY, kBounds.top + 61);

    struct Case {
        const char* xbutton;
        MouseButton button;
        uint32_t bit;
    };
    // Buttons 1 to 3 have a shift-state bit of their own. The extra buttons 8 and 9 map to X1 and
    // X2 and have no bit, so for them the shift checks pass trivially.
    for (const Case& c : {Case{"1", MouseButton::Left, SHIFT_STATE_LEFT}, Case{"2", MouseButton::Middle, SHIFT_STATE_MIDDLE},
                          Case{"3", MouseButton::Right, SHIFT_STATE_RIGHT}, Case{"8", MouseButton::X1, 0},
                          Case{"9", MouseButton::X2, 0}}) {
        SCOPED_TRACE(c.xbutton);
        ASSERT_EQ(RunXdotool({"click", c.xbutton}), 0);
        const Event down = Await(EventType::ButtonDown);
        const Event up = Await(EventType::ButtonUp);
        EXPECT_EQ(down.button, c.button);
        EXPECT_EQ(up.button, c.button);
        EXPECT_EQ(down.x, 37);
        EXPECT_EQ(down.y, 61);
        EXPECT_EQ(down.screenX, kBounds.left + 37);
        // The press reports its own button as held, and the release reports it as gone, so the
        // state describes the moment after the event.
        EXPECT_EQ(down.shift & c.bit, c.bit);
        EXPECT_FALSE(up.shift & c.bit);
    }
}

TEST_F(X11InputTest, WheelNotchesAreWheelEventsNotButtons)
{
    MovePointer(kBounds.left + 10, kBounds.top + 20);
    struct Case {
        const char* xbutton;
        int delta;
    };
    // Up and down, then the sideways notches: left and right.
    for (const Case& c : {Case{"4", 120}, Case{"5", -120}, Case{"6", -120}, Case{"7", 120}}) {
        SCOPED_TRACE(c.xbutton);
        std::vector<Event> seen;
        ASSERT_EQ(RunXdotool({"click", c.xbutton}), 0);
        Event turn;
        ASSERT_TRUE(AwaitEvent(*FPlatform, [](const Event& e) { return e.type == EventType::Wheel; }, &turn, 5000, &seen));
        EXPECT_EQ(turn.wheelDelta, c.delta);
        EXPECT_EQ(turn.x, 10);
        EXPECT_EQ(turn.y, 20);
        for (const Event& e : CollectEvents(*FPlatform, 30)) seen.push_back(e);
        for (const Event& e : seen) EXPECT_NE(e.type, EventType::ButtonDown) << "a wheel notch became a click";
    }
}

TEST_F(X11InputTest, KeysGiveVirtualKeysCharactersAndShiftState)
{
    struct Case {
        const char* keys;  // xdotool key names
        uint16_t key;
        uint32_t character;
        uint32_t shift;
    };
    // The virtual key of a letter is its capital. ctrl+c gives control character 3. Keys that type
    // nothing, such as F5 or the arrows, give character 0.
    const Case cases[] = {
        {"a", 'A', 'a', 0},
        {"shift+a", 'A', 'A', SHIFT_STATE_SHIFT},
        {"7", '7', '7', 0},
        {"ctrl+c", 'C', 3, SHIFT_STATE_CTRL},
        {"Return", VK_RETURN, '\r', 0},
        {"Escape", VK_ESCAPE, 27, 0},
        {"space", VK_SPACE, ' ', 0},
        {"F5", VK_F5, 0, 0},
        {"Left", VK_LEFT, 0, 0},
        {"Next", VK_NEXT, 0, 0},
        {"KP_Add", VK_ADD, '+', 0},
        {"XF86AudioRaiseVolume", VK_VOLUME_UP, 0, 0},
        {"XF86AudioMute", VK_VOLUME_MUTE, 0, 0},
        // Keys with no virtual key of their own still arrive, as every key does.
        {"XF86MonBrightnessUp", VK_UNASSIGNED, 0, 0},
        {"XF86Display", VK_UNASSIGNED, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        ASSERT_EQ(RunXdotool({"key", c.keys}), 0);
        Event down;
        // Matching on the key as well as the type skips the modifier's own press in combinations
        // like shift+a.
        ASSERT_TRUE(AwaitEvent(*FPlatform, [&](const Event& e) { return e.type == EventType::KeyDown && e.key == c.key; },
                               &down));
        Event up;
        ASSERT_TRUE(AwaitEvent(*FPlatform, [&](const Event& e) { return e.type == EventType::KeyUp && e.key == c.key; },
                               &up));
        EXPECT_EQ(down.character, c.character);
        // Only Shift, Ctrl and Alt are compared, so lock or button bits in the state cannot break
        // the check.
        EXPECT_EQ(down.shift & (SHIFT_STATE_SHIFT | SHIFT_STATE_CTRL | SHIFT_STATE_ALT), c.shift);
        EXPECT_FALSE(down.repeat);
        // The modifier's own release comes after; take it out of the way.
        CollectEvents(*FPlatform, 30);
    }
}

TEST_F(X11InputTest, PressingShiftReportsShiftHeldAndReleasingItReportsItGone)
{
    ASSERT_EQ(RunXdotool({"keydown", "shift"}), 0);
    const Event down = Await(EventType::KeyDown);
    ASSERT_EQ(RunXdotool({"keyup", "shift"}), 0);
    const Event up = Await(EventType::KeyUp);
    EXPECT_EQ(down.key, VK_SHIFT);
    EXPECT_TRUE(down.shift & SHIFT_STATE_SHIFT);
    EXPECT_FALSE(up.shift & SHIFT_STATE_SHIFT);
}

TEST_F(X11InputTest, AHeldKeyRepeatsAsPressesMarkedRepeatAndIsReleasedOnce)
{
    ASSERT_EQ(RunXdotool({"keydown", "b"}), 0);
    // The key is held long enough for the server to start repeating it before it is released.
    FPlatform->Sleep(900);  // past the server's auto-repeat delay
    ASSERT_EQ(RunXdotool({"keyup", "b"}), 0);
    std::vector<Event> seen;
    // Everything up to the one KeyUp for 'B' is kept in seen, so the repeated presses can be
    // counted afterwards.
    ASSERT_TRUE(AwaitEvent(*FPlatform, [](const Event& e) { return e.type == EventType::KeyUp && e.key == 'B'; },
                           nullptr, 5000, &seen));
    int presses = 0, repeats = 0, releases = 0;
    for (const Event& e : seen) {
        if (e.key != 'B') continue;
        if (e.type == EventType::KeyDown) {
            // The first press is not marked as a repeat, and every press after it is.
            EXPECT_EQ(e.repeat, presses > 0) << "press " << presses;
            ++presses;
            repeats += e.repeat;
        }
        releases += e.type == EventType::KeyUp;
    }
    EXPECT_GT(repeats, 0);
    // Exactly one release comes, even though the key repeated, so no release is reported between
    // the repeated presses.
    EXPECT_EQ(releases, 1);
}

TEST_F(X11InputTest, PointerCrossingGivesEnterAndLeave)
{
    // The pointer moves past the window's right edge, which must produce Leave before the pointer
    // is brought back in.
    MovePointer(kBounds.right + 40, kBounds.top + 10);
    Await(EventType::Leave);
    MovePointer(kBounds.left + 12, kBounds.top + 14);
    const Event enter = Await(EventType::Enter);
    EXPECT_EQ(enter.x, 12);
    EXPECT_EQ(enter.y, 14);
}

TEST_F(X11InputTest, LosingTheFocusDeactivatesAndActivatingGetsItBack)
{
    // Another program's window takes the keyboard.
    const Window other = XCreateSimpleWindow(FInspector, DefaultRootWindow(FInspector), 0, 0, 50, 50, 0, 0, 0);
    XMapRaised(FInspector, other);
    XSync(FInspector, False);
    // Waits up to 100 × 10 ms for the other window to become viewable, since in Xlib only a
    // viewable window can take the input focus.
    for (int i = 0; i < 100; ++i) {
        XWindowAttributes attributes;
        XGetWindowAttributes(FInspector, other, &attributes);
        if (attributes.map_state == IsViewable) break;
        FPlatform->Sleep(10);
    }
    XSetInputFocus(FInspector, other, RevertToParent, CurrentTime);
    XSync(FInspector, False);
    Await(EventType::Deactivate);

    // After the focus went elsewhere, activating the test window must bring Activate back.
    FPlatform->ActivateNativeWindow(FWindow);
    Await(EventType::Activate);
    // The other window is destroyed so it does not stay on the shared server after the test.
    XDestroyWindow(FInspector, other);
    XSync(FInspector, False);
}

TEST_F(X11InputTest, WindowManagersCloseRequestArrivesAsCloseRequest)
{
    XEvent message{};
    // The event is built the way a window manager sends a close request: a 32-bit WM_PROTOCOLS
    // client message with WM_DELETE_WINDOW as its first value.
    message.xclient.type = ClientMessage;
    message.xclient.window = static_cast<Window>(FWindow);
    message.xclient.message_type = XInternAtom(FInspector, "WM_PROTOCOLS", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = static_cast<long>(XInternAtom(FInspector, "WM_DELETE_WINDOW", False));
    // In Xlib, an empty event mask delivers the event to the client that created the window, which
    // is the platform under test.
    XSendEvent(FInspector, static_cast<Window>(FWindow), False, NoEventMask, &message);
    XSync(FInspector, False);
    Await(EventType::CloseRequest);
}

}  // namespace
}  // namespace velmora_test
