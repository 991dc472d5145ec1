// TWinControl: its window, children, painting and window messages.
#include "classlib/controls/WinControl.h"

#include "classlib/controls/Control.h"
#include "classlib/controls/ControlHooks.h"
#include "classlib/controls/ControlRegistry.h"
#include "classlib/controls/HostForm.h"
#include "classlib/system/Exceptions.h"
#include "classlib/system/OSError.h"
#include "classlib/system/SysUtils.h"
#include "classlib/windowing/DefWindowProc.h"
#include "classlib/windowing/DeviceContext.h"
#include "classlib/windowing/WindowPaint.h"
#include "classlib/windowing/WindowTree.h"

#include <algorithm>

// The brush starts in the inherited default colour; CMColorChanged keeps it in step with later
// changes to Color.
TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner)
{
    FBrush.SetColor(FColor);
}

TWinControl::~TWinControl()
{
    // Any window left is destroyed before children forget this parent, so they never point at a
    // freed object.
    if (FHandle) DestroyHandle();
    for (TControl* c : FControls) c->FParent = nullptr;
    for (TWinControl* c : FWinControls) c->FParent = nullptr;
}

void TWinControl::BeforeDestruction()
{
    // The base step comes first. The window is destroyed before the children are removed, so the
    // children's windows go with it in one pass.
    TComponent::BeforeDestruction();
    if (FParent) {
        THostForm* form = HostForm();
        // The form itself is skipped; any other windowed control tells its form it can no longer
        // hold the focus.
        if (form && form->FormControl() != this) form->FocusedControlGone(this);
    }
    if (FHandle) DestroyHandle();
    // Children go with their parent, whoever owns them.
    while (ControlCount() > 0) {
        // The last index is taken each time. Controls lists non-windowed children first and
        // windowed ones after, so windowed children are removed first, from the back.
        TControl* child = Controls(ControlCount() - 1);
        RemoveControl(child);
        // A child whose destruction is already under way is only detached, not freed a second
        // time.
        if (!child->Destroying()) child->Free();
    }
    TControl::BeforeDestruction();
}

// ---- The window -------------------------------------------------------------

HWND TWinControl::Handle()
{
    HandleNeeded();
    return FHandle;
}

void TWinControl::HandleNeeded()
{
    if (FHandle) return;
    // The parent's window must exist first, because CreateParams asks FParent->Handle() for the
    // window to create this one in.
    if (FParent) FParent->HandleNeeded();
    CreateHandle();
}

