// The skinned form's pictures: the panel's background and the host window's
// frame, whose top band continues the title bar's art.
#include "classlib/forms/Form.h"
#include "classlib/windowing/DeviceContext.h"
#include "classlib/windowing/WindowGeometry.h"
#include "skin/SkForm.h"

namespace {
// The band our frame keeps at the left, right and top of the client area.
constexpr int kBand = 3;

// The rounded top corners' ellipse size that gets an outline.
constexpr int kGlassCorner = 11;

// The part of the outline of the ellipse in `box` that lies in `quarter`.
void DrawQuarterArc(TCanvas& canvas, const TRect& box, const TRect& quarter)
{
    const int saved = canvas.SaveState();
    canvas.SetClipRect(IntersectRect(quarter, canvas.ClipRect()));
    canvas.Ellipse(box);
    canvas.RestoreState(saved);
}

TGraphic* GraphicOf(TskTitleBarSection* section)
{
    TGraphic* g = section ? section->Picture()->Graphic() : nullptr;
    return g && !g->Empty() ? g : nullptr;
}
}  // namespace

void TskForm::Paint()
{
    if (FWidth <= 0 || FHeight <= 0) return;
    if (FOffscreen.Width() != FWidth || FOffscreen.Height() != FHeight) FOffscreen.SetSize(FWidth, FHeight);
    TCanvas& canvas = *FOffscreen.Canvas();
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(Color());
    // MacOS and Protein fill the panel with their 8 x 8 pattern.
    canvas.Brush()->SetBitmap(FPattern.Empty() ? nullptr : &FPattern);
    canvas.FillRect({0, 0, FWidth, FHeight});
    canvas.Brush()->SetBitmap(nullptr);
    const TRect whole{0, 0, FWidth, FHeight};
    Canvas()->CopyRect(whole, &canvas, whole);
    PaintFormBorder();
}

void TskForm::PaintFormBorder()
{
    if (FClosingDown || !HostWindowExists()) return;
    const HWND h = FHostForm->Handle();
    if (IsIconic(h)) return;
    TRect wr;
    if (!GetWindowRect(h, wr)) return;
    const int W = wr.Width(), H = wr.Height(), bw = FFormBorderWidth;
    HDC dc = GetWindowDC(h);
    if (!dc) return;
    TCanvas canvas;
    AttachCanvas(canvas, dc);
    canvas.Brush()->SetStyle(bsSolid);
    // The outer line at left, bottom and right; the top is the title bar's art.
    canvas.Brush()->SetColor(FBorderColor);
    canvas.FillRect({0, 0, bw, H});
    canvas.FillRect({0, H - bw, W, H});
    canvas.FillRect({W - bw, 0, W, H});
    const bool titleVisible = FTitleBar && FTitleBar->Visible();
    if (bw < 4) {
        const int T = titleVisible ? FTitleBar->Height() : 0;
        canvas.Brush()->SetColor(Color());
        canvas.FillRect({bw, T, kBand, H - bw});
        canvas.FillRect({bw, H - kBand, W - bw, H - bw});
        canvas.FillRect({W - kBand, T, W - bw, H - bw});
    }
    TskTitleBarSections* sections = FTitleBar ? FTitleBar->Sections() : nullptr;
    TGraphic* left = sections && sections->Count() == 3 ? GraphicOf(sections->Items(0)) : nullptr;
    TGraphic* right = sections && sections->Count() == 3 ? GraphicOf(sections->Items(1)) : nullptr;
    TGraphic* centre = sections && sections->Count() == 3 ? GraphicOf(sections->Items(2)) : nullptr;
    if (titleVisible && left && right && centre && bw < 4 && bw < kBand) {
        const int lw = left->Width(), rw = right->Width();
        // The side bands beside the bar: the left picture's first columns,
        // then the right picture's last two columns.
        TBitmap side;
        side.SetSize(kBand - bw, left->Height());
        side.Canvas()->Draw(0, 0, left);
        canvas.Draw(bw, 0, &side);
        if (rw < kBand)
            side.Canvas()->StretchDraw({0, 0, side.Width(), side.Height()}, right);
        else
            side.Canvas()->Draw(2 - rw, 0, right);
        canvas.Draw(W - kBand, 0, &side);
        // The top band: the art's first three rows, from window column 0 to the right edge.
        if (W > 5) {
            TBitmap top;
            top.SetSize(W - 5, kBand);
            const int rightX = (W - 5) - rw + 3;
            top.Canvas()->Draw(-2, 0, left);
            top.Canvas()->Draw(rightX, 0, right);
            if (rightX > lw - 2) top.Canvas()->StretchDraw({lw - 2, 0, rightX, centre->Height()}, centre);
            canvas.Draw(2, 0, &top);
        }
        // With the rounded glass corners, a BorderColor line follows each curve.
        if (bw == 1 && RoundCorner() == kGlassCorner) {
            const int R = kGlassCorner;
            canvas.Pen()->SetColor(FBorderColor);
            canvas.Pen()->SetWidth(1);
            canvas.Pen()->SetStyle(psSolid);
            canvas.Brush()->SetStyle(bsClear);
            DrawQuarterArc(canvas, {W - 2 * R + 1, -1, W + 1, 2 * R - 1}, {W - R + 1, 0, W, R});
            DrawQuarterArc(canvas, {-1, -1, 2 * R - 1, 2 * R - 1}, {0, 0, R, R});
        }
    } else if (!titleVisible) {
        canvas.Brush()->SetColor(FBorderColor);
        canvas.FillRect({0, 0, W, 1});
        canvas.Brush()->SetColor(Color());
        canvas.FillRect({bw, 1, W - bw, kBand});
    }
    AttachCanvas(canvas, nullptr);
    ReleaseDC(h, dc);
}
