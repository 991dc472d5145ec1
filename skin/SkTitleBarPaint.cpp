// The title bar's picture: sections, buttons laid out from the right, the
// control box and the caption, drawn off the screen and copied in one block.
#include "classlib/forms/Form.h"
#include "classlib/windowing/MessageQueue.h"
#include "classlib/windowing/WindowInput.h"
#include "skin/SkForm.h"
#include "skin/SkTitleBar.h"
#include "skin/SkUtils.h"

namespace {
// How far the sections are shifted up and left on a skinned form when the form reports no border
// of its own through skThemeBorderMessage.
constexpr int kTopBand = 3;
// Size of the application icon drawn in the control box slot when FDrawAppIcon is set; the caption
// then starts 21 pixels after the slot's left.
constexpr int kAppIconSize = 16;

// The text without its last character (a whole UTF-8 sequence).
void DropLastCharacter(std::string& text)
{
    if (text.empty()) return;
    size_t end = text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
}

void DrawPicture(TCanvas& canvas, int x, int y, TPicture& picture, bool transparent)
{
    TBitmap* source = picture.Bitmap();
    if (!source || source->Empty()) return;
    // A copy that takes the button's Transparent flag; its see-through colour
    // is its bottom-left pixel.
    TBitmap copy;
    copy.Assign(source);
    copy.SetTransparentMode(tmAuto);
    copy.SetTransparent(transparent);
    canvas.Draw(x, y, &copy);
}
}  // namespace

// Works out where every button and the caption go for a bar of the given width, without drawing.
// Buttons other than the control box are stacked leftwards from the right edge in list order, so
// item 0 is rightmost; hidden ones keep an empty rectangle, which ButtonAt and DrawButtons skip.
// The control box is placed afterwards at the left, and the caption gets what lies between.
TskTitleBar::TLayout TskTitleBar::Layout(int width)
{
    TLayout layout;
    layout.Buttons.assign(static_cast<size_t>(FButtons.Count()), TRect{});
    TCustomForm* form = ParentForm();
    // The border the form reports moves the right stack outwards and the left slot inwards by the
    // same amount.
    const int b = form && form->HandleAllocated() ? static_cast<int>(SendMessage(form->Handle(), skThemeBorderMessage)) : 0;
    int x = width + FRightBtnXOffset + b;
    layout.CaptionRight = width;
    for (int i = 0; i < FButtons.Count(); ++i) {
        TskTitleBarButton* button = FButtons.Items(i);
        if (!button->Visible()) continue;
        if (button->ButtonType() == skControlBox) {
            layout.ControlBox = i;
            continue;
        }
        const int w = button->PicNormal()->Width(), h = button->PicNormal()->Height();
        // Example: width 400, right offset, border and interval all 0 except interval 2, two
        // 20-pixel buttons: the first gets x = 400 − 23 = 377, the second 354, and CaptionRight
        // ends at 354.
        x -= w + 1 + FButtonInterval;
        // A button that would reach past the right edge, from a positive offset or border, is
        // pulled back so that it ends one pixel inside the bar.
        if (width < x + w + 1) x = width - w - 1;
        layout.Buttons[static_cast<size_t>(i)] = {x, FButtonTop, x + w, FButtonTop + h};
        layout.CaptionRight = std::min(layout.CaptionRight, x);
    }
    // Never left of the bar's start, even when the border is larger than the left offset.
    int left = std::max(0, FLeftBtnXOffset + 1 - b);
    if (layout.ControlBox >= 0) {
        TskTitleBarButton* box = FButtons.Items(layout.ControlBox);
        if (FDrawAppIcon) {
            layout.Buttons[static_cast<size_t>(layout.ControlBox)] = {left + 3, FButtonTop, left + 3 + kAppIconSize,
                                                                      FButtonTop + kAppIconSize};
            // The icon slot takes 3 pixels of margin, 16 for the icon and 2 after it, 21 in all.
            left += 21;
        } else {
            const int w = box->PicNormal()->Width(), h = box->PicNormal()->Height();
            // A drawn control box sits one pixel higher than the other buttons.
            layout.Buttons[static_cast<size_t>(layout.ControlBox)] = {left, FButtonTop - 1, left + w, FButtonTop - 1 + h};
            left += w + 5;
        }
    }
    // With no control box and nothing from the offsets, the caption still keeps a 6-pixel margin.
    if (left == 0) left = 6;
    layout.CaptionLeft = left;
    return layout;
}

// Returns the index into FButtons of the first non-empty rectangle holding the point, edges
// included through InRect, or -1.
int TskTitleBar::ButtonAt(const TLayout& layout, TPoint point) const
{
    for (size_t i = 0; i < layout.Buttons.size(); ++i) {
        const TRect& r = layout.Buttons[i];
        if (!IsRectEmpty(r) && InRect(point, r)) return static_cast<int>(i);
    }
    return -1;
}

// Builds a fresh layout at FWidth on each call, so the answer does not wait for the next paint; -1
// when there is no handle or no cursor position.
int TskTitleBar::HotButtonNow()
{
    if (!HandleAllocated()) return -1;
    TPoint cursor;
    if (!GetCursorPos(cursor)) return -1;
    // Only while the pointer is over the bar's window (or the bar holds the mouse).
    if (WindowFromPoint(cursor) != Handle() && GetCapture() != Handle()) return -1;
    return ButtonAt(Layout(FWidth), ScreenToClient(cursor));
}

