// Skinned push buttons: the face, the glyph, the caption and the focus look,
// drawn off the screen and copied to it in one block.
#include "classlib/system/Exceptions.h"
#include "classlib/system/SysUtils.h"
#include "skin/SkButton.h"
#include "skin/SkDraw.h"

namespace {

// Theme entry of the button face bitmap; the face methods below cut it into 3 slices and choose
// slice 1, 2 or 3.
constexpr int kButtonImage = 1;
constexpr TColor kEngravedLight = clWhite;
constexpr TColor kEngravedDark = TColor(0x808080);

// Draws the part of image in source at `at` the way a disabled picture
// looks: its shape (everything but the mask colour, clNone for none) in white
// one pixel right and down, and in grey on top.
void DrawEngraved(TCanvas& canvas, const TBitmap& image, const TRect& source, TPoint at, TColor mask)
{
    const int w = source.Width(), h = source.Height();
    if (w <= 0 || h <= 0) return;
    // With clNone the mask pixel is never compared, because the test in the loop checks mask
    // first; the 0 is only a placeholder.
    const uint32_t maskPixel = mask == clNone ? 0 : ColorToPixel(mask);
    // Pixels that match the mask become this colour. Both copies below skip it, so the image's
    // background stays unpainted.
    constexpr uint32_t hole = 0x000000;
    TBitmap shape(w, h);
    // The source rows are read again for each ink colour. Only the 24 colour bits are compared, so
    // a top byte in the source pixel does not stop a match.
    auto paintShape = [&](TColor ink) {
        const uint32_t inkPixel = ColorToPixel(ink);
        for (int y = 0; y < h; ++y) {
            const uint32_t* from = image.ScanLine(source.Top + y) + source.Left;
            uint32_t* to = shape.ScanLine(y);
            for (int x = 0; x < w; ++x) to[x] = mask != clNone && (from[x] & 0xFFFFFF) == maskPixel ? hole : inkPixel;
        }
    };
    const TRect whole(0, 0, w, h);
    // The white pass is drawn first and offset by one pixel, so the grey pass covers it except
    // along the right and bottom edges of the shape.
    paintShape(kEngravedLight);
    canvas.TransparentCopyRect(Bounds(at.X + 1, at.Y + 1, w, h), shape.Canvas(), whole, PixelToRGB(hole));
    paintShape(kEngravedDark);
    canvas.TransparentCopyRect(Bounds(at.X, at.Y, w, h), shape.Canvas(), whole, PixelToRGB(hole));
}

// An empty bitmap gives clNone, so callers fall back to an opaque copy or draw an engraved shape
// with no holes.
TColor TopLeftColor(const TBitmap& bitmap)
{
    return bitmap.Empty() ? clNone : PixelToRGB(bitmap.ScanLine(0)[0]);
}

// Draws text in rect with flags; disabled text is engraved (white one pixel
// right and down, grey on top), enabled text takes the font's colour.
void DrawCaption(TCanvas& canvas, const std::string& text, const TRect& rect, unsigned flags, bool enabled)
{
    if (enabled) {
        // DrawText takes a non-const rect, so a copy is passed and the caller's rect is left
        // unchanged.
        TRect r = rect;
        canvas.DrawText(text, r, flags);
        return;
    }
    const TColor color = canvas.Font()->Color();
    TRect light = OffsetRect(rect, 1, 1);
    canvas.Font()->SetColor(kEngravedLight);
    canvas.DrawText(text, light, flags);
    TRect dark = rect;
    canvas.Font()->SetColor(kEngravedDark);
    canvas.DrawText(text, dark, flags);
    // The font colour is restored so later drawing on this canvas does not inherit the grey.
    canvas.Font()->SetColor(color);
}

}  // namespace

void TskCustomButton::PaintButtonNormal(TBitmap& Bitmap)
{
    ThemeBitmap(kButtonImage, Bitmap, 3, 1);
}

void TskCustomButton::PaintButtonMouseOn(TBitmap& Bitmap)
{
    ThemeBitmap(kButtonImage, Bitmap, 3, 2);
}

void TskCustomButton::PaintButtonMouseDown(TBitmap& Bitmap)
{
    ThemeBitmap(kButtonImage, Bitmap, 3, 3);
}

void TskCustomButton::PaintButtonDisabled(TBitmap& Bitmap)
{
    ThemeBitmap(kButtonImage, Bitmap, 3, 1);
}