void TWinControl::CreateHandle()
{
    // FCreatingHandle stops a nested call during CreateWnd from starting a second window. It is
    // reset on both the exception path and the normal path.
    if (FHandle || FCreatingHandle) return;
    FCreatingHandle = true;
    try {
        CreateWnd();
    } catch (...) {
        FCreatingHandle = false;
        throw;
    }
    FCreatingHandle = false;
    // CreateWnd normally throws when no window results. This return only covers an override that
    // leaves FHandle zero.
    if (!FHandle) return;
    // Stack the window among its siblings in list order.
    if (FParent) {
        HWND above = 0;
        auto& list = FParent->FWinControls;
        auto it = std::find(list.begin(), list.end(), this);
        // The search starts after this control. If the control is missing from the list, `it` is
        // end and nothing is searched.
        for (auto next = it == list.end() ? it : it + 1; next != list.end(); ++next)
            if ((*next)->HandleAllocated()) {
                above = (*next)->FHandle;
                break;
            }
        // The nearest later sibling that already has a window is passed as the insert-after
        // window. Example: with list [A, B, C] where A and C have windows, B goes next to C, so
        // the z-order follows the list.
        if (above) SetWindowPos(FHandle, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

void TWinControl::CreateParams(TCreateParams& Params)
{
    // Params is reset to defaults first. Subclass overrides call this and then add their own
    // styles.
    Params = TCreateParams{};
    Params.Caption = FText;
    Params.Style = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    if (FTabStop) Params.Style |= WS_TABSTOP;
    if (!FEnabled) Params.Style |= WS_DISABLED;
    Params.X = FLeft;
    Params.Y = FTop;
    Params.Width = FWidth;
    Params.Height = FHeight;
    // Asking for the parent's Handle creates the parent's window if it has none. A control without
    // a parent control uses the HWND given to SetParentWindow.
    Params.WndParent = FParent ? FParent->Handle() : FParentWindow;
    Params.WindowClassStyle = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    Params.WinClassName = ClassName();
}

void TWinControl::CreateWnd()
{
    TCreateParams params;
    CreateParams(params);
    // Without a parent window a child window cannot be made, so this throws before any platform
    // call.
    if (!params.WndParent && (params.Style & WS_CHILD))
        throw EInvalidOperation(Format("Control '%s' has no parent window", Name()));
    CreateWindowHandle(params);
    if (!FHandle) RaiseLastOSError();
}

void TWinControl::CreateWindowHandle(const TCreateParams& Params)
{
    // The window procedure sends every message to MainWndProc. MainWndProc may already have set
    // and registered FHandle from the first messages, so it is not registered twice.
    const HWND h = ::CreateWindowHandle(Params, [this](TMessage& m) { MainWndProc(m); });
    if (h && !FHandle) {
        FHandle = h;
        RegisterControlWindow(h, this);
    }
}

void TWinControl::DestroyWnd()
{
    // The handle is copied first because DestroyWindow sends WM_NCDESTROY, whose handler already
    // unregisters it and zeroes FHandle. The check below then skips doing that again.
    const HWND h = FHandle;
    if (!h) return;
    ::DestroyWindow(h);
    if (FHandle == h) {
        UnregisterControlWindow(h);
        FHandle = 0;
        FShowing = false;
    }
}

void TWinControl::DestroyHandle()
{
    if (!FHandle) return;
    // Children's windows go with ours; they forget them first.
    for (TWinControl* c : FWinControls) c->DestroyHandle();
    // csDestroyingHandle is set only while DestroyWnd runs, and it is cleared again even when
    // DestroyWnd throws.
    FControlState |= csDestroyingHandle;
    try {
        DestroyWnd();
    } catch (...) {
        FControlState &= ~csDestroyingHandle;
        throw;
    }
    FControlState &= ~csDestroyingHandle;
}

void TWinControl::RecreateWnd()
{
    if (!FHandle) return;
    DestroyHandle();
    // The window is not built again at once. UpdateControlState recreates it only if the control
    // and its parents are showing; otherwise it comes on the next Handle().
    UpdateControlState();
}

void TWinControl::SetParentWindow(HWND value)
{
    // Only a control with no parent control takes a raw parent window.
    if (FParent || value == FParentWindow) return;
    // A live window is moved under the new parent window. With no window yet, or when detaching to
    // 0, any window is destroyed and only the value is kept.
    if (FHandle && value) {
        FParentWindow = value;
        ::SetParent(FHandle, value);
    } else {
        DestroyHandle();
        FParentWindow = value;
    }
    UpdateControlState();
}

void TWinControl::MainWndProc(TMessage& Message)
{
    // The window's first messages arrive before CreateWindowHandle returns.
    if (!FHandle) {
        // CreatingWindow() gives the handle still being created, so the window's first messages
        // already find the control.
        FHandle = CreatingWindow();
        RegisterControlWindow(FHandle, this);
    }
    try {
        if (WindowProc)
            WindowProc(Message);
        else
            WndProc(Message);
    } catch (...) {
        // Exceptions from handlers are passed to HandleEventException instead of passing through
        // the platform's message loop.
        HandleEventException(this);
    }
}

// ---- Geometry ---------------------------------------------------------------

TRect TWinControl::ClientRect()
{
    // Once a window exists its client area comes from the platform. Before that, TControl's own
    // calculation is used.
    if (FHandle) {
        TRect r;
        ::GetClientRect(FHandle, r);
        return r;
    }
    return TControl::ClientRect();
}

TPoint TWinControl::ClientOrigin()
{
    if (FHandle) {
        TPoint p{0, 0};
        ::ClientToScreen(FHandle, p);
        return p;
    }
    return TControl::ClientOrigin();
}

void TWinControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    ClampBounds(ALeft, ATop, AWidth, AHeight);
    int w = AWidth, h = AHeight;
    // While loading, CanAutoSize is skipped so stored sizes are read unchanged. The constraints
    // are applied after it, so they always win.
    if (FAutoSize && !Loading()) CanAutoSize(w, h);
    FConstraints.Constrain(w, h);
    // The comparison uses the constrained size. Example: with MaxWidth 100, setting width 150 on a
    // control already 100 wide and in place does nothing.
    if (ALeft == FLeft && ATop == FTop && w == FWidth && h == FHeight) return;
    const bool resized = w != FWidth || h != FHeight;
    FLeft = ALeft;
    FTop = ATop;
    FWidth = w;
    FHeight = h;
    // The window is moved without changing its stacking or activation.
    if (FHandle) SetWindowPos(FHandle, 0, FLeft, FTop, FWidth, FHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    // RequestAlign runs for any change, including a move. Children are realigned and Resize fires
    // only when the size changed.
    RequestAlign();
    if (resized) {
        Realign();
        if (!Loading()) Resize();
    }
}

// ---- Children ---------------------------------------------------------------

TControl* TWinControl::Controls(int index) const
{
    // The index covers both lists, non-windowed first. Example: with 2 non-windowed and 3 windowed
    // children, 0..1 are FControls and 2..4 are FWinControls[0..2]. Anything out of range,
    // including a negative value that wraps, makes at() throw std::out_of_range.
    const size_t i = static_cast<size_t>(index);
    if (i < FControls.size()) return FControls[i];
    return FWinControls.at(i - FControls.size());
}

bool TWinControl::ContainsControl(const TControl* control) const
{
    // The walk goes up the parent chain from `control`, so a control counts as containing itself.
    for (const TControl* c = control; c; c = c->Parent())
        if (c == this) return true;
    return false;
}

void TWinControl::InsertControl(TControl* control)
{
    if (!control || control->FParent == this) return;
    // A windowed control may not become the parent of itself or of one of its ancestors, since
    // that would make a parent loop.
    if (auto* windowed = dynamic_cast<TWinControl*>(control); windowed && windowed->ContainsControl(this))
        throw EInvalidOperation("A control cannot have itself or one of its children as its parent");
    // The list-change notice, with 1 meaning insert, is sent before the lists change.
    // CM_CONTROLCHANGE follows once the child is in place.
    Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(control), 1);
    control->FParent = this;
    if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
        FWinControls.push_back(windowed);
        // A new windowed child goes to the end of both the z-order list (on top) and the tab
        // order.
        FTabList.push_back(windowed);
    } else {
        FControls.push_back(control);
    }
    // These messages let a child with ParentColor or ParentFont take this control's values.
    control->Perform(CM_PARENTCOLORCHANGED);
    control->Perform(CM_PARENTFONTCHANGED);
    if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
        // A windowed child gets and shows its window only if this parent chain is showing. A
        // non-windowed child is just repainted, and only if there is a window to paint on.
        windowed->UpdateControlState();
    } else if (HandleAllocated()) {
        control->Invalidate();
    }
    if (control->Align() != alNone) Realign();
    Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(control), 1);
}

