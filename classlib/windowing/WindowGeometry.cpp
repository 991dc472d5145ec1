// Where windows are and whether they show: positions, sizes, stacking,
// visibility, enabling and parents. A plain move of a child window carries
// its pixels instead of repainting it.
#include "classlib/windowing/WindowGeometry.h"

#include "classlib/system/Exceptions.h"
#include "classlib/system/OSError.h"
#include "classlib/windowing/MessageQueue.h"
#include "classlib/windowing/private/InputQueue.h"
#include "classlib/windowing/private/NativeWindow.h"
#include "classlib/windowing/private/PaintCycle.h"
#include "classlib/windowing/private/PointerShape.h"
#include "classlib/windowing/private/Presentation.h"
#include "classlib/windowing/private/WindowFrame.h"
#include "classlib/windowing/private/WindowMove.h"
#include "classlib/windowing/private/WindowObject.h"
#include "classlib/windowing/SystemMetrics.h"
#include "classlib/windowing/WindowInput.h"
#include "classlib/windowing/WindowPaint.h"
#include "classlib/windowing/WindowTree.h"

#include <algorithm>

// Places windows and tracks their state over the window object tree. SetWindowPos is the central
// path, used by MoveWindow and by maximising and restoring in ShowWindow; it sends
// WM_WINDOWPOSCHANGING before applying a clamped rectangle and WM_WINDOWPOSCHANGED after. Handlers
// can destroy windows, so each sent message is followed by a fresh FindWindowObject lookup.
// Carried pixels are flushed before showing, reparenting or any change that does not carry, and
// stacking order lives in each sibling list or the root list, bottom first.
bool GetWindowRect(HWND wnd, TRect& rect)
{
    if (TWindowObject* w = FindWindowObject(wnd)) {
        const TPoint o = WindowScreenOrigin(w);
        rect = {o.X, o.Y, o.X + w->Width(), o.Y + w->Height()};
        return true;
    }
    platform::Rect r;
    // A handle not in our table may still name another program's window known to the platform; 0
    // is never looked up there.
    if (wnd && Platform().GetForeignWindowRect(wnd, r)) {
        rect = {r.left, r.top, r.right, r.bottom};
        return true;
    }
    SetLastError(platform::kErrorInvalidWindowHandle);
    return false;
}

bool GetClientRect(HWND wnd, TRect& rect)
{
    if (TWindowObject* w = FindWindowObject(wnd)) {
        // Only the client size is given, so the origin is always 0,0.
        rect = {0, 0, w->Client.Width(), w->Client.Height()};
        return true;
    }
    platform::Rect r;
    if (wnd && Platform().GetForeignWindowRect(wnd, r)) {
        // For a foreign window the whole window rectangle counts as client.
        rect = {0, 0, r.width(), r.height()};
        return true;
    }
    SetLastError(platform::kErrorInvalidWindowHandle);
    return false;
}

bool ClientToScreen(HWND wnd, TPoint& point)
{
    TWindowObject* w = FindWindowObject(wnd);
    // Only our own windows convert; other handles return false without setting an error.
    if (!w) return false;
    const TPoint o = WindowScreenOrigin(w);
    // Window origin on screen plus the client's offset; e.g. origin (100,50), client at (4,23),
    // point (10,10) gives (114,83).
    point = {point.X + o.X + w->Client.Left, point.Y + o.Y + w->Client.Top};
    return true;
}

bool ScreenToClient(HWND wnd, TPoint& point)
{
    TWindowObject* w = FindWindowObject(wnd);
    if (!w) return false;
    const TPoint o = WindowScreenOrigin(w);
    point = {point.X - o.X - w->Client.Left, point.Y - o.Y - w->Client.Top};
    return true;
}