void TskCustomButton::LoadFace(TBitmap& face)
{
    try {
        // Checks run in priority order: disabled beats pressed, and pressed beats hovered. A
        // pressed button whose mouse has left still shows the pressed face.
        if (!Enabled())
            PaintButtonDisabled(face);
        else if (FMouseDown)
            PaintButtonMouseDown(face);
        else if (FMouseIn)
            PaintButtonMouseOn(face);
        else
            PaintButtonNormal(face);
    } catch (const Exception&) {
        // A style that throws while fetching its bitmap leaves an empty face, and the fallback
        // below then takes over.
        face.SetSize(0, 0);
    }
    // With no usable face, a blank 74 x 21 bitmap is used, so the rest of the paint still has a
    // picture to work with.
    if (face.Empty()) face.SetSize(74, 21);
    face.SetTransparent(FPicTransparent);
}

void TskCustomButton::Paint()
{
    TBitmap face;
    LoadFace(face);
    TCanvas& canvas = FOffscreen.Prepare(Width(), Height());
    const TRect client(0, 0, Width(), Height());
    // The control colour fills the whole off-screen area first, because the face copy may skip
    // masked pixels and a transparent control's DoTrans paints over this fill.
    canvas.Brush()->SetColor(Color());
    canvas.FillRect(client);
    if (FTransparent) DoTrans(canvas, *this);
    PaintPic(canvas, face);
    // PaintFocus runs before PaintText because a subclass may show focus by setting FBoldCaption,
    // which PaintText reads.
    if (Focused() && FTabStop) PaintFocus(canvas);
    // A caption that is empty or only blanks is not drawn.
    if (!Trim(Caption()).empty()) PaintText(canvas, Caption());
    // Cleared here as well, so a bold request from PaintFocus does not carry into the next paint
    // when no caption was drawn.
    FBoldCaption = false;
    FOffscreen.CopyTo(*Canvas());
}

void TskCustomButton::PaintPic(TCanvas& Canvas, TBitmap& Bitmap)
{
    const TRect whole(0, 0, Bitmap.Width(), Bitmap.Height());
    // With PicTransparent, the face's top-left pixel colour is left out of the copy.
    const TColor mask = FPicTransparent ? TopLeftColor(Bitmap) : clNone;
    if (!Enabled())
        DrawEngraved(Canvas, Bitmap, whole, {0, 0}, mask);
    else if (mask != clNone)
        Canvas.TransparentCopyRect(whole, Bitmap.Canvas(), whole, mask);
    else
        Canvas.CopyRect(whole, Bitmap.Canvas(), whole);
}

void TskCustomButton::PaintText(TCanvas& Canvas, const std::string& Text)
{
    Canvas.Brush()->SetStyle(bsClear);
    Canvas.Font()->Assign(Font());
    if (FBoldCaption) Canvas.Font()->SetStyle(Canvas.Font()->Style() | fsBold);
    constexpr unsigned flags = DT_EXPANDTABS | DT_WORDBREAK | DT_CENTER;
    // The caption's block, wrapped to the button's width, centred on the face;
    // pressed, it sits one pixel right and down.
    TRect block(0, 0, Width(), Height());
    // DT_CALCRECT only measures the text, wrapped to the button's width. For example, a 75 x 25
    // button with a 40 x 13 block puts the caption at (17, 6), or at (18, 7) while pressed.
    Canvas.DrawText(Text, block, flags | DT_CALCRECT);
    TPoint at((Width() - block.Width()) / 2, (Height() - block.Height()) / 2);
    if (FMouseDown) at = {at.X + 1, at.Y + 1};
    DrawCaption(Canvas, Text, Bounds(at.X, at.Y, block.Width(), block.Height()), flags, Enabled());
    FBoldCaption = false;
}

void TskCustomButton::PaintFocus(TCanvas& Canvas)
{
    Canvas.Brush()->SetStyle(bsSolid);
    // The margin shrinks every side. A 75 x 25 button with margin 3 gets a focus rectangle of (3,
    // 3, 72, 22).
    Canvas.DrawFocusRect(InflateRect(TRect(0, 0, Width(), Height()), -FFocusedRectMargin, -FFocusedRectMargin));
}

// ---- TskButton --------------------------------------------------------------

