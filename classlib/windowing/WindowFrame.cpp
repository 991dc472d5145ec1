// The frame around a window's client area.
#include "classlib/windowing/private/WindowFrame.h"

#include "classlib/windowing/private/NativeWindow.h"
#include "classlib/windowing/private/WindowObject.h"

#include <algorithm>

// Computes frame thickness from style bits and shrinks window rectangles to client rectangles.
// RecalcClient instead asks the window itself through WM_NCCALCSIZE, then clamps the answer into
// the window. FrameWidthOf is shared by DefaultClientRect and CalcClientRect.
int FrameWidthOf(uint32_t style, uint32_t exStyle, bool nativeDecorated)
{
    int frame = 0;
    // A natively decorated window gets its frame from the platform, so only the client edge
    // counts; e.g. WS_THICKFRAME with WS_EX_CLIENTEDGE gives 4+2 = 6, or just 2 when natively
    // decorated.
    if (!nativeDecorated) {
        if (style & WS_THICKFRAME)
            frame = 4;
        else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
            frame = 3;
        else if (style & WS_BORDER)
            frame = 1;
    }
    if (exStyle & WS_EX_CLIENTEDGE) frame += 2;
    return frame;
}

TRect DefaultClientRect(const TWindowObject* w, const TRect& windowRect)
{
    const int frame = FrameWidthOf(w->Style, w->ExStyle, NativelyDecorated(w));
    TRect r = InflateRect(windowRect, -frame, -frame);
    // A window narrower than both frames would invert; e.g. width 6 with frame 4 collapses the
    // client to zero width at Left+4.
    if (r.Right < r.Left) r.Right = r.Left;
    if (r.Bottom < r.Top) r.Bottom = r.Top;
    return r;
}

void RecalcClient(TWindowObject* w)
{
    NCCALCSIZE_PARAMS params;
    params.rgrc[0] = w->Bounds;
    params.rgrc[1] = w->Bounds;
    params.rgrc[2] = w->Bounds;
    // The handler edits rgrc[0] in the same coordinates as Bounds, and the result is then made
    // window-relative.
    TMessage m{WM_NCCALCSIZE, 1, reinterpret_cast<LPARAM>(&params), 0};
    const HWND h = w->Handle;
    CallWindowObject(w, m);
    // The handler may destroy the window, after which w must not be used.
    if (!FindWindowObject(h)) return;
    TRect c = OffsetRect(params.rgrc[0], -w->Bounds.Left, -w->Bounds.Top);
    // Kept inside the window side by side: a window with no width still has
    // its height (an intersection would empty both).
    const int width = std::max(0, w->Width()), height = std::max(0, w->Height());
    // E.g. a 0x50 window at the origin answered with {5,5,-3,40} becomes Left 0, Top 5, Right 0,
    // Bottom 40.
    c.Left = std::clamp(c.Left, 0, width);
    c.Top = std::clamp(c.Top, 0, height);
    c.Right = std::clamp(c.Right, c.Left, width);
    c.Bottom = std::clamp(c.Bottom, c.Top, height);
    w->Client = c;
}
