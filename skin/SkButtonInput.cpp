// Skinned push buttons: pointer, keys, focus and the default button.
//
// A press (FMouseDown) is held either by the left mouse button or by Space or
// Enter while the button has the focus. Whatever ends it without a click (the
// pointer leaving, the focus or the capture going elsewhere, Escape, the button
// being disabled or hidden) lets go of it, so no sequence of input leaves a
// button looking pressed.
#include "skin/SkButton.h"

#include "classlib/system/Exceptions.h"

void TskCustomButton::CreateWnd()
{
    TskControl<TCustomControl>::CreateWnd();
    FActiveDefault = FDefault;
}

void TskCustomButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft) {
        FMouseDown = true;
        FPressKey = 0;
        StartRepeat();
        if (FTabStop && CanFocus()) {
            try {
                SetFocus();
            } catch (const Exception&) {
                // Not focusable at this moment: the press goes on without it.
            }
        }
        Invalidate();
    }
    TskControl<TCustomControl>::MouseDown(Button, Shift, X, Y);
}

void TskCustomButton::MouseMove(TShiftState Shift, int X, int Y)
{
    // A pixel exactly at the width or the height still counts as inside.
    if ((X < 0 || Y < 0 || X > Width() || Y > Height()) && (FMouseIn || (FMouseDown && FPressKey == 0))) {
        FMouseIn = false;
        if (FPressKey == 0) FMouseDown = false;
        Invalidate();
    }
    TskControl<TCustomControl>::MouseMove(Shift, X, Y);
}

void TskCustomButton::KeyDown(uint16_t& Key, TShiftState Shift)
{
    TskControl<TCustomControl>::KeyDown(Key, Shift);
    if ((Key == VK_SPACE || Key == VK_RETURN) && Focused() && Enabled()) {
        if (!FMouseDown) Invalidate();
        FMouseDown = true;
        FPressKey = Key;
    }
}

void TskCustomButton::KeyUp(uint16_t& Key, TShiftState Shift)
{
    TskControl<TCustomControl>::KeyUp(Key, Shift);
    if (Key != 0 && Key == FPressKey && FMouseDown && Focused() && Enabled()) {
        FMouseDown = false;
        FPressKey = 0;
        Invalidate();
        Click();
    }
}

void TskCustomButton::CNKeyDown(TMessage& Message)
{
    // Escape takes back a press held by a key, whatever it does next.
    if (Message.WParam == VK_ESCAPE && FPressKey != 0) CancelPress();
    TskControl<TCustomControl>::CNKeyDown(Message);
}

void TskCustomButton::Dispatch(TMessage& Message)
{
    // The mouse capture went to another window: the button will not see the release.
    if (Message.Msg == WM_CAPTURECHANGED && FMouseDown && FPressKey == 0 &&
        static_cast<HWND>(Message.LParam) != (HandleAllocated() ? Handle() : 0))
        CancelPress();
    TskControl<TCustomControl>::Dispatch(Message);
}

void TskCustomButton::CMMouseEnter(TMessage& Message)
{
    // A child's notification passing through would carry it in LParam; a button has none.
    if (Message.LParam == 0) {
        FMouseIn = true;
        Invalidate();
        if (OnMouseEnter) OnMouseEnter(this);
    }
    TskControl<TCustomControl>::CMMouseEnter(Message);
}

void TskCustomButton::CMMouseLeave(TMessage& Message)
{
    if (Message.LParam == 0) {
        FMouseIn = false;
        if (FPressKey == 0) CancelPress();
        Invalidate();
        if (OnMouseExit) OnMouseExit(this);
    }
    TskControl<TCustomControl>::CMMouseLeave(Message);
}

void TskCustomButton::CMDialogKey(TMessage& Message)
{
    const bool enter = Message.WParam == VK_RETURN && FActiveDefault;
    const bool escape = Message.WParam == VK_ESCAPE && FCancel;
    const bool plain = (KeyDataToShiftState(Message.LParam) & (ssShift | ssCtrl | ssAlt)) == 0;
    if ((enter || escape) && plain && CanFocus()) {
        Click();
        Message.Result = 1;
        return;
    }
    TskControl<TCustomControl>::CMDialogKey(Message);
}

void TskCustomButton::CMDialogChar(TMessage& Message)
{
    // A button on a hidden or disabled page cannot take its accelerator.
    if (IsAccel(static_cast<uint32_t>(Message.WParam), Caption()) && CanFocus()) {
        Click();
        Message.Result = 1;
        return;
    }
    TskControl<TCustomControl>::CMDialogChar(Message);
}

void TskCustomButton::CMFocusChanged(TMessage& Message)
{
    auto* focused = dynamic_cast<TskCustomButton*>(reinterpret_cast<TWinControl*>(Message.LParam));
    const bool activeDefault = focused ? focused == this : FDefault;
    if (activeDefault != FActiveDefault) {
        FActiveDefault = activeDefault;
        Invalidate();
    }
    TskControl<TCustomControl>::CMFocusChanged(Message);
}

void TskCustomButton::CMEnabledChanged(TMessage& Message)
{
    // A disabled button lets go of the mouse: the release must not click it.
    if (!Enabled()) {
        Perform(WM_CANCELMODE);
        FMouseIn = false;
    }
    TskControl<TCustomControl>::CMEnabledChanged(Message);
    EnableChanged();
}

void TskCustomButton::CMVisibleChanged(TMessage& Message)
{
    if (!Visible()) {
        Perform(WM_CANCELMODE);
        FMouseIn = false;
    }
    TskControl<TCustomControl>::CMVisibleChanged(Message);
}

void TskCustomButton::CMTextChanged(TMessage& Message)
{
    TskControl<TCustomControl>::CMTextChanged(Message);
    CaptionChanged();
}

void TskCustomButton::CMFontChanged(TMessage& Message)
{
    TskControl<TCustomControl>::CMFontChanged(Message);
    FontChanged();
}

void TskCustomButton::WMSetFocus(TMessage& Message)
{
    TskControl<TCustomControl>::WMSetFocus(Message);
    Invalidate();
}

void TskCustomButton::WMKillFocus(TMessage& Message)
{
    CancelPress();
    TskControl<TCustomControl>::WMKillFocus(Message);
    Invalidate();
}

void TskCustomButton::WMCancelMode(TMessage& Message)
{
    CancelPress();
    TskControl<TCustomControl>::WMCancelMode(Message);
}
