// The container's drawing: text, backgrounds and pictures, borders, list
// markers and clipping, on the TCanvas of the drawing under way.
#include "classlib/browser/HtmlContainer.h"

#include "classlib/graphics/Color.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

// Limits to half of int's range, leaving room for sums of two such values to stay within int.
int ClampInt(int64_t v)
{
    return static_cast<int>(std::clamp<int64_t>(v, INT_MIN / 2, INT_MAX / 2));
}

TRect ToRect(const litehtml::position& p)
{
    // A negative width or height counts as 0, giving an empty rect; the sums are formed in 64 bits
    // before clamping.
    return {ClampInt(p.x), ClampInt(p.y), ClampInt(int64_t(p.x) + std::max(0, p.width)),
            ClampInt(int64_t(p.y) + std::max(0, p.height))};
}

TColor ToColor(const litehtml::web_color& c)
{
    return RGB(c.red, c.green, c.blue);
}

uint8_t Scale(uint8_t v, int num, int den)
{
    // v * num is formed as an int, then clamped back into a byte.
    return static_cast<uint8_t>(std::clamp(v * num / den, 0, 255));
}

// The darker and lighter shades of 3-D border styles.
TColor Darker(const litehtml::web_color& c)
{
    // Halves each component, so (200, 100, 50) becomes (100, 50, 25); Lighter moves each halfway
    // to 255, so 200 becomes 227.
    return RGB(Scale(c.red, 1, 2), Scale(c.green, 1, 2), Scale(c.blue, 1, 2));
}

TColor Lighter(const litehtml::web_color& c)
{
    return RGB(static_cast<uint8_t>(c.red + (255 - c.red) / 2), static_cast<uint8_t>(c.green + (255 - c.green) / 2),
               static_cast<uint8_t>(c.blue + (255 - c.blue) / 2));
}

// Fills rect with colour, mixed with what is there by alpha out of 255.
void FillBlended(TCanvas* canvas, const TRect& rect, TColor color, int alpha)
{
    // A zero alpha draws nothing; a full alpha is a plain canvas fill. Partial alpha writes the
    // surface directly, so the rect is moved to device coordinates and cut to the device clip by
    // hand.
    if (alpha <= 0 || IsRectEmpty(rect)) return;
    if (alpha >= 255) {
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(color);
        canvas->FillRect(rect);
        return;
    }
    const TPoint origin = canvas->Origin();
    const TRect device = IntersectRect(OffsetRect(rect, origin.X, origin.Y), canvas->DeviceClip());
    if (IsRectEmpty(device)) return;
    const TPixelSurface& surface = canvas->Surface();
    const uint32_t pixel = ColorToPixel(color);
    const auto a = static_cast<unsigned>(alpha);
    for (int y = device.Top; y < device.Bottom; ++y) {
        uint32_t* row = surface.Row(y);
        for (int x = device.Left; x < device.Right; ++x) {
            uint32_t out = 0;
            // Blends the three low bytes and rounds each to nearest. With source 255, destination
            // 0 and alpha 128: (32640 + 127) / 255 = 128.
            for (int shift = 0; shift < 24; shift += 8) {
                const unsigned s = (pixel >> shift) & 0xFF, d = (row[x] >> shift) & 0xFF;
                out |= ((s * a + d * (255 - a) + 127) / 255) << shift;
            }
            row[x] = out;
        }
    }
}

void Fill(TCanvas* canvas, const TRect& rect, TColor color)
{
    FillBlended(canvas, rect, color, 255);
}

