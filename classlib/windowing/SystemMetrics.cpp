// The screen's metrics and work area, from the platform.
#include "classlib/windowing/SystemMetrics.h"

#include "classlib/windowing/Messages.h"
#include "classlib/windowing/private/WindowObject.h"

// Answers metric queries from the platform's screen description for the screen and work-area
// sizes, and from fixed numbers for borders, frames, scroll bars, icons and cursors. The work-area
// functions ask the platform afresh on every call, so a change of screen shows at once. The
// per-monitor function measures our window's root in screen coordinates and lets the platform pick
// the monitor.
int GetSystemMetrics(int index)
{
    const platform::ScreenMetrics screen = Platform().Screen();
    switch (index) {
    case SM_CXSCREEN: return screen.width;
    case SM_CYSCREEN: return screen.height;
    case SM_CXFULLSCREEN: return screen.workArea.width();
    // The full-screen height leaves out one caption height, the same 19 that SM_CYCAPTION returns
    // below.
    case SM_CYFULLSCREEN: return screen.workArea.height() - 19;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return 16;
    case SM_CYCAPTION: return 19;
    case SM_CYMENU: return 19;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    // Any index not handled here yields 0.
    default: return 0;
    }
}

TRect GetWorkAreaRect()
{
    const platform::Rect r = Platform().Screen().workArea;
    return {r.left, r.top, r.right, r.bottom};
}

TRect GetMonitorWorkAreaRect(HWND wnd)
{
    TWindowObject* w = FindWindowObject(wnd);
    if (!w) return GetWorkAreaRect();
    // A child is measured by its top-level window, so it reports the monitor its root is on.
    w = RootOf(w);
    const TPoint o = WindowScreenOrigin(w);
    const platform::Rect r = Platform().MonitorWorkArea({o.X, o.Y, o.X + w->Width(), o.Y + w->Height()});
    return {r.left, r.top, r.right, r.bottom};
}
