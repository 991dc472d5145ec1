// Skinned check boxes and radio buttons: state, clicks, keys and focus.
#include "skin/SkCheckBox.h"

#include "classlib/controls/ControlRegistry.h"
#include "classlib/system/Exceptions.h"
#include "skin/SkStyleApply.h"

namespace {

void RegisterCheckBoxProperties()
{
    // The static local makes registration run once per process, however many check boxes or radio
    // buttons are built.
    static const bool registered = [] {
        RegisterPublishedProperties<TskCheckBox>(
            {"UIStyle", "FileTheme", "Anchors", "ShowHint", "Visible", "ParentShowHint", "ParentFont", "AutoSize",
             "Checked", "Caption", "Enabled", "Font", "Color", "TabOrder", "TabStop", "ParentColor", "State",
             "Transparent", "OnClick", "OnDblClick", "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnKeyDown",
             "OnKeyPress", "OnKeyUp", "OnEnter", "OnExit"});
        RegisterPublishedProperties<TskRadioButton>({"GroupIndex"});
        return true;
    }();
    (void)registered;
}

}  // namespace

TskCheckBox::TskCheckBox(TComponent* AOwner) : TskControl<TCustomControl>(AOwner)
{
    RegisterCheckBoxProperties();
    // The base is opaque because Paint fills the whole area. Double clicks are turned off here,
    // and TskRadioButton turns them back on.
    FControlStyle = (FControlStyle & ~(csDoubleClicks | csAcceptsControls)) | csOpaque;
    FTabStop = true;
    FAutoSize = true;
    // Calling SetUIStyle runs UIStyleChanged, and so AdjustAutoSize, before the default size below
    // is set.
    SetUIStyle(GetSkFormStyle(AOwner));
    // The size it has until its caption, font or style first fits it.
    FWidth = 93;
    FHeight = 17;
}

void TskCheckBox::SetChecked(bool value)
{
    // An unchanged value returns early, so CheckStateChanged, and with it OnClick, runs only on a
    // real change.
    if (value == FChecked) return;
    FChecked = value;
    Invalidate();
    CheckStateChanged();
}

void TskCheckBox::SetTransparent(bool value)
{
    if (value == FTransparent) return;
    FTransparent = value;
    Invalidate();
}

void TskCheckBox::SetAutoSize(bool value)
{
    if (value == FAutoSize) return;
    // The base setter runs first, so AdjustAutoSize sees the new flag.
    TskControl<TCustomControl>::SetAutoSize(value);
    AdjustAutoSize();
    Invalidate();
}

void TskCheckBox::AdjustAutoSize()
{
    // While loading, sizing waits for Loaded, when caption and font are final.
    if (!FAutoSize || Loading()) return;
    TBitmap mark;
    LoadMark(mark);
    // Only the font metrics of the off-screen canvas are used here; nothing is drawn on it.
    TCanvas& canvas = *FOffscreen.Bitmap().Canvas();
    canvas.Font()->Assign(Font());
    // Example: a text height of 13 and a 13 x 13 mark give a height of max(15, 13) + 4 = 19. A
    // 50-pixel caption gives a width of 13 + 50 + 8 = 71.
    const int height = std::max(canvas.TextHeight("W") + 2, mark.Height()) + 4;
    const int width = mark.Width() + canvas.TextWidth(Caption()) + 8;
    SetBounds(Left(), Top(), width, height);
}

void TskCheckBox::UIStyleChanged()
{
    // The mark is fetched at every paint; only its size may matter here.
    AdjustAutoSize();
}

void TskCheckBox::Loaded()
{
    TskControl<TCustomControl>::Loaded();
    AdjustAutoSize();
}

bool TskCheckBox::NeedDrawFocus()
{
    return FTabStop && Focused();
}

void TskCheckBox::RaiseOnClick()
{
    if (!Loading() && OnClick) OnClick(this);
}

void TskCheckBox::CheckStateChanged()
{
    RaiseOnClick();
}

void TskCheckBox::DoClick()
{
    // Toggle is a hook that runs before the state flips; by default it does nothing.
    Toggle();
    SetChecked(!FChecked);
}

void TskCheckBox::Click()
{
    // OnClick comes from the state change DoClick makes, so a click that
    // changes nothing raises nothing and one that does raises it once.
    DoClick();
}

void TskCheckBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft && CanFocus()) {
        // A failed focus change is caught so the mouse press still reaches the base handler.
        try {
            SetFocus();
        } catch (const Exception&) {
            // Not focusable at this moment; the click still comes with the release.
        }
    }
    TskControl<TCustomControl>::MouseDown(Button, Shift, X, Y);
}

void TskCheckBox::KeyUp(uint16_t& Key, TShiftState Shift)
{
    TskControl<TCustomControl>::KeyUp(Key, Shift);
    // The base handler runs first. Radio buttons return false from WantKeyUp, so only check boxes
    // click on a released Space or Enter.
    if (WantKeyUp() && (Key == VK_SPACE || Key == VK_RETURN) && Focused() && Enabled()) {
        Invalidate();
        Click();
    }
}

void TskCheckBox::CMDialogChar(TMessage& Message)
{
    if (IsAccel(static_cast<uint32_t>(Message.WParam), Caption()) && CanFocus()) {
        try {
            SetFocus();
        } catch (const Exception&) {
        }
        Click();
        // A result of 1 marks the accelerator as handled, and the base handler is not called.
        Message.Result = 1;
        return;
    }
    TskControl<TCustomControl>::CMDialogChar(Message);
}

void TskCheckBox::CMTextChanged(TMessage& Message)
{
    TskControl<TCustomControl>::CMTextChanged(Message);
    // Both a caption change and a font change (below) can alter the fitted size.
    AdjustAutoSize();
    Invalidate();
}

void TskCheckBox::CMFontChanged(TMessage& Message)
{
    TskControl<TCustomControl>::CMFontChanged(Message);
    AdjustAutoSize();
    Invalidate();
}

void TskCheckBox::WMSetFocus(TMessage& Message)
{
    TskControl<TCustomControl>::WMSetFocus(Message);
    Invalidate();
}

void TskCheckBox::WMKillFocus(TMessage& Message)
{
    TskControl<TCustomControl>::WMKillFocus(Message);
    Invalidate();
}

// ---- TskRadioButton ---------------------------------------------------------

TskRadioButton::TskRadioButton(TComponent* AOwner) : TskCheckBox(AOwner)
{
    FControlStyle |= csDoubleClicks;
}

void TskRadioButton::CheckStateChanged()
{
    // Unchecking the others calls their CheckStateChanged, which returns here because they are
    // unchecked, so only the newly checked button raises OnClick.
    if (!Checked()) return;
    if (TWinControl* parent = Parent()) {
        // Only siblings under the same parent are searched, so a group index is local to one
        // parent.
        for (int i = 0; i < parent->ControlCount(); ++i) {
            auto* other = dynamic_cast<TskRadioButton*>(parent->Controls(i));
            if (other && other != this && other->FGroupIndex == FGroupIndex) other->SetChecked(false);
        }
    }
    RaiseOnClick();
}

void TskRadioButton::DoClick()
{
    if (!Checked()) SetChecked(true);
}

void TskRadioButton::WMSetFocus(TMessage& Message)
{
    TskCheckBox::WMSetFocus(Message);
    // WParam of WM_SETFOCUS is the window that lost focus.
    TWinControl* from = FindControl(static_cast<HWND>(Message.WParam));
    if (from && from != this && from->ClassName() == "TskRadioGroupButton") Click();
}
