// TControl: bounds, appearance, parent, mouse events and message dispatch.
#include "classlib/controls/Control.h"

#include "classlib/controls/ControlRegistry.h"
#include "classlib/controls/HostForm.h"
#include "classlib/controls/WinControl.h"
#include "classlib/system/Exceptions.h"
#include "classlib/windowing/WindowInput.h"
#include "classlib/windowing/WindowPaint.h"

#include <algorithm>

// Mouse messages carry Shift, Ctrl and the buttons in wParam but no Alt flag, so Alt is read from
// GetShiftState.
TShiftState KeysToShiftState(WPARAM keys)
{
    TShiftState s = 0;
    if (keys & MK_SHIFT) s |= ssShift;
    if (keys & MK_CONTROL) s |= ssCtrl;
    if (keys & MK_LBUTTON) s |= ssLeft;
    if (keys & MK_RBUTTON) s |= ssRight;
    if (keys & MK_MBUTTON) s |= ssMiddle;
    if (GetShiftState() & ssAlt) s |= ssAlt;
    return s;
}

TShiftState KeyDataToShiftState(LPARAM keyData)
{
    // Key messages carry Alt in their key data; the other modifiers and buttons come from
    // GetShiftState with its own Alt bit dropped, so only the message decides Alt.
    TShiftState s = GetShiftState() & (ssShift | ssCtrl | ssLeft | ssRight | ssMiddle);
    if (keyData & KF_ALTDOWN_BIT) s |= ssAlt;
    return s;
}

bool IsAccel(uint32_t key, const std::string& caption)
{
    // The accelerator is the character after the first single '&'; '&&' is a literal ampersand and
    // is skipped, so "Save && &Quit" matches Q. A trailing '&' has no next character, hence i + 1
    // < size.
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        // Only ASCII a to z are folded, by subtracting 32: 'q' (113) becomes 'Q' (81).
        auto upper = [](uint32_t c) { return c >= 'a' && c <= 'z' ? c - 32 : c; };
        return upper(static_cast<unsigned char>(caption[i + 1])) == upper(key);
    }
    return false;
}

// ---- TSizeConstraints -------------------------------------------------------

void TSizeConstraints::Changed()
{
    if (OnChange) OnChange(this);
}

void TSizeConstraints::SetMinWidth(int v)
{
    if (v == FMinWidth) return;
    // A negative minimum is stored as 0, which means none; a nonzero maximum below the new minimum
    // is raised to it: minimum 200 with maximum 100 gives maximum 200.
    FMinWidth = std::max(0, v);
    if (FMaxWidth > 0 && FMaxWidth < FMinWidth) FMaxWidth = FMinWidth;
    Changed();
}

void TSizeConstraints::SetMinHeight(int v)
{
    if (v == FMinHeight) return;
    FMinHeight = std::max(0, v);
    if (FMaxHeight > 0 && FMaxHeight < FMinHeight) FMaxHeight = FMinHeight;
    Changed();
}

void TSizeConstraints::SetMaxWidth(int v)
{
    if (v == FMaxWidth) return;
    FMaxWidth = std::max(0, v);
    // A nonzero maximum below the minimum lowers the minimum: maximum 50 with minimum 80 gives
    // minimum 50. Zero means no maximum.
    if (FMaxWidth > 0 && FMinWidth > FMaxWidth) FMinWidth = FMaxWidth;
    Changed();
}

void TSizeConstraints::SetMaxHeight(int v)
{
    if (v == FMaxHeight) return;
    FMaxHeight = std::max(0, v);
    if (FMaxHeight > 0 && FMinHeight > FMaxHeight) FMinHeight = FMaxHeight;
    Changed();
}

void TSizeConstraints::Constrain(int& width, int& height) const
{
    // A zero bound is no bound; minimum applies before maximum, and the setters keep minimum at
    // most a nonzero maximum.
    if (FMinWidth > 0 && width < FMinWidth) width = FMinWidth;
    if (FMaxWidth > 0 && width > FMaxWidth) width = FMaxWidth;
    if (FMinHeight > 0 && height < FMinHeight) height = FMinHeight;
    if (FMaxHeight > 0 && height > FMaxHeight) height = FMaxHeight;
}