void TWinControl::RemoveControl(TControl* control)
{
    if (!control || control->FParent != this) return;
    // The 0 arguments mirror InsertControl's notices in reverse order: change first, list change
    // after.
    Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(control), 0);
    if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
        // Focus is moved off the child before its window goes.
        if (THostForm* form = HostForm()) form->FocusedControlGone(windowed);
        windowed->DestroyHandle();
        std::erase(FWinControls, windowed);
        std::erase(FTabList, windowed);
    } else {
        // The area a non-windowed child covered is invalidated so the parent paints over it. This
        // is skipped when the child was hidden, there is no window, or loading or destruction is
        // under way.
        if (HandleAllocated() && control->Visible() && !IsLoadingOrDestroying()) {
            const TRect r = control->BoundsRect();
            InvalidateRect(FHandle, &r, true);
        }
        std::erase(FControls, control);
    }
    control->FParent = nullptr;
    Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(control), 0);
    if (control->Align() != alNone) Realign();
}

void TWinControl::SetZOrderOf(TControl* control, bool topmost)
{
    if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
        std::erase(FWinControls, windowed);
        // The end of each list is the front. Windowed children are also restacked as platform
        // windows.
        if (topmost)
            FWinControls.push_back(windowed);
        else
            FWinControls.insert(FWinControls.begin(), windowed);
        if (windowed->HandleAllocated())
            SetWindowPos(windowed->FHandle, topmost ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return;
    }
    std::erase(FControls, control);
    if (topmost)
        FControls.push_back(control);
    else
        FControls.insert(FControls.begin(), control);
    // Non-windowed children are painted by the parent in list order, so only the list and a
    // repaint change.
    control->Invalidate();
}

