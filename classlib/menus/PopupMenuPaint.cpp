// The pop-up menu's layout and picture: a framed list of text lines and
// separators, the highlighted line in the selection colours.
#include "classlib/graphics/Bitmap.h"
#include "classlib/menus/Menus.h"
#include "classlib/windowing/DeviceContext.h"

#include <algorithm>

namespace {
constexpr int kFrame = 1;
constexpr int kTextLeft = 20;    // room for a check mark, as desktop menus keep
constexpr int kTextRight = 20;
constexpr int kMinItemHeight = 19;
// Height of a separator row; its line is drawn across the middle.
constexpr int kLineHeight = 9;
// Narrowest menu width, however short the captions.
constexpr int kMinWidth = 80;
}  // namespace

TMenuColors TPopupMenu::Colors() const
{
    return {clMenu, clMenuText, clGrayText, clHighlight, clHighlight, clHighlightText, clBtnShadow, clBtnShadow};
}

// Lays out one rectangle per item, in item order. A 1x1 bitmap serves only as a canvas that
// measures text in the menu font. Hidden items get an empty rectangle so that indices stay aligned
// with FItems.
TPopupMenu::TLayout TPopupMenu::Measure()
{
    TLayout layout;
    TBitmap scratch;
    scratch.SetSize(1, 1);
    TCanvas& canvas = *scratch.Canvas();
    canvas.SetFont(&FFont);
    // The sample has an ascender and a descender. A row is 6 pixels taller than the text but at
    // least 19, so text 16 pixels high gives 22.
    const int textHeight = canvas.TextHeight("Wg");
    const int itemHeight = std::max(kMinItemHeight, textHeight + 6);
    int width = kMinWidth, y = kFrame;
    for (int i = 0; i < FItems->Count(); ++i) {
        TMenuItem* item = FItems->Items(i);
        if (!item->Visible()) {
            layout.Rects.push_back({});
            continue;
        }
        const int h = item->IsLine() ? kLineHeight : itemHeight;
        layout.Rects.push_back({kFrame, y, 0, y + h});
        y += h;
        if (!item->IsLine()) {
            TRect r{0, 0, 0, 0};
            canvas.DrawText(item->Caption(), r, DT_CALCRECT | DT_SINGLELINE);
            // Widest caption plus both margins and both frames: a 60-pixel caption gives
            // 20+60+20+2 = 102, which beats the 80 minimum.
            width = std::max(width, kTextLeft + r.Width() + kTextRight + 2 * kFrame);
        }
    }
    // Right edges are set last, once the widest caption is known. Empty rectangles of hidden items
    // stay empty.
    for (TRect& r : layout.Rects)
        if (r.Bottom > r.Top) r.Right = width - kFrame;
    layout.Width = width;
    layout.Height = y + kFrame;
    return layout;
}

void TPopupMenu::DrawBackground(TCanvas& canvas, const TRect& rect)
{
    const TMenuColors colors = Colors();
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(colors.Background);
    canvas.FillRect(rect);
    canvas.Brush()->SetColor(colors.Frame);
    canvas.FrameRect(rect);
}

void TPopupMenu::DrawItem(TCanvas& canvas, TMenuItem& item, const TRect& rect, bool selected)
{
    const TMenuColors colors = Colors();
    if (item.IsLine()) {
        // A one-pixel line across the row's middle, inset 2 pixels at each side.
        const int y = (rect.Top + rect.Bottom) / 2;
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(colors.Line);
        canvas.FillRect({rect.Left + 2, y, rect.Right - 2, y + 1});
        return;
    }
    if (selected) {
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(colors.SelectedBackground);
        canvas.FillRect(rect);
        canvas.Brush()->SetColor(colors.SelectedBorder);
        canvas.FrameRect(rect);
    }
    canvas.Brush()->SetStyle(bsClear);
    canvas.Font()->Assign(&FFont);
    // Disabled text takes precedence over the selection colour.
    canvas.Font()->SetColor(!item.Enabled() ? colors.DisabledText : selected ? colors.SelectedText : colors.Text);
    TRect text{rect.Left + kTextLeft, rect.Top, rect.Right - kTextRight, rect.Bottom};
    canvas.DrawText(item.Caption(), text, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
}

void TPopupMenu::Paint(HDC dc)
{
    // Drawn off the screen and copied in one block.
    TBitmap picture;
    // The off-screen picture has the window's size from the layout.
    picture.SetSize(FLayout.Width, FLayout.Height);
    TCanvas& canvas = *picture.Canvas();
    DrawBackground(canvas, {0, 0, FLayout.Width, FLayout.Height});
    // Bounded by both counts, since the items can change after the last Measure.
    for (int i = 0; i < FItems->Count() && i < static_cast<int>(FLayout.Rects.size()); ++i) {
        const TRect& r = FLayout.Rects[static_cast<size_t>(i)];
        if (r.Bottom > r.Top) DrawItem(canvas, *FItems->Items(i), r, i == FSelected);
    }
    TCanvas target;
    AttachCanvas(target, dc);
    const TRect whole{0, 0, FLayout.Width, FLayout.Height};
    target.CopyRect(whole, &canvas, whole);
    // Detaches the window's context from the temporary canvas before the canvas goes out of scope.
    AttachCanvas(target, nullptr);
}