bool MoveWindow(HWND wnd, int x, int y, int width, int height, bool repaint)
{
    // repaint false becomes SWP_NOREDRAW; stacking and activation are left untouched.
    return SetWindowPos(wnd, 0, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

namespace {
void Restack(TWindowObject* w, HWND insertAfter)
{
    // Children stack within their parent, top-level windows within the table's root list.
    std::vector<TWindowObject*>& list = w->Parent ? w->Parent->Children : WindowTable().Roots;
    auto it = std::find(list.begin(), list.end(), w);
    // A window missing from its list stays where it is.
    if (it == list.end()) return;
    list.erase(it);
    if (insertAfter == HWND_BOTTOM) {
        list.insert(list.begin(), w);
        return;
    }
    // TOPMOST and NOTOPMOST only move the window to the top of its list; the flag itself is set by
    // SetWindowPos.
    if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
        list.push_back(w);
        return;
    }
    // Below insertAfter (the list runs bottom to top).
    TWindowObject* after = FindWindowObject(insertAfter);
    auto pos = std::find(list.begin(), list.end(), after);
    // An unknown insertAfter, or one outside this list, puts the window on top.
    list.insert(pos == list.end() ? list.end() : pos, w);
}
}  // namespace

bool SetWindowPos(HWND wnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    TWindowObject* w = FindWindowObject(wnd);
    // Utility windows are never positioned.
    if (!w || w->Utility) return false;
    WINDOWPOS pos{wnd, insertAfter, x, y, cx, cy, flags};
    // Kept values are filled in, so the WM_WINDOWPOSCHANGING handler sees the full rectangle and
    // may change it.
    if (flags & SWP_NOMOVE) {
        pos.x = w->Bounds.Left;
        pos.y = w->Bounds.Top;
    }
    if (flags & SWP_NOSIZE) {
        pos.cx = w->Width();
        pos.cy = w->Height();
    }
    SendMessage(wnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    if ((w = FindWindowObject(wnd)) == nullptr) return false;
    const TRect old = w->Bounds;
    const TRect oldClient = w->Client;
    // Taken from pos, so the handler's changes apply.
    const TRect next = ClampWindowRect(pos.x, pos.y, pos.cx, pos.cy);
    const bool moved = next.TopLeft() != old.TopLeft();
    const bool sized = next.Width() != old.Width() || next.Height() != old.Height();
    const bool frame = (pos.flags & SWP_FRAMECHANGED) != 0;
    const bool redraw = !(pos.flags & SWP_NOREDRAW);
    // A plain move of a shown child keeps its pixels instead of repainting it.
    const bool carry = moved && !sized && !frame && redraw && !(pos.flags & SWP_NOCOPYBITS) && w->Parent;
    bool carrying = false;
    // BeginCarry may refuse; the move then falls back to invalidating the tree.
    if (carry)
        carrying = BeginCarry(w);
    else
        FlushCarry();
    if (moved || sized || frame) {
        // The parent repaints the area the window leaves; old is in parent coordinates, like
        // Bounds.
        if (w->Parent && w->Visible() && redraw) InvalidateRect(w->Parent->Handle, &old, true);
        w->Bounds = next;
        if (sized || frame) {
            // A pure move keeps the window-relative client, so it is recomputed only on a size or
            // frame change.
            RecalcClient(w);
            if ((w = FindWindowObject(wnd)) == nullptr) return false;
        }
        if (w->IsRoot()) {
            // Only roots own buffers and a native window.
            if (sized) ResizeBuffers(w);
            if (moved || sized) SyncNativeBounds(w);
            if (frame && w->Native) Platform().SetNativeDecorations(w->Native, NativelyDecorated(w));
            if (frame && w->Native) Platform().SetNativeCaption(w->Native, w->Text);
        }
        // The carried offset; e.g. from (10,10) to (30,5) it is (20,-5).
        if (carrying) AddCarry(w, next.Left - old.Left, next.Top - old.Top);
        if (redraw && !carrying) InvalidateTree(w, true);
    }
    // Stacking is applied even when the rectangle did not change.
    if (!(pos.flags & SWP_NOZORDER)) {
        if (insertAfter == HWND_TOPMOST) w->ExStyle |= WS_EX_TOPMOST;
        if (insertAfter == HWND_NOTOPMOST) w->ExStyle &= ~WS_EX_TOPMOST;
        Restack(w, insertAfter);
        // A restacked shown child is repainted over whatever now lies below it.
        if (w->Parent && w->Visible()) InvalidateTree(w, true);
    }
    // Showing and hiding run after the new rectangle is in place.
    if (pos.flags & SWP_SHOWWINDOW) ShowWindow(wnd, (pos.flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    if (pos.flags & SWP_HIDEWINDOW) ShowWindow(wnd, SW_HIDE);
    // Destroyed while showing or hiding: the call still counts as done.
    if ((w = FindWindowObject(wnd)) == nullptr) return true;
    WINDOWPOS changed{wnd, insertAfter, w->Bounds.Left, w->Bounds.Top, w->Width(), w->Height(), pos.flags};
    // A frame change can resize the client while the window keeps its size; that still clears
    // SWP_NOSIZE.
    const bool clientSized = w->Client.Width() != oldClient.Width() || w->Client.Height() != oldClient.Height();
    // The flags report what happened, not what was asked; e.g. a move to the current position
    // reports SWP_NOMOVE.
    changed.flags &= ~(SWP_NOMOVE | SWP_NOSIZE);
    if (!moved) changed.flags |= SWP_NOMOVE;
    if (!sized && !clientSized) changed.flags |= SWP_NOSIZE;
    SendMessage(wnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&changed));
    return true;
}

bool ShowWindow(HWND wnd, int command)
{
    FlushCarry();
    TInputState& input = InputState();
    TWindowObject* w = FindWindowObject(wnd);
    if (!w || w->Utility) return false;
    const bool wasVisible = w->Visible();
    // Every command but SW_HIDE shows, SW_MINIMIZE included.
    const bool show = command != SW_HIDE;
    if (show != wasVisible) {
        // WM_SHOWWINDOW is sent only when visibility really changes.
        SendMessage(wnd, WM_SHOWWINDOW, show ? 1 : 0);
        if ((w = FindWindowObject(wnd)) == nullptr) return wasVisible;
    }
    if (command == SW_MINIMIZE || command == SW_SHOWMINIMIZED) {
        w->Style |= WS_MINIMIZE;
    } else if (command == SW_SHOWMAXIMIZED) {
        // Only top-level windows are maximised, and only once; a repeated SW_SHOWMAXIMIZED keeps
        // the NormalBounds saved the first time.
        if (!(w->Style & WS_MAXIMIZE) && w->IsRoot()) {
            w->Style |= WS_MAXIMIZE;
            // Saved before SetWindowPos overwrites Bounds, so a restore can return to it.
            w->NormalBounds = w->Bounds;
            const TRect work = GetMonitorWorkAreaRect(wnd);
            SetWindowPos(wnd, 0, work.Left, work.Top, work.Width(), work.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
            if ((w = FindWindowObject(wnd)) == nullptr) return wasVisible;
        }
    } else if (command == SW_RESTORE || command == SW_SHOWNORMAL) {
        const bool wasMinimized = (w->Style & WS_MINIMIZE) != 0;
        const bool wasMaximized = (w->Style & WS_MAXIMIZE) != 0;
        // A minimised window that was maximised comes back maximised.
        w->Style &= ~WS_MINIMIZE;
        // E.g. maximise, minimise, then SW_RESTORE: both bits were set, so only WS_MINIMIZE
        // clears; SW_SHOWNORMAL clears both.
        if (!(wasMinimized && wasMaximized && command == SW_RESTORE)) w->Style &= ~WS_MAXIMIZE;
        // Bounds return only when maximised state is left; an empty NormalBounds means none was
        // saved.
        if (wasMaximized && !(w->Style & WS_MAXIMIZE) && w->IsRoot() && !IsRectEmpty(w->NormalBounds)) {
            const TRect normal = w->NormalBounds;
            // Cleared so a later restore cannot reuse it.
            w->NormalBounds = {};
            SetWindowPos(wnd, 0, normal.Left, normal.Top, normal.Width(), normal.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
            if ((w = FindWindowObject(wnd)) == nullptr) return wasVisible;
        }
    }
    if (show)
        w->Style |= WS_VISIBLE;
    else
        w->Style &= ~WS_VISIBLE;
    if (w->IsRoot() && w->Native) {
        // A minimised root stays hidden natively while WS_VISIBLE stays set.
        const bool nativeVisible = show && !(w->Style & WS_MINIMIZE);
        // The platform is told only on a change, tracked in NativeShown.
        if (nativeVisible != w->NativeShown) {
            w->NativeShown = nativeVisible;
            // Minimised: to the desktop's task bar, from where the platform restores it.
            if (!nativeVisible && show && !w->ForeignParent)
                Platform().IconifyNativeWindow(w->Native);
            else
                Platform().ShowNativeWindow(w->Native, nativeVisible);
            if (nativeVisible) {
                // A freshly shown root is presented over black and its whole tree repaints.
                PresentOverBlack(w);
                InvalidateTree(w, true);
                RefreshPointerShape();
                if ((w = FindWindowObject(wnd)) == nullptr) return wasVisible;
            }
        }
        // Activation skips the no-activate commands, windows inside a foreign parent and popup
        // tool windows.
        const bool activate = nativeVisible && command != SW_SHOWNA && command != SW_SHOWNOACTIVATE &&
                              !w->ForeignParent && !((w->Style & WS_POPUP) && (w->ExStyle & WS_EX_TOOLWINDOW));
        if (activate && input.Active != wnd) Platform().ActivateNativeWindow(w->Native);
    } else if (w->Parent && show != wasVisible) {
        if (show) {
            InvalidateTree(w, true);
        } else {
            const TRect area = w->Bounds;
            InvalidateRect(w->Parent->Handle, &area, true);
            // Only focus on this very window is dropped; a focused descendant keeps it.
            if (input.Focus && (input.Focus == wnd)) input.Focus = 0;
        }
    }
    // Returns the previous visibility, not success.
    return wasVisible;
}

bool IsWindowVisible(HWND wnd)
{
    TWindowObject* w = FindWindowObject(wnd);
    if (!w) return false;
    // Visible only if it and every ancestor carry WS_VISIBLE; a minimised window still counts.
    for (TWindowObject* c = w; c; c = c->Parent)
        if (!c->Visible()) return false;
    return true;
}

bool IsWindowEnabled(HWND wnd)
{
    TWindowObject* w = FindWindowObject(wnd);
    return w && w->Enabled();
}

bool EnableWindow(HWND wnd, bool enable)
{
    TWindowObject* w = FindWindowObject(wnd);
    if (!w) return false;
    const bool wasDisabled = !w->Enabled();
    // No change sends nothing; the return is always the previous disabled state.
    if (wasDisabled == !enable) return wasDisabled;
    if (enable)
        w->Style &= ~WS_DISABLED;
    else
        w->Style |= WS_DISABLED;
    if (!enable) {
        const TInputState& input = InputState();
        // Focus anywhere inside the disabled subtree is removed.
        for (TWindowObject* f = FindWindowObject(input.Focus); f; f = f->Parent)
            if (f == w) {
                SetFocus(0);
                break;
            }
        if (input.Capture == wnd) ReleaseCapture();
    }
    // Sent after the style has changed, so the handler sees the new state.
    SendMessage(wnd, WM_ENABLE, enable ? 1 : 0);
    return wasDisabled;
}

bool IsIconic(HWND wnd)
{
    TWindowObject* w = FindWindowObject(wnd);
    return w && (w->Style & WS_MINIMIZE);
}

bool IsZoomed(HWND wnd)
{
    TWindowObject* w = FindWindowObject(wnd);
    return w && (w->Style & WS_MAXIMIZE);
}

HWND SetParent(HWND wnd, HWND newParent)
{
    FlushCarry();
    TWindowTable& table = WindowTable();
    TWindowObject* w = FindWindowObject(wnd);
    if (!w || w->Utility) {
        SetLastError(platform::kErrorInvalidWindowHandle);
        return 0;
    }
    TWindowObject* parent = FindWindowObject(newParent);
    // A new parent may be a foreign window; 0 makes the window top-level.
    if (newParent && !parent && !Platform().ForeignWindowExists(newParent)) {
        SetLastError(platform::kErrorInvalidWindowHandle);
        return 0;
    }
    // Refused without setting an error.
    for (TWindowObject* p = parent; p; p = p->Parent)
        if (p == w) return 0;  // into its own subtree
    // Taken before the links change, so it reports the previous parent.
    const HWND old = GetParent(wnd);
    if (w->Parent) {
        // Leaving a parent makes that parent repaint the old area; leaving the roots destroys the
        // native window and buffers.
        InvalidateRect(w->Parent->Handle, &w->Bounds, true);
        std::erase(w->Parent->Children, w);
        w->Parent = nullptr;
    } else {
        std::erase(table.Roots, w);
        DestroyNativeFor(w);
        DropBuffers(w);
    }
    // Reset in both cases; only the top-level branch records a foreign parent.
    w->ForeignParent = 0;
    if (parent) {
        w->Parent = parent;
        parent->Children.push_back(w);
        // A child gains WS_CHILD and loses WS_POPUP; the top-level branch leaves these bits alone.
        w->Style |= WS_CHILD;
        w->Style &= ~WS_POPUP;
    } else {
        w->ForeignParent = newParent;
        table.Roots.push_back(w);
        try {
            CreateNativeFor(w);
        } catch (const Exception&) {
            // If no native window can be made, the window stays in the root list and 0 is
            // returned.
            return 0;
        }
        // Cleared first so ShowWindow sees a change and shows the new native window without
        // activating it.
        if (w->Visible()) {
            w->Style &= ~WS_VISIBLE;
            ShowWindow(wnd, SW_SHOWNA);
        }
    }
    // The client is recomputed for the window's new place in the tree.
    RecalcClient(w);
    if ((w = FindWindowObject(wnd)) != nullptr) InvalidateTree(w, true);
    return old;
}

TRect CalcClientRect(uint32_t style, uint32_t exStyle, bool topLevel, const TRect& windowRect)
{
    // Only a top-level window with the full caption counts as natively decorated; e.g. a 100x100
    // WS_THICKFRAME captioned window keeps 100x100 at top level, but as a child it shrinks to
    // 92x92.
    const bool decorated = topLevel && (style & WS_CAPTION) == WS_CAPTION;
    const int frame = FrameWidthOf(style, exStyle, decorated);
    TRect r = InflateRect(windowRect, -frame, -frame);
    // A rectangle narrower than both frames collapses to zero size rather than inverting.
    if (r.Right < r.Left) r.Right = r.Left;
    if (r.Bottom < r.Top) r.Bottom = r.Top;
    return r;
}