// One side of a border: rect is the side's band; along is its length direction.
void DrawBorderSide(TCanvas* canvas, const litehtml::border& side, TRect rect, bool horizontal, bool topOrLeft)
{
    // A zero width, an empty band or a fully transparent colour draws nothing; any other alpha is
    // filled at full strength by Fill.
    if (side.width <= 0 || IsRectEmpty(rect) || side.color.alpha == 0) return;
    const TColor base = ToColor(side.color);
    const int width = side.width;
    // The band's part from its outer edge, `from` to `to` pixels deep.
    const auto part = [&](int from, int to) {
        TRect r = rect;
        if (horizontal) {
            if (topOrLeft) r = {rect.Left, rect.Top + from, rect.Right, rect.Top + to};
            else r = {rect.Left, rect.Bottom - to, rect.Right, rect.Bottom - from};
        } else {
            if (topOrLeft) r = {rect.Left + from, rect.Top, rect.Left + to, rect.Bottom};
            else r = {rect.Right - to, rect.Top, rect.Right - from, rect.Bottom};
        }
        return r;
    };
    switch (side.style) {
    case litehtml::border_style_none:
    case litehtml::border_style_hidden: return;
    case litehtml::border_style_double:
        if (width >= 3) {
            // Width 7 gives thirds of 2: lines at depth 0..2 and 5..7 with a 3-pixel gap. Widths
            // under 3 are drawn solid.
            const int third = (width + 1) / 3;
            Fill(canvas, part(0, third), base);
            Fill(canvas, part(width - third, width), base);
            return;
        }
        Fill(canvas, rect, base);
        return;
    case litehtml::border_style_dotted:
    case litehtml::border_style_dashed: {
        // Dots are as long as the width and dashes three times it, with gaps the width. A dashed
        // band 2 wide and 20 long gets pieces 0..6, 8..14 and 16..20.
        const int on = side.style == litehtml::border_style_dotted ? width : 3 * width;
        const int off = width;
        const int length = horizontal ? rect.Width() : rect.Height();
        for (int at = 0; at < length; at += on + off) {
            const int end = std::min(length, at + on);
            Fill(canvas,
                 horizontal ? TRect{rect.Left + at, rect.Top, rect.Left + end, rect.Bottom}
                            : TRect{rect.Left, rect.Top + at, rect.Right, rect.Top + end},
                 base);
        }
        return;
    }
    case litehtml::border_style_inset:
    case litehtml::border_style_outset: {
        // Inset is dark on the top and left and light on the bottom and right; outset is the
        // reverse.
        const bool dark = (side.style == litehtml::border_style_inset) == topOrLeft;
        Fill(canvas, rect, dark ? Darker(side.color) : Lighter(side.color));
        return;
    }
    case litehtml::border_style_groove:
    case litehtml::border_style_ridge: {
        // A groove's top and left sides are dark outside and light inside, and its bottom and
        // right sides the reverse; a ridge swaps both. With width / 2, an odd width gives the
        // inner part the extra pixel.
        const bool outerDark = (side.style == litehtml::border_style_groove) == topOrLeft;
        const int half = width / 2;
        Fill(canvas, part(0, half), outerDark ? Darker(side.color) : Lighter(side.color));
        Fill(canvas, part(half, width), outerDark ? Lighter(side.color) : Darker(side.color));
        return;
    }
    // Solid and any other style fill the whole band.
    default: Fill(canvas, rect, base); return;
    }
}

}  // namespace

void THtmlContainer::BeginDraw(TCanvas* canvas, const TRect& clip)
{
    // Clips left over from an earlier drawing are dropped; clip is in the canvas's coordinates.
    FCanvas = canvas;
    FDrawClip = clip;
    FClips.clear();
}

void THtmlContainer::EndDraw()
{
    // Target narrows the canvas's clip on each draw, so it is set back to the drawing's clip here.
    if (FCanvas) FCanvas->SetClipRect(FDrawClip);
    FCanvas = nullptr;
    FClips.clear();
}

TCanvas* THtmlContainer::Target(litehtml::uint_ptr hdc)
{
    // Only the canvas given to BeginDraw is drawn on. The clip stack is intersected again on each
    // call because set_clip and del_clip can change it between draws.
    if (!FCanvas || reinterpret_cast<TCanvas*>(hdc) != FCanvas) return nullptr;
    TRect clip = FDrawClip;
    for (const TRect& r : FClips) clip = IntersectRect(clip, r);
    if (IsRectEmpty(clip)) return nullptr;
    FCanvas->SetClipRect(clip);
    return FCanvas;
}

void THtmlContainer::set_clip(const litehtml::position& pos, const litehtml::border_radiuses&, bool valid_x, bool valid_y)
{
    TRect r = ToRect(pos);
    // An axis that is not valid is left unbounded, using the same half-range limits as ClampInt,
    // so the clip limits only the other axis.
    if (!valid_x) {
        r.Left = INT_MIN / 2;
        r.Right = INT_MAX / 2;
    }
    if (!valid_y) {
        r.Top = INT_MIN / 2;
        r.Bottom = INT_MAX / 2;
    }
    FClips.push_back(r);
}

void THtmlContainer::del_clip()
{
    // An unmatched del_clip is ignored.
    if (!FClips.empty()) FClips.pop_back();
}

void THtmlContainer::draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                               litehtml::web_color color, const litehtml::position& pos)
{
    const auto* font = reinterpret_cast<const TPageFont*>(hFont);
    TCanvas* canvas = Target(hdc);
    // Fully transparent text is skipped. A clear brush keeps TextOut from painting a background
    // behind the glyphs.
    if (!canvas || !font || !text || color.alpha == 0) return;
    canvas->Font()->Assign(&font->Font);
    canvas->Font()->SetColor(ToColor(color));
    canvas->Brush()->SetStyle(bsClear);
    canvas->TextOut(pos.x, pos.y, text);
    // The overline is 1 pixel at the top of the text's box, as wide as pos.width.
    if (font->Overline) Fill(canvas, TRect{pos.x, pos.y, ClampInt(int64_t(pos.x) + pos.width), pos.y + 1}, ToColor(color));
}

void THtmlContainer::DrawPicture(TCanvas* canvas, TBitmap* picture, const TRect& dest)
{
    if (!picture || IsRectEmpty(dest)) return;
    canvas->StretchDraw(dest, picture);
}

