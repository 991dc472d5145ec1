// Window objects behind their handles: creation and destruction, procedures,
// parents, styles and text.
#include "classlib/windowing/WindowTree.h"

#include "classlib/system/OSError.h"
#include "classlib/windowing/MessageQueue.h"
#include "classlib/windowing/private/DeviceContextPool.h"
#include "classlib/windowing/private/InputQueue.h"
#include "classlib/windowing/private/NativeWindow.h"
#include "classlib/windowing/private/TimerTable.h"
#include "classlib/windowing/private/WindowFrame.h"
#include "classlib/windowing/private/WindowMove.h"
#include "classlib/windowing/private/WindowObject.h"
#include "classlib/windowing/WindowGeometry.h"
#include "classlib/windowing/WindowPaint.h"

#include <algorithm>

namespace {
// Handle of the window whose creation is in progress in the innermost CreateWindowHandle call.
// Each call saves the outer value and puts it back, so after a window is created from inside
// another window's creation messages, this again holds the outer window.
HWND gCreating = 0;
}  // namespace

HWND CreatingWindow()
{
    return gCreating;
}

// Parent checks come before anything is allocated. A parent handle that is neither one of our
// windows nor a window the platform knows raises an error, and so does WS_CHILD without a parent.
// In both cases no handle is consumed.
HWND CreateWindowHandle(const TCreateParams& params, TWndMethod proc)
{
    TWindowTable& table = WindowTable();
    TWindowObject* parent = FindWindowObject(params.WndParent);
    // A nonzero parent that is missing from our window table counts as foreign.
    const bool foreign = params.WndParent != 0 && !parent;
    if (foreign && !Platform().ForeignWindowExists(params.WndParent)) {
        SetLastError(platform::kErrorInvalidWindowHandle);
        RaiseOSError(platform::kErrorInvalidWindowHandle, SysErrorMessage(platform::kErrorInvalidWindowHandle));
    }
    if ((params.Style & WS_CHILD) && !params.WndParent) {
        SetLastError(1406);
        RaiseOSError(1406, SysErrorMessage(1406));
    }
    auto owned = std::make_unique<TWindowObject>();
    TWindowObject* w = owned.get();
    w->Handle = table.NextHandle++;
    w->Proc = std::make_shared<const TWndMethod>(std::move(proc));
    // WS_VISIBLE is kept out of the stored style so the window stays hidden while its creation
    // messages run. It is shown only once creation has fully succeeded.
    w->Style = params.Style & ~WS_VISIBLE;
    w->ExStyle = params.ExStyle;
    w->ClassStyle = params.WindowClassStyle;
    w->Text = params.Caption;
    w->Bounds = ClampWindowRect(params.X, params.Y, params.Width, params.Height);
    // A window with one of our windows as parent but without WS_CHILD becomes a top-level root
    // with no recorded parent.
    if (parent && (params.Style & WS_CHILD)) {
        w->Parent = parent;
        parent->Children.push_back(w);
    } else {
        if (foreign) w->ForeignParent = params.WndParent;
        table.Roots.push_back(w);
    }
    const HWND handle = w->Handle;
    // The window enters the table before any message is sent, so handlers can already look its
    // handle up.
    table.Windows.emplace(handle, std::move(owned));

    const HWND outer = gCreating;
    gCreating = handle;
    try {
        SendMessage(handle, WM_NCCREATE);
        // Each step looks the window up again because any handler may have destroyed it, which
        // would leave w dangling.
        if (TWindowObject* live = FindWindowObject(handle)) RecalcClient(live);
        if (TWindowObject* live = FindWindowObject(handle); live && live->IsRoot()) CreateNativeFor(live);
        SendMessage(handle, WM_CREATE);
        if (TWindowObject* live = FindWindowObject(handle)) {
            // For a client rectangle 200 wide and 100 high, WM_SIZE carries 200 in the low word
            // and 100 in the high word.
            SendMessage(handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(live->Client.Width(), live->Client.Height()));
        }
        if (TWindowObject* live = FindWindowObject(handle)) {
            // The position sent is the client area's corner in parent coordinates: Bounds.Left 50
            // plus Client.Left 4 gives 54.
            SendMessage(handle, WM_MOVE, 0, MAKELPARAM(live->Bounds.Left + live->Client.Left, live->Bounds.Top + live->Client.Top));
        }
    } catch (...) {
        // On any exception the outer creation is restored and the half-made window is destroyed
        // before the exception is rethrown to the caller.
        gCreating = outer;
        if (TWindowObject* live = FindWindowObject(handle)) {
            live->Proc.reset();  // the creator gets no messages about a window it never received
            DestroyWindow(handle);
        }
        throw;
    }
    gCreating = outer;
    // A handler that destroyed the window during creation makes the call return 0 instead of a
    // handle.
    if (!FindWindowObject(handle)) return 0;
    if (params.Style & WS_VISIBLE) ShowWindow(handle, SW_SHOW);
    return handle;
}

