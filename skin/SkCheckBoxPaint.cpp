// Skinned check boxes and radio buttons: the mark, the caption and the focus
// rectangle, drawn off the screen and copied to it in one block.
#include "skin/SkCheckBox.h"
#include "skin/SkDraw.h"

void TskCheckBox::LoadMark(TBitmap& mark)
{
    // Slices: 1 checked, 2 unchecked, 3 checked and disabled, 4 unchecked and disabled.
    const int slice = (FChecked ? 1 : 2) + (Enabled() ? 0 : 2);
    ThemeBitmap(GetPicThemeIndex(), mark, 4, slice);
}

void TskCheckBox::Paint()
{
    TBitmap mark;
    LoadMark(mark);
    const int width = Width(), height = Height();
    TCanvas& canvas = FOffscreen.Prepare(width, height);
    canvas.Brush()->SetColor(Color());
    canvas.FillRect(TRect(0, 0, width, height));
    if (FTransparent) DoTrans(canvas, *this);

    canvas.Font()->Assign(Font());
    const int textHeight = canvas.TextHeight("W");
    const int top = (height - textHeight) / 2;
    const TRect markRect = Bounds(1, (height - mark.Height()) / 2, mark.Width(), mark.Height());
    const TRect whole(0, 0, mark.Width(), mark.Height());
    if (!mark.Empty()) {
        if (GetPicTransparent())
            canvas.TransparentCopyRect(markRect, mark.Canvas(), whole, PixelToRGB(mark.ScanLine(mark.Height() - 1)[0]));
        else
            canvas.CopyRect(markRect, mark.Canvas(), whole);
    }

    canvas.Brush()->SetStyle(bsClear);
    TRect text(mark.Width() + 4, top, width, height);
    canvas.DrawText(Caption(), text, DT_SINGLELINE | DT_LEFT);
    if (NeedDrawFocus()) {
        canvas.Brush()->SetStyle(bsSolid);
        canvas.DrawFocusRect(TRect(mark.Width() + 3, top, width, top + textHeight + 2));
    }
    FOffscreen.CopyTo(*Canvas());
}
