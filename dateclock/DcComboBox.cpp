/*
 * A combo box that paints its own frame over the inherited paint and can pass the focus to another
 * control after a choice. The flat flag, together with the pointer-inside flag kept by the mouse
 * enter and leave handlers and the focus state, picks which frame DrawFrame draws. FFocusControl
 * is watched through free notifications, so the field is cleared when that control is freed.
 */
#include "dateclock/DcComboBox.h"

#include "classlib/controls/Panel.h"

TDcCustomComboBox::TDcCustomComboBox(TComponent* AOwner) : TCustomComboBox(AOwner) {}

void TDcCustomComboBox::SetFlat(bool value)
{
    if (value == FFlat) return;
    FFlat = value;
    Invalidate();
}

void TDcCustomComboBox::SetFocusControl(TWinControl* value)
{
    if (value == FFocusControl) return;
    // Drops the old control's notification; the new control is registered so that Notification
    // below can clear the field.
    if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
    FFocusControl = value;
    if (value) value->FreeNotification(this);
}

void TDcCustomComboBox::Notification(TComponent* component, TOperation operation)
{
    TCustomComboBox::Notification(component, operation);
    if (operation == opRemove && component == FFocusControl) FFocusControl = nullptr;
}

void TDcCustomComboBox::Paint()
{
    TCustomComboBox::Paint();
    DrawFrame(Canvas());
}

void TDcCustomComboBox::DrawFrame(TCanvas* canvas)
{
    const TRect r = ClientRect();
    canvas->Brush()->SetStyle(bsSolid);
    // Flat and idle: two face-coloured rings and then a window-coloured ring blend the edge away.
    // For a 100-pixel-wide client area they sit at 0..100, 1..99 and 2..98.
    if (FFlat && !FMouseInControl && !Focused()) {
        canvas->Brush()->SetColor(clBtnFace);
        canvas->FrameRect(r);
        canvas->FrameRect(InflateRect(r, -1, -1));
        canvas->Brush()->SetColor(clWindow);
        canvas->FrameRect(InflateRect(r, -2, -2));
        return;
    }
    // A dark line inside at the top and left, a face-coloured one inside at
    // the bottom and right, and the sunken outer edge around it all.
    canvas->Brush()->SetColor(clWindowFrame);
    canvas->FrameRect({r.Left + 1, r.Top + 1, r.Right, r.Bottom});
    canvas->Brush()->SetColor(clBtnFace);
    canvas->FrameRect({r.Left, r.Top, r.Right - 1, r.Bottom - 1});
    TRect edge = r;
    Frame3D(canvas, edge, clBtnShadow, clBtnHighlight, 1);
}

void TDcCustomComboBox::Select()
{
    TCustomComboBox::Select();
    // A pick made while the list is dropped down keeps the focus here; only one made with the list
    // closed moves it on.
    if (!DroppedDown()) MoveFocusOn();
}

void TDcCustomComboBox::KeyDown(uint16_t& Key, TShiftState Shift)
{
    // Taken before the inherited handler runs, which could change the drop-down state. Key is
    // zeroed afterward so the Enter goes no further.
    const bool enterOnClosedList = Key == VK_RETURN && !DroppedDown();
    TCustomComboBox::KeyDown(Key, Shift);
    if (enterOnClosedList && FFocusControl) {
        MoveFocusOn();
        Key = 0;
    }
}

void TDcCustomComboBox::MoveFocusOn()
{
    if (FFocusControl && FFocusControl->CanFocus()) FFocusControl->SetFocus();
}

void TDcCustomComboBox::CMMouseEnter(TMessage& Message)
{
    TCustomComboBox::CMMouseEnter(Message);
    FMouseInControl = true;
    // Only the flat look depends on the pointer, so only it needs a repaint.
    if (FFlat) Invalidate();
}

void TDcCustomComboBox::CMMouseLeave(TMessage& Message)
{
    TCustomComboBox::CMMouseLeave(Message);
    FMouseInControl = false;
    if (FFlat) Invalidate();
}
