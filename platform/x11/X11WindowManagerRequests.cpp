// Requests a window's user makes through our own frame, carried out by the
// window manager where there is one: minimising, and the work area of the
// monitor a window is on (for maximising onto it).
#include "platform/x11/X11SeamNames.h"

#include "platform/x11/X11ErrorTrap.h"
#include "platform/x11/X11Platform.h"
#include "platform/x11/X11Screen.h"
#include "platform/x11/X11WindowHints.h"

#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <vector>

namespace platform {

namespace {
int64_t OverlapArea(const Rect& a, const Rect& b)
{
    const int w = std::min(a.right, b.right) - std::max(a.left, b.left);
    const int h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return w > 0 && h > 0 ? int64_t(w) * h : 0;
}

// The active monitors (RandR 1.5), in the server's order.
std::vector<Rect> Monitors(Display* display)
{
    std::vector<Rect> result;
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!XRRQueryExtension(display, &eventBase, &errorBase) || !XRRQueryVersion(display, &major, &minor)) return result;
    if (major < 1 || (major == 1 && minor < 5)) return result;
    int count = 0;
    XRRMonitorInfo* monitors = XRRGetMonitors(display, DefaultRootWindow(display), True, &count);
    if (!monitors) return result;
    for (int i = 0; i < count; ++i)
        if (monitors[i].width > 0 && monitors[i].height > 0)
            result.push_back({monitors[i].x, monitors[i].y, monitors[i].x + monitors[i].width,
                              monitors[i].y + monitors[i].height});
    XRRFreeMonitors(monitors);
    return result;
}

}  // namespace

void X11Platform::IconifyNativeWindow(WindowId window)
{
    NativeWindow* w = Find(window);
    if (!w || w->destroyed || !w->shown || w->params.kind == WindowKind::Child) return;
    if (w->moving) EndInteractiveMove(*w);
    w->shown = false;
    if (IsManaged(*w) && x11::WindowManagerSupports(FDisplay, FAtoms, FAtoms._NET_WM_STATE)) {
        // The window manager keeps it on its task bar and maps it again when the user asks.
        w->iconified = true;
        XIconifyWindow(FDisplay, w->xid, FScreen);
    } else {
        // No one would show it again: it is only hidden.
        XUnmapWindow(FDisplay, w->xid);
    }
    XFlush(FDisplay);
}

void X11Platform::RestoredFromIcon(NativeWindow& window)
{
    window.iconified = false;
    window.shown = true;
    if (window.surface) window.surface->ForgetShown();
    Event e;
    e.type = EventType::SystemCommand;
    e.window = window.xid;
    e.command = kRestoreCommand;
    Push(e);
}

Rect X11Platform::MonitorWorkArea(const Rect& area)
{
    x11::X11ErrorTrap trap(FDisplay);
    Rect monitor = x11::PrimaryMonitorRect(FDisplay);
    int64_t best = 0;
    for (const Rect& m : Monitors(FDisplay)) {
        const int64_t overlap = OverlapArea(m, area);
        if (overlap > best) {
            best = overlap;
            monitor = m;
        }
    }
    return x11::WorkAreaOnMonitor(FDisplay, FAtoms, monitor);
}

}  // namespace platform