TControl* TWinControl::ControlAtPos(TPoint pos, bool allowDisabled, bool allWindows)
{
    // A child is hit when it is visible, enabled (unless allowDisabled), contains pos (in this
    // control's client coordinates) and answers CM_HITTEST nonzero for the point relative to
    // itself.
    auto hit = [&](TControl* c) {
        if (!c->Visible() || (!allowDisabled && !c->Enabled())) return false;
        if (!PtInRect(c->BoundsRect(), pos)) return false;
        return c->Perform(CM_HITTEST, 0, PointToLParam({pos.X - c->Left(), pos.Y - c->Top()})) != 0;
    };
    // The search goes front to back, windowed children first when allWindows is set. It gives
    // nullptr when nothing is hit.
    if (allWindows)
        for (auto it = FWinControls.rbegin(); it != FWinControls.rend(); ++it)
            if (hit(*it)) return *it;
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it)
        if (hit(*it)) return *it;
    return nullptr;
}

void TWinControl::Broadcast(TMessage& Message)
{
    // The message stops at the first child that sets a nonzero Result, or as soon as this control
    // starts being destroyed.
    for (int i = 0; i < ControlCount(); ++i) {
        if (Destroying()) return;
        Controls(i)->WindowProc(Message);
        if (Message.Result != 0) return;
    }
}

void TWinControl::PaintControls(HDC dc, TControl* first)
{
    if (!dc) return;
    size_t i = 0;
    if (first) {
        auto it = std::find(FControls.begin(), FControls.end(), first);
        // Painting starts at `first`, or at the first child when `first` is null or not found.
        // Later children paint over earlier ones.
        i = it == FControls.end() ? 0 : static_cast<size_t>(it - FControls.begin());
    }
    for (; i < FControls.size(); ++i) {
        TControl* c = FControls[i];
        if (!c->Visible()) continue;
        const TDeviceContext child = OffsetDeviceContext(*dc, c->Left(), c->Top(), c->Width(), c->Height());
        // A child with nothing inside the clip area is skipped.
        if (IsRectEmpty(child.Clip)) continue;
        c->Perform(WM_PAINT, DCToWParam(const_cast<TDeviceContext*>(&child)));
    }
}

// ---- Alignment --------------------------------------------------------------

void TWinControl::DisableAlign()
{
    // These calls nest. Realign is held back while the count is above zero, and the last
    // EnableAlign runs any alignment requested meanwhile. Calls must be paired.
    ++FAlignLevel;
}

void TWinControl::EnableAlign()
{
    if (--FAlignLevel == 0 && (FControlState & csAlignmentNeeded)) Realign();
}