void TSizeConstraints::Assign(const TPersistent* source)
{
    // Copies the four fields straight, without the setters' adjustments, and raises Changed once.
    if (auto* s = dynamic_cast<const TSizeConstraints*>(source)) {
        FMinWidth = s->FMinWidth;
        FMinHeight = s->FMinHeight;
        FMaxWidth = s->FMaxWidth;
        FMaxHeight = s->FMaxHeight;
        Changed();
        return;
    }
    TPersistent::Assign(source);
}

// ---- TControl ---------------------------------------------------------------

TControl::TControl(TComponent* AOwner) : TComponent(AOwner)
{
    // Perform sends through WindowProc, so code that replaces it sees every message before
    // WndProc.
    WindowProc = [this](TMessage& m) { WndProc(m); };
    FFont.OnChange = [this](TObject*) { FontObjectChanged(); };
    // Re-applying the current bounds lets SetBounds apply the new constraints; skipped while
    // loading.
    FConstraints.OnChange = [this](TObject*) {
        if (!Loading()) SetBounds(FLeft, FTop, FWidth, FHeight);
    };
}

TControl::~TControl()
{
    ControlDestroyed(this);
    if (FParent) FParent->RemoveControl(this);
}

void TControl::BeforeDestruction()
{
    TComponent::BeforeDestruction();
    ControlDestroyed(this);
    if (FParent) FParent->RemoveControl(this);
}

bool TControl::IsLoadingOrDestroying() const
{
    // Any loading or destroying ancestor counts, so children of a form being torn down invalidate
    // nothing.
    for (const TControl* c = this; c; c = c->FParent)
        if (c->ComponentState() & (csLoading | csDestroying)) return true;
    return false;
}

bool TControl::HasParentWindow() const
{
    return FParent && FParent->HandleAllocated();
}

THostForm* TControl::HostForm() const
{
    const TControl* c = this;
    while (c->FParent) c = c->FParent;
    // The root of the parent chain (the control itself without a parent) as a THostForm, or null
    // when the root is another kind of control.
    return dynamic_cast<THostForm*>(const_cast<TControl*>(c));
}

void TControl::SetParent(TWinControl* AParent)
{
    if (AParent == FParent) return;
    if (AParent == this) throw EInvalidOperation("A control cannot have itself as its parent");
    // The old parent lets go before the new one takes the control; a null AParent only detaches
    // it.
    if (FParent) FParent->RemoveControl(this);
    if (AParent) AParent->InsertControl(this);
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    ClampBounds(ALeft, ATop, AWidth, AHeight);
    int w = AWidth, h = AHeight;
    // Constraints apply after AutoSize and so win: an autosize width of 500 with MaxWidth 300 ends
    // as 300.
    if (FAutoSize && !Loading()) CanAutoSize(w, h);
    FConstraints.Constrain(w, h);
    // Unchanged bounds cause no repaint, no realign and no Resize.
    if (ALeft == FLeft && ATop == FTop && w == FWidth && h == FHeight) return;
    const bool resized = w != FWidth || h != FHeight;
    // The parent repaints, with erasing, the rectangle the control leaves.
    if (FVisible && HasParentWindow() && !IsLoadingOrDestroying()) {
        const TRect old = BoundsRect();
        InvalidateRect(FParent->Handle(), &old, true);
    }
    FLeft = ALeft;
    FTop = ATop;
    FWidth = w;
    FHeight = h;
    Invalidate();
    RequestAlign();
    // Resize follows size changes only, not moves, and not while loading.
    if (resized && !Loading()) Resize();
}

void ClampBounds(int& left, int& top, int& width, int& height)
{
    // Positions stay within plus or minus 2^24 = 16,777,216 and sizes within 0 to 32767, so left +
    // width cannot overflow an int.
    constexpr int kMaxPosition = 1 << 24, kMaxSize = 32767;
    left = std::clamp(left, -kMaxPosition, kMaxPosition);
    top = std::clamp(top, -kMaxPosition, kMaxPosition);
    width = std::clamp(width, 0, kMaxSize);
    height = std::clamp(height, 0, kMaxSize);
}

