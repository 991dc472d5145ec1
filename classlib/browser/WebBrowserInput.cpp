// TWebBrowser's input: scrolling by wheel, keys and scroll bar, the pointer
// over links, and clicks.
#include "classlib/browser/WebBrowser.h"

#include "classlib/browser/HtmlPage.h"
#include "classlib/windowing/SystemMetrics.h"
#include "classlib/windowing/WindowPaint.h"

#include <algorithm>

namespace {

// Lines the wheel scrolls per notch, and the wheel's delta for one notch.
constexpr int WheelLines = 3;
// A notch is the standard wheel delta; finer wheels send smaller deltas, which DoMouseWheel adds
// up until a whole notch is reached.
constexpr int WheelNotch = 120;

}  // namespace

int TWebBrowser::LineStep() const
{
    // One line is a fixed 16 pixels, whatever fonts the page uses.
    return 16;
}

int TWebBrowser::PageStep()
{
    // A page step keeps one line of the old view in sight; a view shorter than two lines falls
    // back to one line, e.g. height 20 gives max(16, 4) = 16.
    return std::max(LineStep(), ViewRect().Height() - LineStep());
}

TRect TWebBrowser::ViewRect()
{
    TRect view = ClientRect();
    // The scroll bar's width comes off the right edge; a client narrower than the bar gives an
    // empty view instead of a negative width.
    view.Right = std::max(view.Left, view.Right - GetSystemMetrics(SM_CXVSCROLL));
    return view;
}

int TWebBrowser::PageHeight() const
{
    return FPage ? FPage->Height() : 0;
}

int TWebBrowser::MaxScrollTop()
{
    // Zero when the page fits in the view, so every scroll position is then clamped to 0.
    return std::max(0, PageHeight() - ViewRect().Height());
}

void TWebBrowser::SetScrollTop(int value)
{
    const int top = std::clamp(value, 0, MaxScrollTop());
    // An unchanged position skips the scroll-bar update and the repaint, so keys pressed at either
    // end cost nothing.
    if (top == FScrollTop) return;
    FScrollTop = top;
    UpdateScrollBar();
    Invalidate();
}

void TWebBrowser::ScrollBy(int delta)
{
    SetScrollTop(FScrollTop + delta);
}

bool TWebBrowser::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos)
{
    if (TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
    // Partial deltas accumulate: three deltas of 40 make one notch, which scrolls 3 lines of 16 =
    // 48 pixels up. Division truncates toward zero, so negative deltas keep their remainder too,
    // and a positive delta scrolls up.
    FWheelRemainder += WheelDelta;
    const int notches = FWheelRemainder / WheelNotch;
    FWheelRemainder -= notches * WheelNotch;
    ScrollBy(-notches * WheelLines * LineStep());
    return true;
}

void TWebBrowser::KeyDown(uint16_t& Key, TShiftState Shift)
{
    TCustomControl::KeyDown(Key, Shift);
    switch (Key) {
    case VK_UP: ScrollBy(-LineStep()); break;
    case VK_DOWN: ScrollBy(LineStep()); break;
    case VK_PRIOR: ScrollBy(-PageStep()); break;
    case VK_NEXT: ScrollBy(PageStep()); break;
    case VK_SPACE: ScrollBy((Shift & ssShift) ? -PageStep() : PageStep()); break;
    case VK_HOME: SetScrollTop(0); break;
    case VK_END: SetScrollTop(MaxScrollTop()); break;
    default: return;
    }
    // Clearing Key marks it used; unlisted keys returned above with Key unchanged.
    Key = 0;
}

void TWebBrowser::WMGetDlgCode(TMessage& Message)
{
    // Without this a dialog would use the arrow keys to move focus, and VK_UP and VK_DOWN would
    // never reach KeyDown.
    Message.Result = DLGC_WANTARROWS;
}

void TWebBrowser::InvalidatePageAreas(const std::vector<TRect>& areas)
{
    if (!HandleAllocated()) return;
    const TRect view = ViewRect();
    for (const TRect& area : areas) {
        // Areas arrive in page coordinates: a link at page y 500 with FScrollTop 400 lands at
        // client y 100. Clipping to the view keeps the scroll bar out.
        const TRect r = IntersectRect(OffsetRect(area, view.Left, view.Top - FScrollTop), view);
        if (!IsRectEmpty(r)) InvalidateRect(Handle(), &r, false);
    }
}

void TWebBrowser::UpdatePointer(int X, int Y)
{
    if (!FPage) return;
    const TRect view = ViewRect();
    if (PtInRect(view, Point(X, Y))) InvalidatePageAreas(FPage->PointerMove(X - view.Left, Y - view.Top + FScrollTop, X, Y));
    else InvalidatePageAreas(FPage->PointerLeave());
    SetCursor(FPage->PointerOverLink() ? crHandPoint : crDefault);
}

void TWebBrowser::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseDown(Button, Shift, X, Y);
    // Focus is taken on any button so the keys scroll the page afterwards.
    if (CanFocus() && !Focused()) SetFocus();
    if (Button != mbLeft) return;
    // The scroll bar lies outside the view, so it is tested first and a hit never reaches the
    // page.
    switch (FScrollBar.HitTest(Point(X, Y))) {
    case TScrollPart::LineUp: ScrollBy(-LineStep()); return;
    case TScrollPart::LineDown: ScrollBy(LineStep()); return;
    case TScrollPart::PageUp: ScrollBy(-PageStep()); return;
    case TScrollPart::PageDown: ScrollBy(PageStep()); return;
    case TScrollPart::Thumb:
        FDraggingThumb = true;
        // The grab offset keeps the thumb under the same point while dragging instead of jumping
        // its top to the pointer.
        FThumbGrab = Y - FScrollBar.Thumb().Top;
        return;
    case TScrollPart::None: break;
    }
    const TRect view = ViewRect();
    if (!FPage || !PtInRect(view, Point(X, Y))) return;
    FPressedOnPage = true;
    InvalidatePageAreas(FPage->ButtonDown(X - view.Left, Y - view.Top + FScrollTop, X, Y));
}

void TWebBrowser::MouseMove(TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseMove(Shift, X, Y);
    if (FDraggingThumb) {
        // While the thumb is dragged, moves only scroll; links get no hover.
        SetScrollTop(FScrollBar.PositionForThumbTop(Y - FThumbGrab));
        return;
    }
    UpdatePointer(X, Y);
}

void TWebBrowser::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseUp(Button, Shift, X, Y);
    if (Button != mbLeft) return;
    if (FDraggingThumb) {
        FDraggingThumb = false;
        return;
    }
    // Only a press that started on the page is reported to it as a release.
    if (!FPressedOnPage || !FPage) return;
    FPressedOnPage = false;
    const TRect view = ViewRect();
    std::vector<TRect> changed;
    const std::string href = FPage->ButtonUp(X - view.Left, Y - view.Top + FScrollTop, X, Y, changed);
    InvalidatePageAreas(changed);
    // Followed last: a local link replaces the page.
    if (!href.empty()) FollowLink(href);
}

void TWebBrowser::CMMouseLeave(TMessage& Message)
{
    TCustomControl::CMMouseLeave(Message);
    if (FPage) InvalidatePageAreas(FPage->PointerLeave());
    SetCursor(crDefault);
}