TRect TskTitleBar::ButtonRect(int index) const
{
    // Reads the rectangles cached by the last DrawButtons; -1, or any index past them, gives an
    // empty rectangle, which RepaintButtons skips.
    if (index < 0 || index >= static_cast<int>(FButtonRects.size())) return {};
    return FButtonRects[static_cast<size_t>(index)];
}

void TskTitleBar::DrawSectionsTo(TBitmap& Bitmap)
{
    TCanvas& canvas = *Bitmap.Canvas();
    const int W = Bitmap.Width();
    // Negative offsets push the sections' outer edges past the bitmap, so the frame part of the
    // pictures is cut off; a nonzero border from the form wins over kTopBand.
    int d = OnSkinnedForm() ? -kTopBand : 0;
    if (TCustomForm* form = ParentForm(); form && form->HandleAllocated()) {
        const int border = static_cast<int>(SendMessage(form->Handle(), skThemeBorderMessage));
        if (border != 0) d = -border;
    }
    const int dx = d, dy = d;
    TPicture* left = FSections.Count() > 0 ? FSections.Items(0)->Picture() : nullptr;
    TPicture* right = FSections.Count() > 1 ? FSections.Items(1)->Picture() : nullptr;
    TPicture* centre = FSections.Count() > 2 ? FSections.Items(2)->Picture() : nullptr;
    const int lw = left ? left->Width() : 0, rw = right ? right->Width() : 0;
    // Example: W 400, a right section 30 wide and d of -3 give rightX 373, so the right section
    // ends at 403, three pixels past the edge, as the left one starts three pixels before it.
    const int rightX = W - rw - dx;
    if (left && left->Graphic()) canvas.Draw(dx, dy, left->Graphic());
    if (right && right->Graphic()) canvas.Draw(rightX, dy, right->Graphic());
    // Only the first three sections are used, as left, right and centre; the centre stretches
    // between the two ends and is skipped when they meet or overlap.
    if (centre && centre->Graphic() && rightX > lw + dx)
        canvas.StretchDraw({lw + dx, dy, rightX, dy + centre->Height()}, centre->Graphic());
}

void TskTitleBar::DrawButtons(TBitmap& Bitmap)
{
    TCanvas& canvas = *Bitmap.Canvas();
    const TLayout layout = Layout(Bitmap.Width());
    // The hot button and the rectangles are refreshed at paint time, so RepaintButtons later
    // invalidates exactly the places painted now.
    FHotButton = HotButtonNow();
    FButtonRects = layout.Buttons;
    auto pictureOf = [this](int i) -> TPicture* {
        TskTitleBarButton* b = FButtons.Items(i);
        if (i != FHotButton) return b->PicNormal();
        return FMouseDown ? b->PicMouseDown() : b->PicMouseOn();
    };
    for (int i = 0; i < FButtons.Count(); ++i) {
        const TRect& r = layout.Buttons[static_cast<size_t>(i)];
        if (IsRectEmpty(r) || i == layout.ControlBox) continue;
        DrawPicture(canvas, r.Left, r.Top, *pictureOf(i), FButtons.Items(i)->Transparent());
    }
    // With the application icon the control box slot is reserved, but this method draws nothing in
    // it.
    if (layout.ControlBox >= 0 && !FDrawAppIcon) {
        const TRect& r = layout.Buttons[static_cast<size_t>(layout.ControlBox)];
        DrawPicture(canvas, r.Left, r.Top, *pictureOf(layout.ControlBox), FButtons.Items(layout.ControlBox)->Transparent());
    }
    // The caption, shortened to the room before the leftmost right-hand button.
    canvas.Font()->Assign(Font());
    if (!FFormActive) canvas.Font()->SetColor(clInactiveCaption);
    canvas.Brush()->SetStyle(bsClear);
    std::string text = Caption();
    const int room = layout.CaptionRight - layout.CaptionLeft;
    if (canvas.TextWidth(text) > room) {
        while (!text.empty() && canvas.TextWidth(text + "...") > room) DropLastCharacter(text);
        text += "...";
    }
    FDrawnCaption = text;
    // Centred on the button picture height: an FBtnPicHeight of 18 and text 13 high give
    // FButtonTop + 2.
    FCaptionOrigin = {layout.CaptionLeft, FButtonTop + (FBtnPicHeight - canvas.TextHeight(text)) / 2};
    canvas.TextOut(FCaptionOrigin.X, FCaptionOrigin.Y, text);
}

void TskTitleBar::Paint()
{
    // A bar with no area draws nothing, and the offscreen bitmap is never resized to zero.
    if (FWidth <= 0 || FHeight <= 0) return;
    // The bitmap is reallocated only when the bar's size changes.
    if (FOffscreen.Width() != FWidth || FOffscreen.Height() != FHeight) FOffscreen.SetSize(FWidth, FHeight);
    TCanvas& canvas = *FOffscreen.Canvas();
    // Fewer than three sections cannot cover the bar, so the background colour fills it first.
    if (FSections.Count() < 3) {
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(Color());
        canvas.FillRect({0, 0, FWidth, FHeight});
    }
    canvas.Brush()->SetStyle(bsClear);
    canvas.Font()->Assign(Font());
    DrawSectionsTo(FOffscreen);
    DrawButtons(FOffscreen);
    const TRect whole{0, 0, FWidth, FHeight};
    // The screen receives the finished picture in a single copy.
    Canvas()->CopyRect(whole, &canvas, whole);
}