void THtmlContainer::draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker)
{
    TCanvas* canvas = Target(hdc);
    if (!canvas) return;
    const TRect box = ToRect(marker.pos);
    // A picture marker is drawn at its own size from the box's top-left. When its picture is not
    // loaded, the marker falls back to the shape below.
    if (!marker.image.empty()) {
        const std::string path = ResolvePicture(marker.image.c_str(), marker.baseurl);
        if (TBitmap* picture = FPictures.Find(path)) {
            canvas->Draw(box.Left, box.Top, picture);
            return;
        }
    }
    const TColor color = ToColor(marker.color);
    switch (marker.marker_type) {
    case litehtml::list_style_type_circle:
        canvas->Pen()->SetColor(color);
        canvas->Pen()->SetStyle(psSolid);
        canvas->Brush()->SetStyle(bsClear);
        canvas->Ellipse(box);
        break;
    case litehtml::list_style_type_disc:
        canvas->Pen()->SetColor(color);
        canvas->Pen()->SetStyle(psSolid);
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(color);
        canvas->Ellipse(box);
        break;
    case litehtml::list_style_type_square: Fill(canvas, box, color); break;
    default: break;  // numbered markers come as text
    }
}

void THtmlContainer::draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg)
{
    TCanvas* canvas = Target(hdc);
    if (!canvas) return;
    const TRect clipBox = ToRect(bg.clip_box);
    // The colour goes first, blended by its alpha, so alpha 0 draws none; then the picture, if
    // any, is tiled over it.
    FillBlended(canvas, clipBox, ToColor(bg.color), bg.color.alpha);
    if (bg.image.empty()) return;
    TBitmap* picture = FPictures.Find(ResolvePicture(bg.image.c_str(), bg.baseurl.c_str()));
    if (!picture) return;
    // A zero size from the layout means the picture's own size.
    const int w = bg.image_size.width > 0 ? bg.image_size.width : picture->Width();
    const int h = bg.image_size.height > 0 ? bg.image_size.height : picture->Height();
    if (w <= 0 || h <= 0) return;
    // Only the tiles that can show: within the box and the canvas's clip.
    const TRect visible = IntersectRect(clipBox, canvas->ClipRect());
    if (IsRectEmpty(visible)) return;
    // Narrows the canvas's clip for the tiles; the next Target call or EndDraw sets it again.
    canvas->SetClipRect(visible);
    const bool repeatX = bg.repeat == litehtml::background_repeat_repeat || bg.repeat == litehtml::background_repeat_repeat_x;
    const bool repeatY = bg.repeat == litehtml::background_repeat_repeat || bg.repeat == litehtml::background_repeat_repeat_y;
    // The first tile at or before the visible area's edge, in steps of the tile from the image's position.
    const auto firstTile = [](int64_t position, int64_t edge, int64_t size) {
        // With position 10, edge 95 and size 20, the first tile is at 10 + 85 / 20 * 20 = 90. With
        // position 100, edge 35 and size 20, it is at 100 - 84 / 20 * 20 = 20.
        if (position <= edge) return position + (edge - position) / size * size;
        return position - (position - edge + size - 1) / size * size;
    };
    const int64_t x0 = repeatX ? firstTile(bg.position_x, visible.Left, w) : bg.position_x;
    const int64_t y0 = repeatY ? firstTile(bg.position_y, visible.Top, h) : bg.position_y;
    // On an axis that does not repeat, x0 + 1 makes the loop draw exactly one tile, at the image's
    // position.
    const int64_t x1 = repeatX ? visible.Right : x0 + 1;
    const int64_t y1 = repeatY ? visible.Bottom : y0 + 1;
    for (int64_t y = y0; y < y1; y += h)
        for (int64_t x = x0; x < x1; x += w)
            DrawPicture(canvas, picture, TRect{ClampInt(x), ClampInt(y), ClampInt(x + w), ClampInt(y + h)});
}

void THtmlContainer::draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                                  const litehtml::position& draw_pos, bool)
{
    TCanvas* canvas = Target(hdc);
    if (!canvas || !borders.is_visible()) return;
    const TRect r = ToRect(draw_pos);
    // Negative widths count as 0, and the bands are clamped so that the top and bottom stay within
    // the box. The corners belong to the top and bottom bands.
    const int top = std::max(0, borders.top.width), bottom = std::max(0, borders.bottom.width);
    const int left = std::max(0, borders.left.width), right = std::max(0, borders.right.width);
    // Top and bottom run the full width; the sides fill in between.
    DrawBorderSide(canvas, borders.top, TRect{r.Left, r.Top, r.Right, std::min(r.Bottom, r.Top + top)}, true, true);
    DrawBorderSide(canvas, borders.bottom, TRect{r.Left, std::max(r.Top, r.Bottom - bottom), r.Right, r.Bottom}, true, false);
    DrawBorderSide(canvas, borders.left, TRect{r.Left, r.Top + top, std::min(r.Right, r.Left + left), r.Bottom - bottom}, false, true);
    DrawBorderSide(canvas, borders.right, TRect{std::max(r.Left, r.Right - right), r.Top + top, r.Right, r.Bottom - bottom}, false, false);
}