TRect TControl::ClientRect()
{
    return {0, 0, FWidth, FHeight};
}

void TControl::SetClientWidth(int value)
{
    const TRect c = ClientRect();
    // Adds back the nonclient part (bounds minus client), which this ClientRect makes 0.
    SetWidth(value + (FWidth - c.Width()));
}

void TControl::SetClientHeight(int value)
{
    const TRect c = ClientRect();
    SetHeight(value + (FHeight - c.Height()));
}

TPoint TControl::ClientOrigin()
{
    if (!FParent) return {FLeft, FTop};
    const TPoint p = FParent->ClientOrigin();
    // Offsets add up the parent chain: a parent origin of (100, 50) and FLeft, FTop of (10, 10)
    // give (110, 60).
    return {p.X + FLeft, p.Y + FTop};
}

TPoint TControl::ClientToScreen(TPoint point)
{
    const TPoint o = ClientOrigin();
    return {point.X + o.X, point.Y + o.Y};
}

TPoint TControl::ScreenToClient(TPoint point)
{
    const TPoint o = ClientOrigin();
    return {point.X - o.X, point.Y - o.Y};
}

void TControl::SetAlign(TAlign value)
{
    if (value == FAlign) return;
    const TAlign old = FAlign;
    FAlign = value;
    // Returning to alNone from another alignment skips the realign; the control keeps the place
    // its last alignment gave it.
    if (old != alNone && value == alNone) return;
    RequestAlign();
}

void TControl::RequestAlign()
{
    if (FParent) FParent->Realign();
}

void TControl::SetAutoSize(bool value)
{
    if (value == FAutoSize) return;
    FAutoSize = value;
    // Turning AutoSize on applies it at once; turning it off keeps the current size.
    if (value) AdjustSize();
}

bool TControl::CanAutoSize(int&, int&)
{
    // No content size at this level; w and h stay as given, and SetBounds ignores the result.
    return false;
}

void TControl::AdjustSize()
{
    // Re-applying the current bounds runs CanAutoSize and the constraints in SetBounds.
    if (!Loading()) SetBounds(FLeft, FTop, FWidth, FHeight);
}

void TControl::Resize()
{
    if (OnResize) OnResize(this);
}

void TControl::Changed()
{
    Perform(CM_CHANGED, 0, reinterpret_cast<LPARAM>(this));
}

void TControl::Loaded()
{
    TComponent::Loaded();
    if (FParent) {
        // SetParentColor and SetParentFont skip the update while loading, so it is done here once
        // loading ends.
        if (FParentColor) Perform(CM_PARENTCOLORCHANGED);
        if (FParentFont) Perform(CM_PARENTFONTCHANGED);
    }
}

// ---- Appearance -------------------------------------------------------------

bool TControl::Showing() const
{
    // At this level a control without a parent never counts as showing.
    return FVisible && FParent && FParent->Showing();
}

void TControl::SetVisible(bool value)
{
    if (value == FVisible) return;
    FVisible = value;
    Perform(CM_VISIBLECHANGED, value ? 1 : 0);
    RequestAlign();
}

void TControl::SetEnabled(bool value)
{
    if (value == FEnabled) return;
    FEnabled = value;
    Perform(CM_ENABLEDCHANGED);
}

void TControl::SetColor(TColor value)
{
    // Any explicit colour, even the current one, stops following the parent; CMParentColorChanged
    // sets FParentColor back after calling this.
    if (value != FColor) {
        FColor = value;
        FParentColor = false;
        Perform(CM_COLORCHANGED);
    } else {
        FParentColor = false;
    }
}

void TControl::SetParentColor(bool value)
{
    if (value == FParentColor) return;
    FParentColor = value;
    if (value && FParent && !Loading()) Perform(CM_PARENTCOLORCHANGED);
}