void TWinControl::Realign()
{
    // Alignment is only flagged here. EnableAlign or Loaded runs it later.
    if (FAlignLevel != 0 || Loading() || Destroying()) {
        FControlState |= csAlignmentNeeded;
        return;
    }
    // The level is raised so that realign requests from children resized below are flagged instead
    // of recursing.
    DisableAlign();
    FControlState &= ~csAlignmentNeeded;
    TRect r = ClientRect();
    AlignControls(nullptr, r);
    // The level is lowered directly, not through EnableAlign, so the flag is handled here rather
    // than by a nested Realign.
    --FAlignLevel;
    if (FControlState & csAlignmentNeeded) {
        // A child changed while we aligned: once more, with the new sizes.
        FControlState &= ~csAlignmentNeeded;
        DisableAlign();
        TRect again = ClientRect();
        AlignControls(nullptr, again);
        --FAlignLevel;
        // At most two passes run. A request made during the second pass is cleared, not run.
        FControlState &= ~csAlignmentNeeded;
    }
}

void TWinControl::AdjustClientRect(TRect&)
{
}

void TWinControl::AlignControls(TControl* AControl, TRect& Rect)
{
    // AdjustClientRect lets subclasses shrink the area first; the base version leaves it
    // unchanged.
    AdjustClientRect(Rect);
    std::vector<TControl*> list;
    // Top and bottom take the full width first, then left and right share the height left between
    // them, and alClient fills the rest. Example: a 200x100 client with a 20-high alTop, a 50-wide
    // alLeft and an alClient gives (0,0,200,20), (0,20,50,80) and (50,20,150,80). alNone and
    // alCustom children are not moved.
    for (TAlign align : {alTop, alBottom, alLeft, alRight, alClient}) {
        list.clear();
        for (int i = 0; i < ControlCount(); ++i) {
            TControl* c = Controls(i);
            if (c->Align() == align && c->Visible()) list.push_back(c);
        }
        // Order along the edge they stack against; the control that asked goes first among equals.
        std::stable_sort(list.begin(), list.end(), [&](TControl* a, TControl* b) {
            switch (align) {
            case alTop: return a->Top() < b->Top() || (a->Top() == b->Top() && a == AControl);
            case alBottom: return a->Top() + a->Height() > b->Top() + b->Height() ||
                                  (a->Top() + a->Height() == b->Top() + b->Height() && a == AControl);
            case alLeft: return a->Left() < b->Left() || (a->Left() == b->Left() && a == AControl);
            case alRight: return a->Left() + a->Width() > b->Left() + b->Width() ||
                                 (a->Left() + a->Width() == b->Left() + b->Width() && a == AControl);
            default: return false;
            }
        });
        for (TControl* c : list) {
            // Sizes are floored at 0 once earlier controls have used up the area.
            const int w = std::max(0, Rect.Width()), h = std::max(0, Rect.Height());
            switch (align) {
            case alTop:
                c->SetBounds(Rect.Left, Rect.Top, w, c->Height());
                // The height is read after SetBounds, so a constrained or auto-sized child still
                // stacks correctly.
                Rect.Top += c->Height();
                break;
            case alBottom:
                Rect.Bottom -= c->Height();
                c->SetBounds(Rect.Left, Rect.Bottom, w, c->Height());
                break;
            case alLeft:
                c->SetBounds(Rect.Left, Rect.Top, c->Width(), h);
                Rect.Left += c->Width();
                break;
            case alRight:
                Rect.Right -= c->Width();
                c->SetBounds(Rect.Right, Rect.Top, c->Width(), h);
                break;
            case alClient: c->SetBounds(Rect.Left, Rect.Top, w, h); break;
            default: break;
            }
        }
    }
}

// ---- Showing ----------------------------------------------------------------