// Destroying marks the window first, so repeated or reentrant calls for it return true and do
// nothing. The parent is repainted and the window is hidden before WM_DESTROY. Children are
// destroyed before WM_NCDESTROY, and the shared state is cleared and the object freed last.
bool DestroyWindow(HWND wnd)
{
    FlushCarry();
    TWindowTable& table = WindowTable();
    TWindowObject* w = FindWindowObject(wnd);
    if (!w) {
        SetLastError(platform::kErrorInvalidWindowHandle);
        return false;
    }
    if (w->Destroying) return true;
    w->Destroying = true;
    // The parent repaints the area the window covered, unless the parent is being destroyed as
    // well.
    if (w->Parent && w->Visible() && !w->Parent->Destroying) {
        const TRect area = w->Bounds;
        InvalidateRect(w->Parent->Handle, &area, true);
    }
    if (w->Native && w->NativeShown) Platform().ShowNativeWindow(w->Native, false);
    SendMessage(wnd, WM_DESTROY);
    // A WM_DESTROY handler may already have removed the window; then nothing is left to do.
    if ((w = FindWindowObject(wnd)) == nullptr) return true;
    // The loop runs over a copy because each child's destruction erases that child from Children.
    for (TWindowObject* child : std::vector<TWindowObject*>(w->Children)) DestroyWindow(child->Handle);
    SendMessage(wnd, WM_NCDESTROY);
    if ((w = FindWindowObject(wnd)) == nullptr) return true;
    TInputState& input = InputState();
    // Capture, focus and activation are cleared so input never names a handle that is about to
    // disappear.
    if (input.Capture == wnd) input.Capture = 0;
    if (input.Focus == wnd) input.Focus = 0;
    if (input.Active == wnd) input.Active = 0;
    DropTimersOf(wnd);
    ForgetWindowInput(w);
    ForgetDeviceContextsOf(wnd);
    DestroyNativeFor(w);
    if (w->Parent)
        std::erase(w->Parent->Children, w);
    else
        std::erase(table.Roots, w);
    // Erasing the table entry frees the object itself, so w must not be used after this.
    table.Windows.erase(wnd);
    return true;
}

bool IsOwnWindow(HWND wnd)
{
    TWindowObject* w = FindWindowObject(wnd);
    return w && !w->Destroying;
}

bool IsWindow(HWND wnd)
{
    if (IsOwnWindow(wnd)) return true;
    // A handle that is still in our table while being destroyed is not passed on to the platform
    // check.
    return wnd != 0 && !FindWindowObject(wnd) && Platform().ForeignWindowExists(wnd);
}

HWND GetDesktopWindow()
{
    return static_cast<HWND>(Platform().DesktopWindow());
}

// The window gets no creation messages, bounds, parent or native window, and it is never linked
// into Roots or any Children list.
HWND AllocateHWnd(TWndMethod method)
{
    TWindowTable& table = WindowTable();
    auto owned = std::make_unique<TWindowObject>();
    owned->Handle = table.NextHandle++;
    owned->Proc = std::make_shared<const TWndMethod>(std::move(method));
    owned->Utility = true;
    const HWND handle = owned->Handle;
    table.Windows.emplace(handle, std::move(owned));
    return handle;
}