void TControl::FontObjectChanged()
{
    // A font change from outside turns ParentFont off; the one CMParentFontChanged makes under
    // FUpdatingFont does not.
    if (!FUpdatingFont) FParentFont = false;
    Perform(CM_FONTCHANGED);
}

void TControl::SetParentFont(bool value)
{
    if (value == FParentFont) return;
    FParentFont = value;
    if (value && FParent && !Loading()) Perform(CM_PARENTFONTCHANGED);
}

void TControl::SetCursor(TCursor value)
{
    if (value == FCursor) return;
    FCursor = value;
    Perform(CM_CURSORCHANGED);
}

void TControl::SetText(const std::string& value)
{
    if (value == FText) return;
    FText = value;
    Perform(CM_TEXTCHANGED);
}

void TControl::SetName(const std::string& value)
{
    // The caption follows the name only while it still equals the old name, so a caption set by
    // hand is kept.
    const bool follow = (FControlStyle & csSetCaption) && !Loading() && Name() == FText;
    TComponent::SetName(value);
    if (follow) SetText(value);
}

// ---- Z-order ----------------------------------------------------------------

void TControl::BringToFront()
{
    if (FParent) FParent->SetZOrderOf(this, true);
}

void TControl::SendToBack()
{
    if (FParent) FParent->SetZOrderOf(this, false);
}

// ---- Messages ---------------------------------------------------------------

LRESULT TControl::Perform(UINT Msg, WPARAM WParam, LPARAM LParam)
{
    // Result starts at 0, which is what messages without a handler return.
    TMessage m{Msg, WParam, LParam, 0};
    if (WindowProc)
        WindowProc(m);
    else
        WndProc(m);
    return m.Result;
}

void TControl::WndProc(TMessage& Message)
{
    if (Message.Msg >= WM_MOUSEFIRST && Message.Msg <= WM_MOUSELAST) {
        // Without csDoubleClicks a double click arrives as a second button-down; each button's
        // double-click message lies the same distance past its down message, so one subtraction
        // serves all three.
        if (!(FControlStyle & csDoubleClicks)) {
            switch (Message.Msg) {
            case WM_LBUTTONDBLCLK:
            case WM_RBUTTONDBLCLK:
            case WM_MBUTTONDBLCLK: Message.Msg -= WM_LBUTTONDBLCLK - WM_LBUTTONDOWN; break;
            default: break;
            }
        }
        if (Message.Msg == WM_LBUTTONDOWN || Message.Msg == WM_LBUTTONDBLCLK) FControlState |= csLButtonDown;
        if (Message.Msg == WM_LBUTTONUP) FControlState &= ~csLButtonDown;
    }
    Dispatch(Message);
}

void TControl::Dispatch(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_LBUTTONDOWN: WMLButtonDown(Message); break;
    case WM_LBUTTONUP: WMLButtonUp(Message); break;
    case WM_LBUTTONDBLCLK: WMLButtonDblClk(Message); break;
    case WM_RBUTTONDOWN: WMRButtonDown(Message); break;
    case WM_RBUTTONUP: WMRButtonUp(Message); break;
    case WM_RBUTTONDBLCLK: WMRButtonDblClk(Message); break;
    case WM_MBUTTONDOWN: WMMButtonDown(Message); break;
    case WM_MBUTTONUP: WMMButtonUp(Message); break;
    case WM_MBUTTONDBLCLK: WMMButtonDblClk(Message); break;
    case WM_XBUTTONDOWN:
    // WMXButtonDown checks Msg itself to add ssDouble for the double click.
    case WM_XBUTTONDBLCLK: WMXButtonDown(Message); break;
    case WM_XBUTTONUP: WMXButtonUp(Message); break;
    case WM_MOUSEMOVE: WMMouseMove(Message); break;
    case WM_MOUSEWHEEL: WMMouseWheel(Message); break;
    case WM_CANCELMODE: WMCancelMode(Message); break;
    case CM_MOUSEENTER: CMMouseEnter(Message); break;
    case CM_MOUSELEAVE: CMMouseLeave(Message); break;
    case CM_FONTCHANGED: CMFontChanged(Message); break;
    case CM_TEXTCHANGED: CMTextChanged(Message); break;
    case CM_ENABLEDCHANGED: CMEnabledChanged(Message); break;
    case CM_COLORCHANGED: CMColorChanged(Message); break;
    case CM_VISIBLECHANGED: CMVisibleChanged(Message); break;
    case CM_PARENTCOLORCHANGED: CMParentColorChanged(Message); break;
    case CM_PARENTFONTCHANGED: CMParentFontChanged(Message); break;
    case CM_HITTEST: CMHitTest(Message); break;
    case CM_CURSORCHANGED: CMCursorChanged(Message); break;
    default: DefaultHandler(Message); break;
    }
}

