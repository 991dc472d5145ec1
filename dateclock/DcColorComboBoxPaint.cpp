// TDcCustomColorComboBox: item drawing and the item and control heights.
#include "dateclock/DcColorComboBox.h"

#include "classlib/controls/Panel.h"
#include "dateclock/DcColorText.h"

namespace {
constexpr int kColorOnlyHeight = 25;
constexpr int kColorOnlyItemHeight = 15;
}  // namespace

void TDcCustomColorComboBox::DrawItem(int Index, TRect Rect, TOwnerDrawState State)
{
    TCanvas* c = Canvas();
    c->Font()->Assign(Font());
    c->Brush()->SetStyle(bsSolid);
    if (State & odSelected) {
        c->Brush()->SetColor(clHighlight);
        c->Font()->SetColor(clHighlightText);
    } else {
        c->Brush()->SetColor(Color());
        if (State & odDisabled) c->Font()->SetColor(clInactiveCaption);
    }
    // Background and focus rectangle are drawn before the index check, so a row with no valid item
    // still shows selection and focus.
    c->FillRect(Rect);
    if (State & odFocused) c->DrawFocusRect(Rect);
    if (Index < 0 || Index >= Items()->Count()) return;

    const std::string item = Items()->Strings(Index);
    TColor color = clNone;
    // An item that reads as no colour, or as clNone, gets only its background, with no swatch and
    // no text, even in csText.
    if (!DcItemColor(item, color) || color == clNone) return;
    c->Brush()->SetColor(color);
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetColor(clBlack);
    c->Pen()->SetWidth(1);
    const int h = Rect.Height();
    // For a row 17 high the swatch spans from Left+4 to Left+25 across and from Top+2 to Bottom-2
    // down. The text starts at Left+31, six pixels to its right.
    const TRect swatch{Rect.Left + 4, Rect.Top + 2, Rect.Left + 8 + h, Rect.Bottom - 2};
    switch (FDisplayStyle) {
    case csColor: c->Rectangle(Rect.Left + 3, Rect.Top + 3, Rect.Right - 3, Rect.Bottom - 3); return;
    case csText:
        c->Brush()->SetStyle(bsClear);
        c->TextRect(Rect, Rect.Left + 2, Rect.Top + 2, DcItemName(item));
        return;
    case csColorText: c->Rectangle(swatch); break;
    case csColor3DText: {
        // The 3D swatch is filled without a pen outline and framed one pixel outside itself.
        c->FillRect(swatch);
        TRect frame = InflateRect(swatch, 1, 1);
        Frame3D(c, frame, clBtnHighlight, clBtnShadow, 1);
        break;
    }
    }
    c->Brush()->SetStyle(bsClear);
    c->TextRect(Rect, Rect.Left + 8 + h + 6, Rect.Top + 2, DcItemName(item));
}

void TDcCustomColorComboBox::MeasureItem(int Index, int& Height)
{
    // csColor items are 15 high; every other style uses the height Layout computed from the font.
    Height = FDisplayStyle == csColor ? kColorOnlyItemHeight : FTextItemHeight;
}

void TDcCustomColorComboBox::Layout(bool fontChanged)
{
    TCanvas measure;
    measure.Font()->Assign(Font());
    // "Wq" covers both ascent and descent of the font.
    const int textHeight = measure.TextHeight("Wq");
    // A font notification that leaves the text as high as before (the
    // parent's font handed on again after loading) keeps the height the form set.
    if (fontChanged && textHeight == FLayoutTextHeight) return;
    FLayoutTextHeight = textHeight;
    // The selected colour is kept because recreating the window can lose the selection. It is
    // restored only if it actually changed.
    const TColor selected = ItemIndex() >= 0 ? GetSelectedColor() : -1;
    if (FDisplayStyle == csColor) {
        SetHeight(kColorOnlyHeight);
    } else {
        // Example: a text height of 13 gives items 15 high and a control 24 high.
        FTextItemHeight = textHeight + 2;
        SetHeight(textHeight + 11);
    }
    // The window is recreated only when it exists, so that the new item heights take effect.
    if (HandleAllocated()) RecreateWnd();
    if (selected != -1 && GetSelectedColor() != selected) SetSelectedColor(selected);
    Invalidate();
}

void TDcCustomColorComboBox::CMFontChanged(TMessage& Message)
{
    TDcCustomComboBox::CMFontChanged(Message);
    Layout(true);
}
