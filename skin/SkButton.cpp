// Skinned push buttons: construction, properties and the click.
#include "skin/SkButton.h"

#include "classlib/controls/Timer.h"
#include "classlib/system/Exceptions.h"
#include "skin/SkStyleApply.h"

#include <algorithm>

namespace {

// Style entries the buttons read.
constexpr int kButtonImage = 1;
constexpr int kButtonTransparentBool = 2;

// Registers the published property names once per process: the lambda runs on the first call to
// initialise the local static, and every later call from a constructor does nothing.
void RegisterButtonProperties()
{
    static const bool registered = [] {
        RegisterPublishedProperties<TskCustomButton>({"Anchors", "ParentColor", "Font", "ShowHint", "Caption",
                                                      "AutoSize", "Visible", "ParentShowHint", "ParentFont",
                                                      "TabStop", "OnEnter", "OnExit"});
        // These names are added for TskButton on top of the TskCustomButton list above.
        RegisterPublishedProperties<TskButton>(
            {"FileTheme", "UIStyle", "Cancel", "Default", "Enabled", "TabOrder", "Transparent", "ModalResult",
             "FocusedRectMargin", "Glyph", "Layout", "Spacing", "MouseContinuouslyDownInterval", "OnClick",
             "OnMouseMove", "OnMouseDown", "OnMouseUp", "OnKeyDown", "OnKeyUp", "OnKeyPress", "OnMouseEnter",
             "OnMouseExit", "OnMouseContinuouslyDown", "ResHandle"});
        return true;
    }();
    (void)registered;
}

}  // namespace

TskCustomButton::TskCustomButton(TComponent* AOwner) : TskControl<TCustomControl>(AOwner)
{
    RegisterButtonProperties();
    // Neither double clicks nor child controls; the face covers the whole area.
    FControlStyle = (FControlStyle & ~(csDoubleClicks | csAcceptsControls)) | csOpaque;
    FTabStop = true;
    // The button takes the style of its owner's form.
    SetUIStyle(GetSkFormStyle(AOwner));
}

TskCustomButton::~TskCustomButton() = default;

void TskCustomButton::SetDefault(bool value)
{
    FDefault = value;
    // Without a handle only the flag changes; CreateWnd later copies FDefault into FActiveDefault.
    if (!HandleAllocated()) return;
    // Every button looks again at who would take Enter now.
    if (TCustomForm* form = GetParentForm(this))
        form->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(form->ActiveControl()));
}

void TskCustomButton::SetTransparent(bool value)
{
    FTransparent = value;
    SetPicTransparent(value);
    TransparentChanged();
}

void TskCustomButton::SetFocusedRectMargin(int value)
{
    // Setting the same value again causes no repaint.
    if (value == FFocusedRectMargin) return;
    FFocusedRectMargin = value;
    Invalidate();
}

void TskCustomButton::SetAutoSize(bool value)
{
    if (value == FAutoSize) return;
    // The base setter runs first so that FAutoSize already holds the new value when
    // AutoSizeChanged reads it.
    TskControl<TCustomControl>::SetAutoSize(value);
    AutoSizeChanged();
}

void TskCustomButton::AutoSizeChanged()
{
    if (FAutoSize) {
        // One face of the style; an empty or missing image counts as 74 x 21.
        TBitmap image;
        try {
            // If the style cannot supply its image, the exception is caught and the image is
            // treated as empty, which selects the fixed size.
            ThemeBitmap(kButtonImage, image);
        } catch (const Exception&) {
            image.SetSize(0, 0);
        }
        // The style image holds three faces side by side, so one face is a third of its width: a
        // 225 x 23 image gives a 75 x 23 button.
        const int width = image.Empty() ? 74 : image.Width() / 3;
        const int height = image.Empty() ? 21 : image.Height();
        SetBounds(Left(), Top(), width, height);
    }
    Invalidate();
}

void TskCustomButton::CaptionChanged()
{
    Invalidate();
}

void TskCustomButton::FontChanged()
{
    Invalidate();
}

void TskCustomButton::TransparentChanged()
{
    Invalidate();
}

void TskCustomButton::EnableChanged()
{
    Invalidate();
}

void TskCustomButton::StartRepeat()
{
    // The timer is created on the first press and kept afterwards; it starts disabled so that it
    // cannot tick before its interval is set.
    if (!FRepeatTimer) {
        FRepeatTimer = &Create<TTimer>();
        FRepeatTimer->SetEnabled(false);
        FRepeatTimer->SetOnTimer([this](TObject*) {
            if (OnMouseContinuouslyDown) OnMouseContinuouslyDown(this);
        });
    }
    // If the timer is already running, a second press does not restart its interval.
    if (FRepeatTimer->Enabled()) return;
    // A negative interval is clamped to 0.
    FRepeatTimer->SetInterval(static_cast<UINT>(std::max(FMouseContinuouslyDownInterval, 0)));
    FRepeatTimer->SetEnabled(true);
}

void TskCustomButton::StopRepeat()
{
    if (FRepeatTimer) FRepeatTimer->SetEnabled(false);
}

void TskCustomButton::CancelPress()
{
    StopRepeat();
    // The key is cleared before the early return, so a held key is always forgotten even when no
    // press is showing.
    FPressKey = 0;
    if (!FMouseDown) return;
    FMouseDown = false;
    Invalidate();
}

void TskCustomButton::Click()
{
    // The press ends before the form receives ModalResult and before OnClick runs.
    CancelPress();
    if (TCustomForm* form = GetParentForm(this)) form->SetModalResult(FModalResult);
    TskControl<TCustomControl>::Click();
}

// ---- TskButton --------------------------------------------------------------

TskButton::TskButton(TComponent* AOwner) : TskCustomButton(AOwner)
{
    FWidth = 80;
    FHeight = 27;
    // Any change to the glyph repaints the button.
    FGlyph.OnChange = [this](TObject*) { Invalidate(); };
    // Again, now that the style's Transparent applies.
    SetUIStyle(UIStyle());
}

void TskButton::UIStyleChanged()
{
    // Setting it through SetTransparent also updates PicTransparent and repaints the button.
    SetTransparent(ThemeBool(kButtonTransparentBool));
}

void TskButton::SetLayout(TButtonLayout value)
{
    if (value == FLayout) return;
    FLayout = value;
    Invalidate();
}

void TskButton::SetSpacing(int value)
{
    if (value == FSpacing) return;
    FSpacing = value;
    Invalidate();
}
