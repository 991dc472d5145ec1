// The image panel: background, picture and caption, drawn off the screen and
// copied to it in one block.
#include "skin/SkImagePanel.h"

#include "classlib/system/PublishedProperties.h"
#include "classlib/system/SysUtils.h"
#include "skin/SkDraw.h"

namespace {

// The function-local static runs the lambda only on the first call, so the published property list
// is registered once for the class, however many panels are created.
void RegisterImagePanelProperties()
{
    static const bool registered = [] {
        RegisterPublishedProperties<TskImagePanel>(
            {"BorderWidth", "Anchors", "Picture", "Transparent", "AutoSize", "Alignment", "Align", "Font", "TabStop",
             "TabOrder", "Caption", "Color", "DrawStyle", "Visible", "OnClick", "OnDblClick", "OnEnter", "OnExit",
             "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnResize"});
        return true;
    }();
    (void)registered;
}

}  // namespace

TskCustomPanel::TskCustomPanel(TComponent* AOwner) : TCustomPanel(AOwner)
{
    SetBevelOuter(bvNone);
    SetBevelInner(bvNone);
}

// Each of the three setters returns early on an unchanged value, so setting the same value again
// causes no repaint.
void TskCustomPanel::SetTransparent(bool value)
{
    if (value == FTransparent) return;
    FTransparent = value;
    Invalidate();
}

void TskCustomPanel::SetCaptionPosX(int value)
{
    if (value == FCaptionPosX) return;
    FCaptionPosX = value;
    Invalidate();
}

void TskCustomPanel::SetCaptionPosY(int value)
{
    if (value == FCaptionPosY) return;
    FCaptionPosY = value;
    Invalidate();
}

void TskCustomPanel::ClearPanel()
{
    // The offscreen canvas is prepared at the panel's current size and filled with Color first;
    // with Transparent set, DoTrans then draws over that fill.
    TCanvas& canvas = FOffscreen.Prepare(Width(), Height());
    canvas.Brush()->SetColor(Color());
    canvas.FillRect(TRect(0, 0, Width(), Height()));
    if (FTransparent) DoTrans(canvas, *this);
}

void TskCustomPanel::RepaintText(const TRect& Rect)
{
    // A caption of only spaces counts as empty and draws nothing.
    if (Trim(Caption()).empty()) return;
    TCanvas& canvas = *FOffscreen.Bitmap().Canvas();
    canvas.Font()->Assign(Font());
    canvas.Brush()->SetStyle(bsClear);
    // Either coordinate at -1 picks the aligned layout. For example, CaptionPosX 10 with
    // CaptionPosY -1 still centres the text vertically and ignores the 10.
    if (FCaptionPosX == -1 || FCaptionPosY == -1) {
        const unsigned align = Alignment() == taLeftJustify ? DT_LEFT : Alignment() == taRightJustify ? DT_RIGHT : DT_CENTER;
        TRect r = Rect;
        canvas.DrawText(Caption(), r, DT_SINGLELINE | DT_VCENTER | align);
    } else {
        canvas.TextOut(FCaptionPosX, FCaptionPosY, Caption());
    }
    // Restores the solid brush style, since the brush was set to clear only so the text would not
    // paint a background box.
    canvas.Brush()->SetStyle(bsSolid);
}

void TskCustomPanel::PictureChanged(TObject*)
{
    Invalidate();
}

void TskCustomPanel::CMTextChanged(TMessage& Message)
{
    // The base handler runs first, so Caption already holds the new text when the repaint comes.
    TCustomPanel::CMTextChanged(Message);
    Invalidate();
}

// ---- TskImagePanel ----------------------------------------------------------

TskImagePanel::TskImagePanel(TComponent* AOwner) : TskCustomPanel(AOwner)
{
    RegisterImagePanelProperties();
    // Every change to the picture, including one through SetPicture, reaches the virtual
    // PictureChanged, which applies AutoSize and transparency and then repaints.
    FPicture.OnChange = [this](TObject* sender) { PictureChanged(sender); };
}

void TskImagePanel::SetDrawStyle(TskDrawStyle value)
{
    if (value == FDrawStyle) return;
    FDrawStyle = value;
    Invalidate();
}

void TskImagePanel::SetTransparent(bool value)
{
    TskCustomPanel::SetTransparent(value);
    // The graphic's flag is written only when it differs, and only after the panel's own flag has
    // changed and asked for a repaint.
    if (TGraphic* graphic = FPicture.Graphic(); graphic && graphic->Transparent() != value)
        graphic->SetTransparent(value);
}

void TskImagePanel::SetAutoSize(bool value)
{
    // The comparison happens before the base setter runs, so ApplyAutoSize then reads the new
    // value.
    if (value == FAutoSize) return;
    TskCustomPanel::SetAutoSize(value);
    ApplyAutoSize();
}

void TskImagePanel::ApplyAutoSize()
{
    TGraphic* graphic = FPicture.Graphic();
    if (!FAutoSize || !graphic || graphic->Empty()) return;
    const TAlign align = Align();
    // An edge held by the alignment keeps the panel's size. For example, an alTop panel 300 wide
    // with a 64 x 48 picture becomes 300 x 48, and alClient keeps both sides.
    const int width = align == alTop || align == alBottom || align == alClient ? Width() : graphic->Width();
    const int height = align == alLeft || align == alRight || align == alClient ? Height() : graphic->Height();
    SetBounds(Left(), Top(), width, height);
}

void TskImagePanel::PictureChanged(TObject* Sender)
{
    // An empty or missing picture skips sizing and transparency, but the panel is still repainted.
    if (TGraphic* graphic = FPicture.Graphic(); graphic && !graphic->Empty()) {
        ApplyAutoSize();
        if (graphic->Transparent() != Transparent()) graphic->SetTransparent(Transparent());
    }
    TskCustomPanel::PictureChanged(Sender);
}

void TskImagePanel::Paint()
{
    // The background, the picture and the caption are built in that order on the offscreen bitmap,
    // then copied to the screen in a single step.
    ClearPanel();
    TCanvas& canvas = *FOffscreen.Bitmap().Canvas();
    const TRect client(0, 0, Width(), Height());
    if (TGraphic* graphic = FPicture.Graphic(); graphic && !graphic->Empty()) {
        switch (FDrawStyle) {
        // skNormal draws at the top-left corner at the picture's own size, so the canvas edge cuts
        // off anything larger than the panel.
        case skNormal: canvas.Draw(0, 0, graphic); break;
        case skStretch: canvas.StretchDraw(client, graphic); break;
        case skTile: TileDraw(canvas, *graphic, client); break;
        }
    }
    RepaintText(client);
    FOffscreen.CopyTo(*Canvas());
}