// Messages with no handler are ignored at this level.
void TControl::DefaultHandler(TMessage&)
{
}

bool TControl::MouseCapture() const
{
    return GetCaptureControl() == this;
}

void TControl::SetMouseCapture(bool value)
{
    if (MouseCapture() == value) return;
    SetCaptureControl(value ? this : nullptr);
}

void TControl::DoMouseDown(TMessage& Message, TMouseButton Button, TShiftState Extra)
{
    const TPoint p = LParamToPoint(Message.LParam);
    MouseDown(Button, KeysToShiftState(Message.WParam) | Extra, p.X, p.Y);
}

void TControl::DoMouseUp(TMessage& Message, TMouseButton Button)
{
    const TPoint p = LParamToPoint(Message.LParam);
    MouseUp(Button, KeysToShiftState(Message.WParam), p.X, p.Y);
}

void TControl::WMLButtonDown(TMessage& Message)
{
    // Capture sends the release here even if the pointer has left the control.
    if (FControlStyle & csCaptureMouse) SetMouseCapture(true);
    if (FControlStyle & csClickEvents) FControlState |= csClicked;
    DoMouseDown(Message, mbLeft, 0);
}

void TControl::WMLButtonUp(TMessage& Message)
{
    if (FControlStyle & csCaptureMouse) SetMouseCapture(false);
    // Click fires only for a press that began on the control and a release inside its client area,
    // before MouseUp.
    if (FControlState & csClicked) {
        FControlState &= ~csClicked;
        if (PtInRect(ClientRect(), LParamToPoint(Message.LParam))) Click();
    }
    DoMouseUp(Message, mbLeft);
}

void TControl::WMLButtonDblClk(TMessage& Message)
{
    if (FControlStyle & csCaptureMouse) SetMouseCapture(true);
    // DblClick fires before the MouseDown that carries ssDouble.
    if (FControlStyle & csClickEvents) DblClick();
    DoMouseDown(Message, mbLeft, ssDouble);
}

void TControl::WMRButtonDown(TMessage& Message)
{
    DoMouseDown(Message, mbRight, 0);
}

void TControl::WMRButtonUp(TMessage& Message)
{
    DoMouseUp(Message, mbRight);
}

void TControl::WMRButtonDblClk(TMessage& Message)
{
    DoMouseDown(Message, mbRight, ssDouble);
}

void TControl::WMMButtonDown(TMessage& Message)
{
    DoMouseDown(Message, mbMiddle, 0);
}

void TControl::WMMButtonUp(TMessage& Message)
{
    DoMouseUp(Message, mbMiddle);
}

void TControl::WMMButtonDblClk(TMessage& Message)
{
    DoMouseDown(Message, mbMiddle, ssDouble);
}

namespace {
TMouseButton SideButton(WPARAM wParam)
{
    // XBUTTON2 in the high word gives mbExtra2; any other value gives mbExtra1.
    return HIWORD(wParam) == XBUTTON2 ? mbExtra2 : mbExtra1;
}
}  // namespace

void TControl::WMXButtonDown(TMessage& Message)
{
    const TShiftState extra = Message.Msg == WM_XBUTTONDBLCLK ? TShiftState{ssDouble} : 0;
    DoMouseDown(Message, SideButton(Message.WParam), extra);
}

void TControl::WMXButtonUp(TMessage& Message)
{
    DoMouseUp(Message, SideButton(Message.WParam));
}

