// TWebBrowser's painting: the page and the scroll bar into an off-screen
// bitmap of the control's size, copied to the screen in one block. Only the
// part the paint asks for is drawn; the layout engine leaves out what lies
// outside it.
#include "classlib/browser/WebBrowser.h"

#include "classlib/browser/HtmlPage.h"

void TWebBrowser::UpdateScrollBar()
{
    const TRect client = ClientRect();
    const TRect view = ViewRect();
    FScrollBar.SetBounds(TRect{view.Right, client.Top, client.Right, client.Bottom});
    FScrollBar.SetRange(PageHeight(), view.Height(), FScrollTop);
}

void TWebBrowser::WMEraseBkgnd(TMessage& Message)
{
    Message.Result = 1;  // Paint covers every pixel
}

void TWebBrowser::Paint()
{
    const TRect client = ClientRect();
    if (IsRectEmpty(client)) return;
    if (FBuffer.Width() != client.Width() || FBuffer.Height() != client.Height()) FBuffer.SetSize(client.Width(), client.Height());
    const TRect area = IntersectRect(FCanvas.ClipRect(), client);
    if (IsRectEmpty(area)) return;
    UpdateScrollBar();
    TCanvas& canvas = *FBuffer.Canvas();
    const TRect view = ViewRect();
    const TRect viewArea = IntersectRect(area, view);
    if (!IsRectEmpty(viewArea)) {
        canvas.SetClipRect(viewArea);
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(Color());
        canvas.FillRect(viewArea);
        if (FPage) FPage->Draw(canvas, view.Left, view.Top - FScrollTop, viewArea);
    }
    canvas.SetClipRect(area);
    if (!IsRectEmpty(IntersectRect(area, FScrollBar.Bounds()))) FScrollBar.Paint(canvas);
    canvas.SetClipRect(client);
    FCanvas.CopyRect(area, &canvas, area);
}