void TWinControl::SetParent(TWinControl* AParent)
{
    if (AParent == FParent) return;
    // A window whose parent control goes away is destroyed, unless it lives in a parent window set
    // by SetParentWindow.
    if (!AParent && FHandle && !FParentWindow) DestroyHandle();
    TControl::SetParent(AParent);
}

void TWinControl::SetVisible(bool value)
{
    if (value == FVisible) return;
    TControl::SetVisible(value);
    // The window is created and shown, or hidden, to match.
    UpdateControlState();
}

void TWinControl::UpdateControlState()
{
    TWinControl* c = this;
    // Nothing happens if any ancestor is not showing. Only a tree whose root is a form or has a
    // parent window gets windows.
    while (c->FParent) {
        c = c->FParent;
        if (!c->Showing()) return;
    }
    if (dynamic_cast<THostForm*>(c) || c->FParentWindow) UpdateShowing();
}

void TWinControl::UpdateShowing()
{
    // A hidden control keeps its window. Only a shown one creates it here.
    const bool show = FVisible && !IsLoadingOrDestroying();
    if (show) {
        if (!FHandle) CreateHandle();
        // When showing, children get their windows before this window is shown.
        for (size_t i = 0; i < FWinControls.size(); ++i) FWinControls[i]->UpdateShowing();
    }
    if (FHandle && FShowing != show) {
        FShowing = show;
        try {
            Perform(CM_SHOWINGCHANGED);
        } catch (...) {
            // If the showing change throws, FShowing is restored so it still matches the window.
            FShowing = !show;
            throw;
        }
        for (size_t i = 0; i < FWinControls.size(); ++i) FWinControls[i]->UpdateShowing();
    }
}

void TWinControl::CMShowingChanged(TMessage&)
{
    // FShowing alone decides between showing and hiding. Position, size and stacking are left as
    // they are.
    SetWindowPos(FHandle, 0, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | (FShowing ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

void TWinControl::CMRecreateWnd(TMessage&)
{
    RecreateWnd();
}

void TWinControl::Loaded()
{
    TControl::Loaded();
    // This runs alignment that was only flagged while loading.
    Realign();
}

// ---- Messages ---------------------------------------------------------------

bool TWinControl::IsControlMouseMsg(TMessage& Message)
{
    TControl* target = nullptr;
    // While this window holds the capture, mouse messages go to the child control that took it.
    // Otherwise they go to the child under the point.
    if (GetCapture() == FHandle) {
        TControl* captured = GetCaptureControl();
        if (captured && captured != this && captured->Parent() == this) target = captured;
    } else {
        target = ControlAtPos(LParamToPoint(Message.LParam), false);
    }
    if (Message.Msg == WM_MOUSEMOVE) {
        TPoint screen = LParamToPoint(Message.LParam);
        ::ClientToScreen(FHandle, screen);
        // Mouse moves update the control under the pointer; drag-target search is used when no
        // child is hit.
        TrackMouseControl(target ? target : FindDragTarget(screen, false));
    }
    if (!target) return false;
    const TPoint p = LParamToPoint(Message.LParam);
    // The point is made relative to the child. Example: a child at (10,20) gets (15,30) as (5,10).
    // Its result becomes this message's result.
    Message.Result = target->Perform(Message.Msg, Message.WParam, PointToLParam({p.X - target->Left(), p.Y - target->Top()}));
    return true;
}

void TWinControl::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_SETFOCUS:
        // The form may refuse the focus, in which case the message goes no further.
        if (THostForm* form = HostForm(); form && !form->SetFocusedControl(this)) return;
        break;
    case WM_KILLFOCUS:
        // While csFocusing is set, a focus loss is ignored.
        if (FControlState & csFocusing) return;
        break;
    case WM_MOUSELEAVE:
        TrackMouseControl(nullptr);
        return;
    default:
        // Mouse messages, except the wheel, are offered to child controls first. The wheel is left
        // to this control.
        if (Message.Msg >= WM_MOUSEFIRST && Message.Msg <= WM_MOUSELAST && Message.Msg != WM_MOUSEWHEEL) {
            if (IsControlMouseMsg(Message)) return;
        }
        break;
    }
    TControl::WndProc(Message);
}

void TWinControl::Dispatch(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_PAINT: WMPaint(Message); break;
    case WM_ERASEBKGND: WMEraseBkgnd(Message); break;
    case WM_NCPAINT: WMNCPaint(Message); break;
    case WM_NCHITTEST: WMNCHitTest(Message); break;
    case WM_NCCALCSIZE: WMNCCalcSize(Message); break;
    case WM_SETCURSOR: WMSetCursor(Message); break;
    case WM_SETFOCUS: WMSetFocus(Message); break;
    case WM_KILLFOCUS: WMKillFocus(Message); break;
    case WM_KEYDOWN: WMKeyDown(Message); break;
    case WM_KEYUP: WMKeyUp(Message); break;
    case WM_SYSKEYDOWN: WMSysKeyDown(Message); break;
    case WM_SYSKEYUP: WMSysKeyUp(Message); break;
    case WM_CHAR: WMChar(Message); break;
    case WM_SIZE: WMSize(Message); break;
    case WM_MOVE: WMMove(Message); break;
    case WM_WINDOWPOSCHANGED: WMWindowPosChanged(Message); break;
    case WM_NCDESTROY: WMNCDestroy(Message); break;
    case WM_GETDLGCODE: WMGetDlgCode(Message); break;
    case CN_KEYDOWN:
    case CN_SYSKEYDOWN: CNKeyDown(Message); break;
    case CN_KEYUP: CNKeyUp(Message); break;
    case CN_CHAR: CNChar(Message); break;
    case CN_SYSCHAR: CNSysChar(Message); break;
    case CM_DIALOGKEY: CMDialogKey(Message); break;
    case CM_DIALOGCHAR: CMDialogChar(Message); break;
    case CM_ENTER: CMEnter(Message); break;
    case CM_EXIT: CMExit(Message); break;
    case CM_FOCUSCHANGED: CMFocusChanged(Message); break;
    case CM_SHOWINGCHANGED: CMShowingChanged(Message); break;
    case CM_RECREATEWND: CMRecreateWnd(Message); break;
    // Mouse and CM_ notices that are not window-specific go through TControl's table.
    default: TControl::Dispatch(Message); break;
    }
}

