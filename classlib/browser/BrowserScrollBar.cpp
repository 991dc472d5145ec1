// The scroll bar's geometry and its classic raised-button look.
#include "classlib/browser/BrowserScrollBar.h"

#include "classlib/graphics/Color.h"

#include <algorithm>
#include <cstdint>

namespace {

// The thumb never gets shorter than this, so it can still be grabbed on a long page. ThumbLength
// lowers the minimum to the track's height when the track is shorter than 8.
constexpr int MinThumbLength = 8;

// Sets the brush's style and colour on every call, so a fill never depends on brush state left
// behind by earlier drawing.
void Fill(TCanvas& canvas, const TRect& r, TColor color)
{
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(color);
    canvas.FillRect(r);
}

// A raised button face: light outer top-left, dark outer bottom-right, and a
// second, softer edge inside.
void RaisedFace(TCanvas& canvas, const TRect& r)
{
    // Under 4 pixels there is no room for two edges on each side plus a face, so the button is
    // plain face colour.
    if (r.Width() < 4 || r.Height() < 4) {
        Fill(canvas, r, clBtnFace);
        return;
    }
    // Each fill is an inset layer over the one before. For a 16 x 16 rect at (0, 0), column 15 and
    // row 15 stay dark shadow and column 0 and row 0 stay light. Column 14 and row 14 stay button
    // shadow, column 1 and row 1 stay highlight, and the face covers 2..14.
    Fill(canvas, r, cl3DDkShadow);
    Fill(canvas, TRect{r.Left, r.Top, r.Right - 1, r.Bottom - 1}, cl3DLight);
    Fill(canvas, TRect{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1}, clBtnShadow);
    Fill(canvas, TRect{r.Left + 1, r.Top + 1, r.Right - 2, r.Bottom - 2}, clBtnHighlight);
    Fill(canvas, TRect{r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2}, clBtnFace);
}

// A small triangle pointing up or down, centred in r.
void Arrow(TCanvas& canvas, const TRect& r, bool up, TColor color)
{
    // Row n is 2n+1 pixels wide, from cx-n-1 to cx+n. An up arrow has its 1-pixel tip at cy-2 and
    // its 7-pixel base at cy+1; a down arrow is the same rows mirrored, with the tip at cy+1.
    const int cx = r.Left + r.Width() / 2, cy = r.Top + r.Height() / 2;
    for (int row = 0; row < 4; ++row) {
        const int y = up ? cy - 2 + row : cy + 1 - row;
        Fill(canvas, TRect{cx - row - 1, y, cx + row, y + 1}, color);
    }
}

}  // namespace

void TBrowserScrollBar::SetRange(int content, int view, int position)
{
    // The position is clamped last because MaxPosition reads the new content and view. With
    // content 1000, view 400 and position 700, the position becomes 600.
    FContent = std::max(0, content);
    FView = std::max(0, view);
    FPosition = std::clamp(position, 0, MaxPosition());
}

TRect TBrowserScrollBar::UpButton() const
{
    // A button is as tall as the bar is wide, but at most half the bar's height, so the two
    // buttons never overlap. With width 16 and height 20, each button is 10 tall and the track is
    // empty.
    const int size = std::min(FBounds.Width(), FBounds.Height() / 2);
    return {FBounds.Left, FBounds.Top, FBounds.Right, FBounds.Top + size};
}

TRect TBrowserScrollBar::DownButton() const
{
    const int size = std::min(FBounds.Width(), FBounds.Height() / 2);
    return {FBounds.Left, FBounds.Bottom - size, FBounds.Right, FBounds.Bottom};
}

TRect TBrowserScrollBar::Track() const
{
    return {FBounds.Left, UpButton().Bottom, FBounds.Right, DownButton().Top};
}

int TBrowserScrollBar::ThumbLength() const
{
    // Disabled implies FContent > FView > 0, so the division below never divides by zero. For
    // track 200, view 400 and content 1000, the thumb is 80.
    const int track = Track().Height();
    if (!Enabled() || track <= 0) return 0;
    const int length = static_cast<int>(int64_t(track) * FView / FContent);
    return std::clamp(length, std::min(MinThumbLength, track), track);
}

TRect TBrowserScrollBar::Thumb() const
{
    const int length = ThumbLength();
    if (length <= 0) return {};
    const TRect track = Track();
    // The offset scales the position by the travel, in 64 bits. With travel 120, position 300 and
    // maximum 600, the offset is 60.
    const int travel = track.Height() - length;
    const int offset = MaxPosition() > 0 ? static_cast<int>(int64_t(travel) * FPosition / MaxPosition()) : 0;
    return {track.Left, track.Top + offset, track.Right, track.Top + offset + length};
}

int TBrowserScrollBar::PositionForThumbTop(int thumbTop) const
{
    const TRect track = Track();
    // This is the inverse of Thumb, rounded to the nearest position by adding travel / 2. With
    // travel 120 and offset 60 at maximum 600, (36000 + 60) / 120 gives 300.
    const int travel = track.Height() - ThumbLength();
    if (travel <= 0) return 0;
    const int offset = std::clamp(thumbTop - track.Top, 0, travel);
    return static_cast<int>((int64_t(offset) * MaxPosition() + travel / 2) / travel);
}

TScrollPart TBrowserScrollBar::HitTest(TPoint p) const
{
    // The buttons are tested before the thumb. The rest of the track is split at the thumb's top
    // into page up and page down.
    if (!PtInRect(FBounds, p) || !Enabled()) return TScrollPart::None;
    if (PtInRect(UpButton(), p)) return TScrollPart::LineUp;
    if (PtInRect(DownButton(), p)) return TScrollPart::LineDown;
    const TRect thumb = Thumb();
    if (PtInRect(thumb, p)) return TScrollPart::Thumb;
    return p.Y < thumb.Top ? TScrollPart::PageUp : TScrollPart::PageDown;
}

void TBrowserScrollBar::Paint(TCanvas& canvas) const
{
    // The track is painted first so the buttons and the thumb lie over it. A disabled bar gets
    // grey arrows and, with an empty thumb, no thumb.
    if (IsRectEmpty(FBounds)) return;
    Fill(canvas, Track(), clScrollBar);
    const TColor arrow = Enabled() ? clBtnText : clGrayText;
    for (const bool up : {true, false}) {
        const TRect button = up ? UpButton() : DownButton();
        RaisedFace(canvas, button);
        Arrow(canvas, button, up, arrow);
    }
    const TRect thumb = Thumb();
    if (!IsRectEmpty(thumb)) RaisedFace(canvas, thumb);
}
