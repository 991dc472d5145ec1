// The captioned panel: properties, style, painting and the roll-up button's
// hover look and click.
#include "skin/SkPanel.h"

#include "skin/SkDraw.h"
#include "skin/SkStyleApply.h"
#include "skin/SkUtils.h"

#include <algorithm>

namespace {

constexpr int kMenuSelectedFontColor = 20;
constexpr int kControlBorderColor = 25;
constexpr int kSideChannelBarImage = 42;
// The roll-up button's picture: 1 expanded, 2 expanded under the pointer,
// 3 collapsed, 4 collapsed under the pointer; 13 x 12 each.
constexpr const char* kPanelButton = "PANEL_BUTTON";
constexpr int kButtonWidth = 13;
constexpr int kButtonHeight = 12;
// The button's distance from the right edge.
constexpr int kButtonRightGap = 4;

// The same one-time registration of published property names, for panels.
void RegisterPanelProperties()
{
    static const bool registered = [] {
        RegisterPublishedProperties<TskPanel>({"Height", "FileTheme", "UIStyle", "BorderColor", "Font", "Caption",
                                               "ShowButton", "CaptionFontColor", "Anchors", "Align", "TabStop",
                                               "TabOrder", "Color", "Visible", "OnPush", "OnPop", "OnClick",
                                               "OnDblClick", "OnEnter", "OnExit", "OnMouseDown", "OnMouseMove",
                                               "OnMouseUp", "OnResize"});
        return true;
    }();
    (void)registered;
}

}  // namespace

// FFullHeight holds the expanded height; it starts equal to the 100-pixel height.
TskPanel::TskPanel(TComponent* AOwner) : TskControl<TCustomPanel>(AOwner)
{
    RegisterPanelProperties();
    SetBevelOuter(bvNone);
    SetBevelInner(bvNone);
    FWidth = 100;
    FHeight = 100;
    FFullHeight = 100;
    SetUIStyle(GetSkFormStyle(AOwner));
}

// Clears the shared flag that MouseUp holds, so a roll that frees the panel is noticed.
TskPanel::~TskPanel()
{
    *FAlive = false;
}

void TskPanel::SetBorderColor(TColor value)
{
    if (value == FBorderColor) return;
    FBorderColor = value;
    Invalidate();
}

void TskPanel::SetShowButton(bool value)
{
    if (value == FShowButton) return;
    FShowButton = value;
    Invalidate();
}

void TskPanel::SetCaptionFontColor(TColor value)
{
    if (value == FCaptionFontColor) return;
    FCaptionFontColor = value;
    Invalidate();
}

void TskPanel::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // While FAnimating, heights pass through unchanged. For example, collapsed at 20 with a
    // request of 150, FFullHeight becomes 150 and the height stays 20. An equal height leaves
    // FFullHeight alone.
    ClampBounds(ALeft, ATop, AWidth, AHeight);
    if (!FAnimating) {
        // Expanded, a new height is the full height; collapsed, it is kept
        // for later and the panel stays as high as its bar.
        if (FUnrolled) {
            FFullHeight = AHeight;
        } else if (AHeight != FHeight) {
            FFullHeight = AHeight;
            AHeight = FHeight;
        }
    }
    TskControl<TCustomPanel>::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TskPanel::UIStyleChanged()
{
    SetColor(clWhite);
    ThemeBitmap(kSideChannelBarImage, FCaptionBar);
    SetBorderColor(ThemeColor(kControlBorderColor));
    SetCaptionFontColor(TableStyle() == TskUIStyle::MacOS ? clBlack : ThemeColor(kMenuSelectedFontColor));
    // Expanded and not animating, the panel is resized back to its stored full height.
    if (FUnrolled && !FAnimating) SetBounds(Left(), Top(), Width(), FFullHeight);
    Realign();
}

void TskPanel::FileThemeRemoved()
{
    TskControl<TCustomPanel>::FileThemeRemoved();
    // Without a file theme, the children get the DeepBlue style.
    ContainerApplyUIStyle(this, TskUIStyle::DeepBlue, nullptr);
}

void TskPanel::AdjustClientRect(TRect& Rect)
{
    // Children sit below the caption bar, 3 pixels inside each edge; for example, with a bar of 20
    // the client top is 23.
    Rect = TRect(Rect.Left + 3, Rect.Top + BarHeight() + 3, Rect.Right - 3, Rect.Bottom - 3);
}

bool TskPanel::HasButton() const
{
    // alClient, alLeft and alRight set the panel's height from its parent, so no roll button is
    // offered with them.
    return FShowButton && FAlign != alClient && FAlign != alLeft && FAlign != alRight;
}

