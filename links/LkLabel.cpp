// TLkLabel: a label painted in its display colour, with optional relief.
#include "links/LkLabel.h"

// The display colour starts as the font's colour; Loaded and CMFontChanged take it again later.
TLkLabel::TLkLabel(TComponent* AOwner) : TLabel(AOwner), FDisplayColor(Font()->Color()) {}

void TLkLabel::SetTextStyle(TTextStyle value)
{
    if (value == FTextStyle) return;
    FTextStyle = value;
    Invalidate();
}

void TLkLabel::SetDisplayColor(TColor value)
{
    if (value == FDisplayColor) return;
    FDisplayColor = value;
    Invalidate();
}

void TLkLabel::DoDrawText(TRect& Rect, unsigned Flags)
{
    std::string text = GetLabelText();
    // An empty caption still measures one blank line.
    if ((Flags & DT_CALCRECT) && (text.empty() || (ShowAccelChar() && text == "&"))) text += " ";
    if (!ShowAccelChar()) Flags |= DT_NOPREFIX;
    TCanvas* c = &FCanvas;
    // A copy of the font, so the colours drawAt sets never reach the label's own font.
    c->Font()->Assign(Font());
    if (Flags & DT_CALCRECT) {
        c->DrawText(text, Rect, Flags);
        return;
    }
    const auto drawAt = [&](int dx, int dy, TColor color) {
        TRect r = OffsetRect(Rect, dx, dy);
        c->Font()->SetColor(color);
        c->DrawText(text, r, Flags);
    };
    // Disabled text ignores TextStyle and the display colour: a highlight copy one pixel
    // down-right under a shadow copy gives an etched look.
    if (!Enabled()) {
        drawAt(1, 1, clBtnHighlight);
        drawAt(0, 0, clBtnShadow);
        return;
    }
    // The relief copy is drawn first so the text lies over it. For example, tsShadow puts a
    // shadow-coloured copy 2 pixels right and down.
    switch (FTextStyle) {
    case tsNormal: break;
    case tsRaised: drawAt(-1, -1, clBtnHighlight); break;
    case tsRecessed: drawAt(1, 1, clBtnHighlight); break;
    case tsShadow: drawAt(2, 2, clBtnShadow); break;
    }
    drawAt(0, 0, FDisplayColor);
}

void TLkLabel::Loaded()
{
    TLabel::Loaded();
    SetDisplayColor(Font()->Color());
}

void TLkLabel::CMFontChanged(TMessage& Message)
{
    TLabel::CMFontChanged(Message);
    // While loading, Loaded takes the font's final colour once instead.
    if (!Loading()) SetDisplayColor(Font()->Color());
}

void TLkLabel::CMMouseEnter(TMessage& Message)
{
    TLabel::CMMouseEnter(Message);
    if (FFlyByEnabled) SetDisplayColor(FFlyByColor);
    if (OnMouseEnter) OnMouseEnter(this);
}

void TLkLabel::CMMouseLeave(TMessage& Message)
{
    TLabel::CMMouseLeave(Message);
    if (FFlyByEnabled) SetDisplayColor(Font()->Color());
    if (OnMouseLeave) OnMouseLeave(this);
}