void TWinControl::DefaultHandler(TMessage& Message)
{
    // With a window, unhandled messages get the platform default. Without one they are dropped.
    if (FHandle) {
        ::DefWindowProc(FHandle, Message);
        return;
    }
    // Broadcasts need no window.
    if (Message.Msg == CM_DIALOGKEY || Message.Msg == CM_DIALOGCHAR) return;
}

void TWinControl::PaintHandler(TMessage& Message)
{
    // A paint message may carry a context, as PaintControls sends. Without one the window is made
    // to paint its invalid area now.
    HDC dc = MessageDC(Message);
    if (!dc) {
        if (FHandle) UpdateWindow(FHandle);
        return;
    }
    // The control's own content is drawn first, then its non-windowed children on top.
    PaintWindow(dc);
    PaintControls(dc, nullptr);
}

// Hook for subclasses; the base draws nothing.
void TWinControl::PaintWindow(HDC)
{
}

void TWinControl::WMPaint(TMessage& Message)
{
    PaintHandler(Message);
}

void TWinControl::WMEraseBkgnd(TMessage& Message)
{
    if (HDC dc = MessageDC(Message)) FillDCRect(dc, ClientRect(), FColor);
    // Result 1 tells the platform the background is already erased.
    Message.Result = 1;
}

void TWinControl::WMNCPaint(TMessage& Message)
{
    DefaultHandler(Message);
}

void TWinControl::WMNCHitTest(TMessage& Message)
{
    DefaultHandler(Message);
}

void TWinControl::WMNCCalcSize(TMessage& Message)
{
    DefaultHandler(Message);
}

