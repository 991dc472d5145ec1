// The platform's events as window messages, one translation per kind of
// event: keys to the focus, mouse to the window under the pointer or holding
// the capture, activation and exposure handled as they arrive.
#include "classlib/windowing/MessageQueue.h"
#include "classlib/windowing/private/InputQueue.h"
#include "classlib/windowing/private/PaintCycle.h"
#include "classlib/windowing/private/Presentation.h"
#include "classlib/windowing/private/WindowFrame.h"
#include "classlib/windowing/private/WindowObject.h"
#include "classlib/windowing/SystemMetrics.h"
#include "classlib/windowing/WindowGeometry.h"
#include "classlib/windowing/WindowTimers.h"
#include "classlib/windowing/WindowTree.h"

#include <cstdlib>
#include <vector>

namespace {
// Longest gap, in milliseconds, between two presses that can still form a double click.
constexpr int64_t kDoubleClickMs = 500;

using platform::EventType;

// Translates the platform's shift-state bits into mouse-message key flags. Alt and the side
// buttons get no flag.
WPARAM MouseKeys(uint32_t shift)
{
    WPARAM keys = 0;
    if (shift & SHIFT_STATE_LEFT) keys |= MK_LBUTTON;
    if (shift & SHIFT_STATE_RIGHT) keys |= MK_RBUTTON;
    if (shift & SHIFT_STATE_MIDDLE) keys |= MK_MBUTTON;
    if (shift & SHIFT_STATE_SHIFT) keys |= MK_SHIFT;
    if (shift & SHIFT_STATE_CTRL) keys |= MK_CONTROL;
    return keys;
}

// X1 and X2 share one message, and TranslateMouse tells them apart in wParam. The return after the
// switch covers values outside the listed buttons.
UINT ButtonMessage(platform::MouseButton button, bool down)
{
    switch (button) {
    case platform::MouseButton::Left: return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case platform::MouseButton::Right: return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case platform::MouseButton::Middle: return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    case platform::MouseButton::X1:
    case platform::MouseButton::X2: return down ? WM_XBUTTONDOWN : WM_XBUTTONUP;
    }
    return WM_LBUTTONDOWN;
}

// Keys go to the focus when it lies in the event's window, else to that window.
TWindowObject* KeyTarget(TWindowObject* root)
{
    TWindowObject* focus = FindWindowObject(InputState().Focus);
    TWindowObject* target = focus && InSubtree(focus, root) ? focus : root;
    // If the target or any ancestor is disabled, the result is null and the caller queues nothing.
    for (TWindowObject* c = target; c; c = c->Parent)
        if (!c->Enabled()) return nullptr;
    return target;
}

// Input events update the pointer and the keys held before they are translated.
void RecordInputState(const platform::Event& e, TWindowObject* root)
{
    // Stored before translation, so TranslateEvent can stamp msg.pt with the current pointer.
    TInputState& state = InputState();
    switch (e.type) {
    case EventType::ButtonDown:
    case EventType::ButtonUp:
    case EventType::Motion:
    case EventType::Wheel:
    case EventType::Enter:
        state.Pointer = {e.screenX, e.screenY};
        state.PointerRoot = root->Handle;
        state.Shift = e.shift;
        break;
    case EventType::KeyDown:
    case EventType::KeyUp: state.Shift = e.shift; break;
    default: break;
    }
}

// Our windows inside a foreign window that went away went with it.
void ForeignWindowDestroyed(const platform::Event& e)
{
    // Iterates over a copy of the root list, since destroying windows inside the loop may change
    // the table.
    for (TWindowObject* r : std::vector<TWindowObject*>(WindowTable().Roots)) {
        if (r->ForeignParent != e.foreign) continue;
        r->Native = 0;  // the platform took it down with its parent
        r->NativeShown = false;
        DestroyWindow(r->Handle);
    }
}

bool TranslateKey(const platform::Event& e, TWindowObject* root, TMsg& msg)
{
    TWindowObject* target = KeyTarget(root);
    if (!target) return false;
    // The Alt key itself is not a system key. Pressing Alt alone therefore arrives as WM_KEYDOWN
    // with VK_MENU, which is what closes a pop-up menu.
    const bool alt = (e.shift & SHIFT_STATE_ALT) != 0 && e.key != VK_MENU;
    const bool down = e.type == EventType::KeyDown;
    msg.hwnd = target->Handle;
    msg.message = down ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
    msg.wParam = e.key;
    // The low word is a repeat count of 1. A release also sets the previous-state and transition
    // bits; a held-down repeat sets only the previous-state bit.
    LPARAM data = 1;
    if (alt) data |= KF_ALTDOWN_BIT;
    if (!down) data |= KF_REPEAT_BIT | KF_UP_BIT;
    if (down && e.repeat) data |= KF_REPEAT_BIT;
    msg.lParam = data;
    // Only presses carry a character.
    msg.character = down ? e.character : 0;
    return true;
}

// A press of the same button on the same window, soon and near enough after
// the last one, is a double click (once: a third press starts afresh).
UINT WithDoubleClick(TWindowObject* target, UINT message, TPoint screen, int64_t now)
{
    // Example for a window with CS_DBLCLKS: a left press at 1000 ms and a second one near it at
    // 1300 ms give WM_LBUTTONDBLCLK (0x201+0x203-0x201). A third press at 1500 ms is plain, since
    // the last one was already a double. A different window or button, or a class without
    // CS_DBLCLKS, keeps the press plain. The click state is updated on every press.
    TInputState& state = InputState();
    const bool same = state.LastClickWindow == target->Handle && state.LastClickButton == message &&
                      now - state.LastClickTime <= kDoubleClickMs &&
                      std::abs(screen.X - state.LastClickPoint.X) <= GetSystemMetrics(SM_CXDOUBLECLK) &&
                      std::abs(screen.Y - state.LastClickPoint.Y) <= GetSystemMetrics(SM_CYDOUBLECLK);
    const bool isDouble = same && !state.LastWasDouble && (target->ClassStyle & CS_DBLCLKS);
    state.LastClickWindow = target->Handle;
    state.LastClickButton = message;
    state.LastClickTime = now;
    state.LastClickPoint = screen;
    state.LastWasDouble = isDouble;
    return isDouble ? message + WM_LBUTTONDBLCLK - WM_LBUTTONDOWN : message;
}

bool TranslateMouse(const platform::Event& e, TWindowObject* root, int64_t now, TMsg& msg)
{
    TInputState& state = InputState();
    const bool down = e.type == EventType::ButtonDown;
    UINT message = e.type == EventType::Motion ? WM_MOUSEMOVE : ButtonMessage(e.button, down);
    const TPoint screen{e.screenX, e.screenY};
    // A capture window receives every mouse event, always as client input, so its coordinates may
    // lie outside it.
    TWindowObject* target = FindWindowObject(state.Capture);
    int hit = HTCLIENT;
    if (!target) {
        target = HitWindow(root, {e.x, e.y});
        for (TWindowObject* c = target; c; c = c->Parent)
            if (!c->Enabled()) return false;  // disabled windows (and modal owners) take no clicks
        const HWND h = target->Handle;
        // WM_NCHITTEST and WM_SETCURSOR run handlers at once, and these may destroy the window.
        // Its handle is therefore looked up again after each.
        hit = static_cast<int>(SendMessage(h, WM_NCHITTEST, 0, PointToLParam(screen)));
        if (!FindWindowObject(h)) return false;
        if (e.type != EventType::ButtonUp) {
            SendMessage(h, WM_SETCURSOR, h, MAKELPARAM(hit, message));
            if ((target = FindWindowObject(h)) == nullptr) return false;
        }
    }
    // Applied after the hit test, so non-client presses can also become double clicks.
    if (down) message = WithDoubleClick(target, message, screen, now);
    msg.hwnd = target->Handle;
    if (hit == HTCLIENT) {
        TPoint client = screen;
        ScreenToClient(target->Handle, client);
        msg.message = message;
        msg.wParam = MouseKeys(e.shift);
        if (e.button == platform::MouseButton::X1 || e.button == platform::MouseButton::X2)
            msg.wParam |= MAKEWPARAM(0, e.button == platform::MouseButton::X1 ? XBUTTON1 : XBUTTON2);
        msg.lParam = PointToLParam(client);
        // Remembered only for client input; TranslateLeave later reports leaving this window.
        state.LastMouseWindow = target->Handle;
    } else {
        // Non-client messages sit at the same offsets from WM_NCMOUSEMOVE: WM_LBUTTONDOWN 0x201
        // becomes 0x201-0x200+0xA0 = 0xA1, WM_NCLBUTTONDOWN. They carry the hit code and screen
        // coordinates instead of key flags and client ones.
        msg.message = message - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
        msg.wParam = static_cast<WPARAM>(hit);
        msg.lParam = PointToLParam(screen);
    }
    return true;
}

bool TranslateWheel(const platform::Event& e, TWindowObject* root, TMsg& msg)
{
    // The wheel follows the keyboard target, not the window under the pointer. The delta goes in
    // the high word, and the position stays in screen coordinates.
    TWindowObject* target = KeyTarget(root);
    if (!target) return false;
    msg.hwnd = target->Handle;
    msg.message = WM_MOUSEWHEEL;
    msg.wParam = MAKEWPARAM(static_cast<int>(MouseKeys(e.shift)), e.wheelDelta);
    msg.lParam = PointToLParam({e.screenX, e.screenY});
    return true;
}

bool TranslateLeave(TMsg& msg)
{
    TInputState& state = InputState();
    // Gives one WM_MOUSELEAVE per window entered; clearing the field makes a second Leave produce
    // nothing.
    if (!state.LastMouseWindow || !FindWindowObject(state.LastMouseWindow)) return false;
    msg.hwnd = state.LastMouseWindow;
    msg.message = WM_MOUSELEAVE;
    state.LastMouseWindow = 0;
    return true;
}

// The focus leaves a window of another tree (or, deactivated, of this one).
void TakeFocusAway(TWindowObject* root, bool fromInside)
{
    // fromInside selects which focus is dropped: one inside root (on deactivation) or one in
    // another tree (on activation). The focus is cleared before WM_KILLFOCUS, so the handler
    // already sees no focus.
    TInputState& state = InputState();
    TWindowObject* focus = FindWindowObject(state.Focus);
    if (!focus || InSubtree(focus, root) != fromInside) return;
    const HWND old = state.Focus;
    state.Focus = 0;
    SendMessage(old, WM_KILLFOCUS, 0);
}

// Sent at once, as the activation happens: the focus leaves the other window first.
void Activated(TWindowObject* root)
{
    const HWND h = root->Handle;
    TakeFocusAway(root, false);
    InputState().Active = h;
    SendMessage(h, WM_ACTIVATE, WA_ACTIVE);
}

void Deactivated(TWindowObject* root)
{
    const HWND h = root->Handle;
    TInputState& state = InputState();
    // Active is cleared only if it still names this window.
    if (state.Active == h) state.Active = 0;
    SendMessage(h, WM_ACTIVATE, WA_INACTIVE);
    // The handler may destroy the window, so it is looked up again before the focus is taken.
    if ((root = FindWindowObject(h)) != nullptr) TakeFocusAway(root, true);
}

bool TranslateSystemCommand(TWindowObject* root, uint32_t command, TMsg& msg)
{
    msg.hwnd = root->Handle;
    msg.message = WM_SYSCOMMAND;
    msg.wParam = command;
    return true;
}

// The platform lost what it showed of the window: the buffer is sent again as it is.
void Exposed(TWindowObject* root, const platform::Rect& rect)
{
    const TPixelSurface& surface = SurfaceOf(root);
    // Without a shown native window and a surface there is nothing to copy. The area is clipped to
    // the buffer's bounds.
    if (!root->Native || !root->NativeShown || !surface) return;
    const TRect area = IntersectRect({rect.left, rect.top, rect.right, rect.bottom}, surface.BoundsRect());
    if (!IsRectEmpty(area)) PresentArea(root, area);
}

// The platform moved or resized the window (the user, a window manager).
void MovedByPlatform(TWindowObject* root, const platform::Rect& rect)
{
    const HWND h = root->Handle;
    const TRect next{rect.left, rect.top, rect.right, rect.bottom};
    const bool moved = next.TopLeft() != root->Bounds.TopLeft();
    const bool sized = next.Width() != root->Width() || next.Height() != root->Height();
    if (!moved && !sized) return;
    // Bounds are updated before any message is sent, so handlers read the new geometry.
    root->Bounds = next;
    if (sized) {
        RecalcClient(root);
        if ((root = FindWindowObject(h)) == nullptr) return;
        ResizeBuffers(root);
        InvalidateTree(root, true);
    }
    // The position record reports only what changed: a pure move adds SWP_NOSIZE, a pure resize
    // adds SWP_NOMOVE.
    WINDOWPOS pos{h, 0, next.Left, next.Top, next.Width(), next.Height(), SWP_NOZORDER | SWP_NOACTIVATE};
    if (!moved) pos.flags |= SWP_NOMOVE;
    if (!sized) pos.flags |= SWP_NOSIZE;
    SendMessage(h, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
}
}  // namespace

// Returns true only when msg holds a message to queue. Activation, exposure and moves are handled
// here at once and return false, as do events for unknown or dying windows.
bool TranslateEvent(const platform::Event& e, TMsg& msg)
{
    const int64_t now = MonotonicMilliseconds();
    msg = TMsg{};
    // Milliseconds truncated to 32 bits, so the stamp wraps.
    msg.time = static_cast<DWORD>(now);
    // Handled before the root lookup, since the destroyed window is not one of ours.
    if (e.type == EventType::ForeignDestroyed) {
        ForeignWindowDestroyed(e);
        return false;
    }
    TWindowObject* root = RootOfNative(e.window);
    if (!root || root->Destroying) return false;
    RecordInputState(e, root);
    msg.pt = InputState().Pointer;
    switch (e.type) {
    case EventType::KeyDown:
    case EventType::KeyUp: return TranslateKey(e, root, msg);
    case EventType::ButtonDown:
    case EventType::ButtonUp:
    case EventType::Motion: return TranslateMouse(e, root, now, msg);
    case EventType::Wheel: return TranslateWheel(e, root, msg);
    case EventType::Leave: return TranslateLeave(msg);
    case EventType::Activate: Activated(root); return false;
    case EventType::Deactivate: Deactivated(root); return false;
    case EventType::CloseRequest: return TranslateSystemCommand(root, SC_CLOSE, msg);
    case EventType::SystemCommand: return TranslateSystemCommand(root, e.command, msg);
    case EventType::Expose: Exposed(root, e.rect); return false;
    case EventType::Moved: MovedByPlatform(root, e.rect); return false;
    case EventType::Enter:
    case EventType::ForeignDestroyed: return false;
    }
    return false;
}