void DeallocateHWnd(HWND wnd)
{
    TWindowObject* w = FindWindowObject(wnd);
    // Only utility windows are removed here; any other handle is ignored and must go through
    // DestroyWindow.
    if (!w || !w->Utility) return;
    DropTimersOf(wnd);
    WindowTable().Windows.erase(wnd);
}

TWndMethod GetWindowProc(HWND wnd)
{
    TWindowObject* w = FindWindowObject(wnd);
    // Returns an empty method for an unknown handle or for a window whose procedure was reset.
    return w && w->Proc ? *w->Proc : TWndMethod{};
}

TWndMethod SetWindowProc(HWND wnd, TWndMethod proc)
{
    TWindowObject* w = FindWindowObject(wnd);
    if (!w) return {};
    TWndMethod old = w->Proc ? *w->Proc : TWndMethod{};
    // A new shared object is allocated instead of assigning into the old one, so anyone still
    // holding the previous pointer keeps the previous procedure.
    w->Proc = std::make_shared<const TWndMethod>(std::move(proc));
    return old;
}

HWND GetParent(HWND wnd)
{
    TWindowObject* w = FindWindowObject(wnd);
    if (!w) return 0;
    // For a top-level window this is the foreign parent, or 0 when there is none.
    return w->Parent ? w->Parent->Handle : w->ForeignParent;
}

HWND GetAncestorRoot(HWND wnd)
{
    TWindowObject* r = RootOf(FindWindowObject(wnd));
    return r ? r->Handle : 0;
}

uint64_t NativeWindowOf(HWND wnd)
{
    TWindowObject* r = RootOf(FindWindowObject(wnd));
    return r ? r->Native : 0;
}

int32_t GetWindowLong(HWND wnd, int index)
{
    TWindowObject* w = FindWindowObject(wnd);
    if (!w) {
        SetLastError(platform::kErrorInvalidWindowHandle);
        return 0;
    }
    switch (index) {
    case GWL_STYLE: return static_cast<int32_t>(w->Style);
    case GWL_EXSTYLE: return static_cast<int32_t>(w->ExStyle);
    case GWL_ID: return w->Id;
    case GWL_USERDATA: return w->UserData;
    case GWL_HWNDPARENT: return static_cast<int32_t>(GetParent(wnd));
    // An unknown index returns 0, which can also be a stored value. Only the last error tells the
    // two apart.
    default: SetLastError(1413); return 0;
    }
}

int32_t SetWindowLong(HWND wnd, int index, int32_t value)
{
    TWindowObject* w = FindWindowObject(wnd);
    if (!w) {
        SetLastError(platform::kErrorInvalidWindowHandle);
        return 0;
    }
    int32_t old = 0;
    // GWL_HWNDPARENT can be read but not set, so it falls through to the default case.
    switch (index) {
    case GWL_STYLE:
        old = static_cast<int32_t>(w->Style);
        // Visibility changes only through ShowWindow.
        w->Style = (static_cast<uint32_t>(value) & ~WS_VISIBLE) | (w->Style & WS_VISIBLE);
        break;
    case GWL_EXSTYLE:
        old = static_cast<int32_t>(w->ExStyle);
        w->ExStyle = static_cast<uint32_t>(value);
        break;
    case GWL_ID:
        old = w->Id;
        w->Id = value;
        break;
    case GWL_USERDATA:
        old = w->UserData;
        w->UserData = value;
        break;
    default: SetLastError(1413); return 0;
    }
    return old;
}

bool SetWindowText(HWND wnd, const std::string& text)
{
    if (!FindWindowObject(wnd)) return false;
    // Text is not written here; it changes only if the procedure handles WM_SETTEXT. The pointer
    // is valid only for the duration of the call, and true is returned either way.
    SendMessage(wnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    return true;
}

void NoteMessageBox(HWND wnd, const std::string& caption, const std::string& text)
{
    Platform().NoteMessageBox(NativeWindowOf(wnd), caption, text);
}

std::string GetWindowText(HWND wnd)
{
    TWindowObject* w = FindWindowObject(wnd);
    return w ? w->Text : std::string();
}