void TControl::WMMouseMove(TMessage& Message)
{
    const TPoint p = LParamToPoint(Message.LParam);
    MouseMove(KeysToShiftState(Message.WParam), p.X, p.Y);
}

void TControl::WMMouseWheel(TMessage& Message)
{
    const TShiftState shift = KeysToShiftState(LOWORD(Message.WParam));
    const int delta = GET_WHEEL_DELTA_WPARAM(Message.WParam);
    // A result of 1 reports the wheel as used.
    Message.Result = DoMouseWheel(shift, delta, LParamToPoint(Message.LParam)) ? 1 : 0;
}

void TControl::WMCancelMode(TMessage&)
{
    // Ends capture and any pending click, so a later release does not Click.
    SetMouseCapture(false);
    FControlState &= ~csClicked;
}

bool TControl::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos)
{
    bool handled = false;
    if (OnMouseWheel) OnMouseWheel(this, Shift, WheelDelta, MousePos, handled);
    // Direction events run only when OnMouseWheel left the event unhandled; a zero delta raises
    // neither.
    if (!handled) {
        if (WheelDelta < 0 && OnMouseWheelDown) OnMouseWheelDown(this, Shift, MousePos, handled);
        if (WheelDelta > 0 && OnMouseWheelUp) OnMouseWheelUp(this, Shift, MousePos, handled);
    }
    return handled;
}

void TControl::Click()
{
    if (OnClick) OnClick(this);
}

void TControl::DblClick()
{
    if (OnDblClick) OnDblClick(this);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y)
{
    if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

// A notification of the control itself travels up to its parents, marked
// with the control it came from.
void TControl::CMMouseEnter(TMessage& Message)
{
    // The first control puts itself in LParam and parents pass it on unchanged, so every ancestor
    // learns which control the pointer entered.
    if (FParent) FParent->Perform(CM_MOUSEENTER, 0, Message.LParam ? Message.LParam : reinterpret_cast<LPARAM>(this));
}

void TControl::CMMouseLeave(TMessage& Message)
{
    if (FParent) FParent->Perform(CM_MOUSELEAVE, 0, Message.LParam ? Message.LParam : reinterpret_cast<LPARAM>(this));
}

void TControl::CMFontChanged(TMessage&)
{
    Invalidate();
}

void TControl::CMTextChanged(TMessage&)
{
    Invalidate();
}

void TControl::CMEnabledChanged(TMessage&)
{
    Invalidate();
}

void TControl::CMColorChanged(TMessage&)
{
    Invalidate();
}

void TControl::CMVisibleChanged(TMessage&)
{
    if (!HasParentWindow() || IsLoadingOrDestroying()) return;
    const TRect r = BoundsRect();
    // The parent repaints, with erasing, the place the control shows in or leaves.
    InvalidateRect(FParent->Handle(), &r, true);
}

void TControl::CMParentColorChanged(TMessage&)
{
    if (FParentColor && FParent) {
        SetColor(FParent->Color());
        // SetColor cleared FParentColor; it is set again because the colour came from the parent.
        FParentColor = true;
    }
}

void TControl::CMParentFontChanged(TMessage&)
{
    if (FParentFont && FParent) {
        FUpdatingFont = true;
        try {
            FFont.Assign(FParent->Font());
        } catch (...) {
            // FUpdatingFont must fall even on failure, or later font changes would no longer turn
            // ParentFont off.
            FUpdatingFont = false;
            throw;
        }
        FUpdatingFont = false;
        FParentFont = true;
    }
}

void TControl::CMHitTest(TMessage& Message)
{
    Message.Result = HTCLIENT;
}

void TControl::CMCursorChanged(TMessage&)
{
    // A pointer resting on the control takes the new shape without waiting for a move.
    if (Loading() || GetCapture()) return;
    TPoint point;
    GetCursorPos(point);
    // Only when the control found under the pointer is this one, not a child or sibling covering
    // it.
    if (FindDragTarget(point, true) == this) RefreshPointerShape();
}