TRect TskPanel::ButtonHitRect() const
{
    // For example, with Width 100 the hit rect spans x 82..95; with a bar of 20 its top is 4.
    const int left = Width() - 1 - kButtonWidth - kButtonRightGap;
    const int top = (BarHeight() - kButtonHeight) / 2;
    return TRect(left, top, left + kButtonWidth, top + kButtonHeight);
}

void TskPanel::DrawButton(TCanvas& Canvas)
{
    // The resource picture is loaded on first use only.
    if (FButtonImage.Empty()) FButtonImage.LoadFromResourceName(kPanelButton);
    TBitmap slice;
    // The slice is 1 expanded or 3 collapsed, plus 1 when the pointer is over the button.
    SpitBitmap(FButtonImage, slice, 4, (FUnrolled ? 1 : 3) + (FButtonHot ? 1 : 0));
    const TRect hit = ButtonHitRect();
    // The picture is drawn one pixel right of the hit rect. For example, with a bar of 20 the hit
    // rect bottom is 16, which gives y 4.
    const int x = Width() - kButtonWidth - kButtonRightGap;
    const int y = (hit.Bottom - kButtonHeight) / 2 + 2;
    Canvas.CopyRect(Bounds(x, y, slice.Width(), slice.Height()), slice.Canvas(),
                    TRect(0, 0, slice.Width(), slice.Height()));
}

void TskPanel::Paint()
{
    const int width = Width(), height = Height();
    // The off-screen bitmap is made at least FFullHeight high, even while collapsed.
    TCanvas& canvas = FOffscreen.Prepare(width, std::max(FFullHeight, height));
    canvas.Pen()->SetColor(FBorderColor);
    canvas.Brush()->SetColor(Color());
    canvas.Rectangle(0, 0, width, height);

    const int bar = BarHeight();
    if (!FCaptionBar.Empty())
        canvas.CopyRect(TRect(1, 0, width - 1, bar), FCaptionBar.Canvas(), TRect(0, 0, FCaptionBar.Width(), bar));
    canvas.Font()->Assign(Font());
    canvas.Font()->SetColor(FCaptionFontColor);
    canvas.Brush()->SetStyle(bsClear);
    TRect text(10, 0, width - 1, bar);
    canvas.DrawText(Caption(), text, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    canvas.Brush()->SetStyle(bsSolid);

    if (HasButton()) {
        // The hot state is refreshed from the cursor position on each paint.
        TPoint pointer(-1, -1);
        if (GetCursorPos(pointer)) pointer = ScreenToClient(pointer);
        FButtonHot = InRect(pointer, ButtonHitRect());
        DrawButton(canvas);
    }
    FOffscreen.CopyTo(*Canvas());
}

void TskPanel::UpdateButtonHot(bool hot)
{
    if (hot == FButtonHot) return;
    FButtonHot = hot;
    TBitmap& picture = FOffscreen.Bitmap();
    // Repaints everything when there is no handle or the off-screen picture does not match the
    // current width or is shorter than the bar.
    if (!HandleAllocated() || picture.Width() != Width() || picture.Height() < BarHeight()) {
        Invalidate();
        return;
    }
    // The picture's button in its new look, and only that part onto the screen.
    DrawButton(*picture.Canvas());
    const TRect hit = ButtonHitRect();
    // This is the same rect DrawButton draws into, so only the button reaches the screen.
    const TRect button = Bounds(Width() - kButtonWidth - kButtonRightGap, (hit.Bottom - kButtonHeight) / 2 + 2,
                                kButtonWidth, kButtonHeight);
    Canvas()->CopyRect(button, picture.Canvas(), button);
}

void TskPanel::MouseMove(TShiftState Shift, int X, int Y)
{
    if (HasButton()) UpdateButtonHot(Y <= BarHeight() && InRect(X, Y, ButtonHitRect()));
    TskControl<TCustomPanel>::MouseMove(Shift, X, Y);
}

void TskPanel::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft && HasButton() && InRect(X, Y, ButtonHitRect())) {
        const std::shared_ptr<bool> alive = FAlive;
        // Push is called when expanded, and Pop when collapsed.
        if (FUnrolled)
            Push();
        else
            Pop();
        // The roll handles messages; one of them may have freed the panel.
        if (!*alive) return;
        Invalidate();
    }
    // The base handler runs after the roll, unless the panel was freed, so OnMouseUp still fires.
    TskControl<TCustomPanel>::MouseUp(Button, Shift, X, Y);
}

void TskPanel::CMMouseLeave(TMessage& Message)
{
    // Leaving the panel clears the button's hot look.
    if (Message.LParam == 0 && HasButton()) UpdateButtonHot(false);
    TskControl<TCustomPanel>::CMMouseLeave(Message);
}