void TWinControl::WMSetCursor(TMessage& Message)
{
    // The low word of LParam is the hit-test code, sign-extended because some codes are negative.
    const int hit = static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(Message.LParam)));
    if (static_cast<HWND>(Message.WParam) == FHandle && hit == HTCLIENT) {
        TScreenCursors* screen = ScreenCursors();
        // A cursor set for the whole screen wins. Otherwise the child under the pointer is used,
        // then its parents, up to the first non-default cursor. Example: a crDefault label on a
        // crHandPoint panel shows the hand.
        TCursor cursor = screen ? screen->Cursor() : crDefault;
        if (cursor == crDefault) {
            TPoint p;
            GetCursorPos(p);
            TControl* c = ControlAtPos(ScreenToClient(p), false);
            // A control with the default cursor shows its parent's.
            for (TControl* x = c ? c : this; x && cursor == crDefault; x = x->Parent()) cursor = x->Cursor();
        }
        if (cursor != crDefault) {
            ::SetCursor(screen ? screen->Cursors(cursor) : LoadCursor(0, IDC_ARROW));
            Message.Result = 1;
            return;
        }
    }
    DefaultHandler(Message);
}

void TWinControl::WMSize(TMessage& Message)
{
    DefaultHandler(Message);
}

void TWinControl::WMMove(TMessage& Message)
{
    DefaultHandler(Message);
}

void TWinControl::WMWindowPosChanged(TMessage& Message)
{
    // The window moved or resized itself (or the platform did): follow it.
    if (FHandle) {
        const auto* pos = reinterpret_cast<const WINDOWPOS*>(Message.LParam);
        if (pos) {
            // The fields are set directly instead of through SetBounds, so no SetWindowPos is sent
            // back. Children are realigned only when the size changed.
            const bool resized = pos->cx != FWidth || pos->cy != FHeight;
            FLeft = pos->x;
            FTop = pos->y;
            FWidth = pos->cx;
            FHeight = pos->cy;
            if (resized) Realign();
        }
    }
    DefaultHandler(Message);
}

void TWinControl::WMNCDestroy(TMessage& Message)
{
    // WM_NCDESTROY is a window's last message. Clearing here covers windows destroyed outside
    // DestroyWnd too, and lets DestroyWnd see that FHandle already changed.
    DefaultHandler(Message);
    if (FHandle) UnregisterControlWindow(FHandle);
    FHandle = 0;
    FShowing = false;
}

void TWinControl::WMGetDlgCode(TMessage& Message)
{
    DefaultHandler(Message);
}

void TWinControl::CMColorChanged(TMessage& Message)
{
    FBrush.SetColor(FColor);
    TMessage notify{CM_PARENTCOLORCHANGED, 0, 0, 0};
    // Children are notified through WindowProc so that hooks see the notice and children with
    // ParentColor follow.
    for (int i = 0; i < ControlCount(); ++i) Controls(i)->WindowProc(notify);
    TControl::CMColorChanged(Message);
}

void TWinControl::CMFontChanged(TMessage& Message)
{
    TMessage notify{CM_PARENTFONTCHANGED, 0, 0, 0};
    // As with colour, children with ParentFont take the new font.
    for (int i = 0; i < ControlCount(); ++i) Controls(i)->WindowProc(notify);
    TControl::CMFontChanged(Message);
}

void TWinControl::CMTextChanged(TMessage& Message)
{
    // The window's own text follows Text.
    if (FHandle) SetWindowText(FHandle, FText);
    TControl::CMTextChanged(Message);
}

void TWinControl::CMEnabledChanged(TMessage& Message)
{
    if (!FEnabled) {
        // A control that is disabled gives up the focus, unless it is the form itself.
        if (THostForm* form = HostForm(); form && form->FormControl() != this) form->FocusedControlGone(this);
    }
    if (FHandle) EnableWindow(FHandle, FEnabled);
    TControl::CMEnabledChanged(Message);
}
