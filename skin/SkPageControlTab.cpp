// TskTab: the tab control base, its strip's place, its style and its border.
#include "skin/SkPageControl.h"
#include "skin/SkStyleApply.h"

namespace {

constexpr int kControlBorderColor = 25;
constexpr int kControlBackgroundColor = 26;
// The pages sit this far inside the border.
constexpr int kPageInset = 3;

}  // namespace

// The strip is not made here; height 80 is stored directly without going through SetBounds.
TskTab::TskTab(TComponent* AOwner) : TskControl<TCustomPanel>(AOwner)
{
    SetBevelOuter(bvNone);
    SetBevelInner(bvNone);
    SetBorderWidth(0);
    FText.assign(1, ' ');
    FHeight = 80;
}

TskTab::~TskTab() = default;

void TskTab::CreateStrip()
{
    // The style is applied after the strip exists, so UIStyleChanged can load the strip's images
    // and colour.
    FTopPanel = CreateTopPanel();
    FTopPanel->SetParent(this);
    SetUIStyle(GetSkFormStyle(Owner()));
}

void TskTab::Notification(TComponent* component, TOperation operation)
{
    TskControl<TCustomPanel>::Notification(component, operation);
    // The strip pointer is dropped when the strip is freed, so every later use falls back to the
    // defaults that check for null.
    if (operation == opRemove && component == FTopPanel) FTopPanel = nullptr;
}

int TskTab::LeftMargin() const
{
    // Without a strip this reports 10, the strip's own starting margin.
    return FTopPanel ? FTopPanel->LeftMargin() : 10;
}

void TskTab::SetLeftMargin(int value)
{
    if (FTopPanel) FTopPanel->SetLeftMargin(value);
}

int TskTab::TabIndex() const
{
    return FTopPanel ? FTopPanel->TabIndex() : -1;
}

void TskTab::SetTabIndex(int Index)
{
    // Goes through the strip without FromMouse, so OnChanging is not asked.
    if (FTopPanel) FTopPanel->SetTabIndex(Index);
}

void TskTab::SetBorderColor(TColor value)
{
    if (value == FBorderColor) return;
    FBorderColor = value;
    BorderColorChanged();
}

void TskTab::BorderColorChanged()
{
    Invalidate();
    if (FTopPanel) FTopPanel->Invalidate();
}

void TskTab::SetTabPosition(TskTabPosition value)
{
    if (value == FTabPosition) return;
    FTabPosition = value;
    // Bottom images are prepared differently, so they are reloaded. Realign then moves the strip
    // to the other edge and re-insets the pages.
    if (FTopPanel) FTopPanel->LoadImages();
    Realign();
    Invalidate();
}

void TskTab::UIStyleChanged()
{
    if (FTopPanel) {
        FTopPanel->LoadImages();
        FTopPanel->SetColor(ThemeColor(kControlBackgroundColor));
    }
    SetBorderColor(ThemeColor(kControlBorderColor));
    // The WinXP table style gives a white page area; other styles use the theme background colour
    // that the strip also takes.
    SetColor(TableStyle() == TskUIStyle::WinXP ? clWhite : ThemeColor(kControlBackgroundColor));
    // The images may change the strip height, so the strip and pages are placed again before the
    // children get the style.
    Realign();
    UpdateUIStyle(UIStyle(), FileTheme());
}

void TskTab::UpdateUIStyle(TskUIStyle UIStyle, TskFileTheme* FileTheme)
{
    ContainerApplyUIStyle(this, UIStyle, FileTheme);
}

TRect TskTab::StripRect()
{
    const int height = FTopPanel ? FTopPanel->StripHeight() : 0;
    // For example, with a strip height of 26 at the bottom of a control 200 high, the strip is
    // placed at (0,174)-(Width,200).
    return FTabPosition == skTop ? TRect(0, 0, Width(), height) : TRect(0, Height() - height, Width(), Height());
}

void TskTab::PlaceStrip()
{
    if (FTopPanel) FTopPanel->SetBoundsRect(StripRect());
}

void TskTab::AdjustClientRect(TRect& Rect)
{
    const int strip = FTopPanel ? FTopPanel->StripHeight() : 0;
    const int top = kPageInset + (FTabPosition == skTop ? strip : 0);
    const int bottom = kPageInset + (FTabPosition == skBottom ? strip : 0);
    // For example, with the strip on top, a strip height of 26 and a client rect of (0,0,300,200),
    // the result is (3,29,297,197).
    Rect = TRect(Rect.Left + kPageInset, Rect.Top + top, Rect.Right - kPageInset, Rect.Bottom - bottom);
}

void TskTab::AlignControls(TControl* AControl, TRect& Rect)
{
    // The strip is placed on every alignment before the base positions the pages.
    PlaceStrip();
    TskControl<TCustomPanel>::AlignControls(AControl, Rect);
}

void TskTab::Paint()
{
    const int width = Width(), height = Height();
    TCanvas& canvas = FOffscreen.Prepare(width, height);
    canvas.Brush()->SetColor(Color());
    canvas.FillRect(TRect(0, 0, width, height));
    // The border runs down the sides and along the far edge; the strip's bar
    // closes it on the strip's side.
    const int strip = FTopPanel ? FTopPanel->StripHeight() : 0;
    canvas.Brush()->SetColor(FBorderColor);
    if (FTabPosition == skTop) {
        // The side lines start one row inside the strip (y 25 for a strip height of 26), so they
        // meet the strip's bar.
        const int top = strip - 1;
        canvas.FillRect(TRect(0, top, 1, height));
        canvas.FillRect(TRect(0, height - 1, width, height));
        canvas.FillRect(TRect(width - 1, top, width, height));
    } else {
        // Mirrored: the side lines end one row into the strip at the bottom.
        const int bottom = height - strip + 1;
        canvas.FillRect(TRect(0, 0, 1, bottom));
        canvas.FillRect(TRect(0, 0, width, 1));
        canvas.FillRect(TRect(width - 1, 0, width, bottom));
    }
    FOffscreen.CopyTo(*Canvas());
}