TskGlyphPlacement PlaceGlyph(TButtonLayout Layout, int Width, int Height, int GlyphWidth, int GlyphHeight,
                             int TextWidth, int TextHeight, int Spacing)
{
    // Worked example for blGlyphLeft with W 75, H 25, a 16 x 16 glyph, 40 x 13 text and S 4: the
    // glyph goes at ((75-40-16-4)/2, (25-16)/2) = (7, 4) and the caption at (7+16+4, 6) = (27, 6).
    const int W = Width, H = Height, gw = GlyphWidth, gh = GlyphHeight, tw = TextWidth, th = TextHeight,
              S = Spacing;
    TskGlyphPlacement p;
    switch (Layout) {
    case blGlyphLeft:
        // Glyph, spacing and text together form one centred row, and the caption starts right
        // after the glyph and the gap.
        p.Glyph = {(W - tw - gw - S) / 2, (H - gh) / 2};
        p.Caption = {p.Glyph.X + gw + S, (H - th) / 2};
        break;
    case blGlyphRight:
        // Mirrors the left layout: the glyph takes the right end of the centred row, and the
        // caption is placed back from it by its width plus the spacing.
        p.Glyph = {(W + tw + S - gw) / 2, (H - gh) / 2};
        p.Caption = {p.Glyph.X - tw - S, (H - th) / 2};
        break;
    case blGlyphTop:
        // Here the glyph, spacing and text form one centred column instead.
        p.Glyph = {(W - gw) / 2, (H - th - gh - S) / 2};
        p.Caption = {(W - tw) / 2, p.Glyph.Y + gh + S};
        break;
    case blGlyphBottom:
        p.Glyph = {(W - gw) / 2, (H + th + S - gh) / 2};
        p.Caption = {(W - tw) / 2, p.Glyph.Y - th - S};
        break;
    }
    return p;
}

// For example, a 32 x 16 glyph gives images 16 wide, while a 16 x 16 glyph is a single image.
int TskButton::GlyphImageWidth() const
{
    // A glyph exactly twice as wide as high holds a second, disabled image.
    return FGlyph.Width() == 2 * FGlyph.Height() ? FGlyph.Height() : FGlyph.Width();
}

TskGlyphPlacement TskButton::Placement(TCanvas& Canvas, const std::string& Text)
{
    // Measured in the plain font, so glyph and caption agree also when the
    // caption is then drawn bold.
    Canvas.Font()->Assign(Font());
    TRect text(0, 0, Width(), Height());
    // Measured on one line, because the glyph layouts draw the caption with DT_SINGLELINE.
    Canvas.DrawText(Text, text, DT_CALCRECT | DT_SINGLELINE);
    TskGlyphPlacement p = PlaceGlyph(FLayout, Width(), Height(), GlyphImageWidth(), FGlyph.Height(), text.Width(),
                                     text.Height(), FSpacing);
    // Glyph and caption both move one pixel right and down together while pressed, matching the
    // plain caption in TskCustomButton::PaintText.
    if (FMouseDown) {
        p.Glyph = {p.Glyph.X + 1, p.Glyph.Y + 1};
        p.Caption = {p.Caption.X + 1, p.Caption.Y + 1};
    }
    return p;
}

void TskButton::PaintPic(TCanvas& Canvas, TBitmap& Bitmap)
{
    // The face covers the whole client rectangle first; the glyph is then drawn on top of it.
    SpitDraw(Bitmap, Canvas, TRect(0, 0, Width(), Height()), PicTransparent());
    if (FGlyph.Empty()) return;
    const TPoint at = Placement(Canvas, Caption()).Glyph;
    const int gw = GlyphImageWidth(), gh = FGlyph.Height();
    const bool twoImages = gw != FGlyph.Width();
    // A disabled button with a two-image glyph takes the right half. Otherwise the left image is
    // used.
    const TRect source = twoImages && !Enabled() ? Bounds(gw, 0, gw, gh) : Bounds(0, 0, gw, gh);
    const TColor mask = TopLeftColor(FGlyph);
    // With only one image, the disabled look is made by engraving the glyph's shape. The top-left
    // colour serves as its mask in every case.
    if (!Enabled() && !twoImages)
        DrawEngraved(Canvas, FGlyph, source, at, mask);
    else
        Canvas.TransparentCopyRect(Bounds(at.X, at.Y, gw, gh), FGlyph.Canvas(), source, mask);
}

void TskButton::PaintText(TCanvas& Canvas, const std::string& Text)
{
    if (FGlyph.Empty()) {
        TskCustomButton::PaintText(Canvas, Text);
        return;
    }
    // Placement also resets the canvas font to the plain font, so the bold style is added after
    // it.
    const TPoint at = Placement(Canvas, Text).Caption;
    Canvas.Brush()->SetStyle(bsClear);
    if (FBoldCaption) Canvas.Font()->SetStyle(Canvas.Font()->Style() | fsBold);
    // The rectangle runs to the control's right and bottom edges. With DT_SINGLELINE the caption
    // only starts at the placed point.
    DrawCaption(Canvas, Text, TRect(at.X, at.Y, Width(), Height()), DT_SINGLELINE, Enabled());
    FBoldCaption = false;
}

void TskButton::PaintFocus(TCanvas& Canvas)
{
    const TskUIStyle style = TableStyle();
    // These two styles show focus as a bold caption instead of a dotted rectangle. The flag is
    // read by PaintText, which Paint calls after PaintFocus.
    if (style == TskUIStyle::MacOS || style == TskUIStyle::BlueGlass) {
        FBoldCaption = true;
        return;
    }
    TskCustomButton::PaintFocus(Canvas);
}
