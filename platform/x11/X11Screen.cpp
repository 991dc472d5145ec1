/*
 * Finds the primary monitor's rectangle and its work area in root-window coordinates, and the
 * window that desktop backgrounds are drawn into. PrimaryScreenMetrics calls PrimaryMonitorRect
 * first, then WorkAreaOnMonitor. PrimaryMonitorRect tries the RandR 1.5 monitors, then the RandR
 * 1.3 primary output's CRTC or the first CRTC with a size, and falls back to the whole root
 * window. WorkAreaOnMonitor clips the window manager's _NET_WORKAREA for the current desktop to
 * that rectangle. Every Rect here holds edges, built from an X origin and size as left, top, left
 * + width, top + height.
 */
#include "platform/x11/X11Screen.h"

#include "platform/x11/X11ErrorTrap.h"
#include "platform/x11/X11SeamNames.h"

#include <X11/Xatom.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>

namespace platform::x11 {

namespace {
Rect RootRect(Display* display)
{
    const int screen = DefaultScreen(display);
    // Because the origin is 0,0, the right and bottom edges equal the screen's width and height.
    return {0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)};
}

bool RandrVersionAtLeast(Display* display, int wantMajor, int wantMinor)
{
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    // If either query fails, RandR is treated as absent, which is the same as too old.
    if (!XRRQueryExtension(display, &eventBase, &errorBase) || !XRRQueryVersion(display, &major, &minor)) return false;
    // For example, a server at 1.6 passes a check for 1.5, while one at 1.4 fails it.
    return major > wantMajor || (major == wantMajor && minor >= wantMinor);
}

// The monitors of RandR 1.5 (which also describe screens split by hand):
// the primary one, else the first.
bool MonitorRect(Display* display, Rect& rect)
{
    if (!RandrVersionAtLeast(display, 1, 5)) return false;
    int count = 0;
    XRRMonitorInfo* monitors = XRRGetMonitors(display, DefaultRootWindow(display), True, &count);
    if (!monitors) return false;
    // Without a primary monitor the first one is used; with a count of 0 this stays null and
    // nothing is found.
    const XRRMonitorInfo* chosen = count > 0 ? &monitors[0] : nullptr;
    for (int i = 0; i < count; ++i)
        if (monitors[i].primary) {
            chosen = &monitors[i];
            break;
        }
    // A monitor with no width or height is refused, so the caller moves on to OutputRect.
    const bool found = chosen && chosen->width > 0 && chosen->height > 0;
    // The origin and size become edges: x 1920 with width 1280 gives left 1920 and right 3200.
    if (found) rect = {chosen->x, chosen->y, chosen->x + chosen->width, chosen->y + chosen->height};
    XRRFreeMonitors(monitors);
    return found;
}

bool CrtcRect(Display* display, XRRScreenResources* resources, RRCrtc crtcId, Rect& rect)
{
    XRRCrtcInfo* crtc = XRRGetCrtcInfo(display, resources, crtcId);
    if (!crtc) return false;
    // A CRTC with zero width or height is not taken, so the caller's loop tries the next one.
    const bool found = crtc->width > 0 && crtc->height > 0;
    // The CRTC's width and height are unsigned, so they are cast to int before being added to the
    // signed origin.
    if (found) rect = {crtc->x, crtc->y, crtc->x + static_cast<int>(crtc->width), crtc->y + static_cast<int>(crtc->height)};
    XRRFreeCrtcInfo(crtc);
    return found;
}

// Before RandR 1.5: the primary output's area, else the first lit one.
bool OutputRect(Display* display, Rect& rect)
{
    if (!RandrVersionAtLeast(display, 1, 3)) return false;  // no primary output before 1.3
    const Window root = DefaultRootWindow(display);
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, root);
    if (!resources) return false;
    bool found = false;
    const RROutput primary = XRRGetOutputPrimary(display, root);
    if (primary != None) {
        if (XRROutputInfo* output = XRRGetOutputInfo(display, resources, primary)) {
            // If the primary output has no CRTC, or its CRTC has no size, found stays false and
            // the loop below runs.
            found = output->crtc != None && CrtcRect(display, resources, output->crtc, rect);
            XRRFreeOutputInfo(output);
        }
    }
    // This is the fallback: the first CRTC in the server's list that has a size.
    for (int i = 0; !found && i < resources->ncrtc; ++i) found = CrtcRect(display, resources, resources->crtcs[i], rect);
    XRRFreeScreenResources(resources);
    return found;
}

// The current desktop's work area from the window manager, if any.
bool DesktopWorkArea(Display* display, const X11Atoms& atoms, Rect& area)
{
    const Window root = DefaultRootWindow(display);
    long desktop = 0;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, root, atoms._NET_CURRENT_DESKTOP, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success && data) {
        // Only a single 32-bit item is accepted; Xlib hands format-32 data back as longs.
        if (format == 32 && count == 1) desktop = reinterpret_cast<long*>(data)[0];
        XFree(data);
        data = nullptr;
    }
    // A desktop number outside 0 to 1024 falls back to desktop 0, which keeps the offset desktop *
    // 4 within bounds.
    if (desktop < 0 || desktop > 1024) desktop = 0;
    bool found = false;
    // _NET_WORKAREA holds four values per desktop (x, y, width, height), and the offset counts
    // 32-bit items, so desktop 2 reads items 8 to 11.
    if (XGetWindowProperty(display, root, atoms._NET_WORKAREA, desktop * 4, 4, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success && data) {
        if (format == 32 && count == 4) {
            const long* v = reinterpret_cast<long*>(data);
            area = {static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[0] + v[2]),
                    static_cast<int>(v[1] + v[3])};
            // An empty work area counts as not found.
            found = !area.empty();
        }
        XFree(data);
    }
    return found;
}
}  // namespace

Rect PrimaryMonitorRect(Display* display)
{
    Rect rect;
    X11ErrorTrap trap(display);
    // Any X error raised during either attempt discards the result, even a found one, and the
    // whole root window is used instead.
    if ((!MonitorRect(display, rect) && !OutputRect(display, rect)) || trap.Failed()) rect = RootRect(display);
    return rect;
}

Rect WorkAreaOnMonitor(Display* display, const X11Atoms& atoms, const Rect& monitor)
{
    // The desktop's work area spans every monitor; its part on this one is the monitor's.
    Rect desktop;
    if (DesktopWorkArea(display, atoms, desktop)) {
        // The two rectangles are intersected: a desktop area of 0,27,3840,1080 and a monitor of
        // 1920,0,3840,1080 give 1920,27,3840,1080.
        const Rect inside{std::max(desktop.left, monitor.left), std::max(desktop.top, monitor.top),
                          std::min(desktop.right, monitor.right), std::min(desktop.bottom, monitor.bottom)};
        if (!inside.empty()) return inside;
    }
    return monitor;
}

ScreenMetrics PrimaryScreenMetrics(Display* display, const X11Atoms& atoms)
{
    const Rect monitor = PrimaryMonitorRect(display);
    ScreenMetrics metrics;
    metrics.width = monitor.width();
    metrics.height = monitor.height();
    metrics.workArea = WorkAreaOnMonitor(display, atoms, monitor);
    metrics.origin = {monitor.left, monitor.top};
    return metrics;
}

Window VirtualRoot(Display* display, const X11Atoms& atoms)
{
    const Window root = DefaultRootWindow(display);
    Window rootReturn = None, parent = None, *children = nullptr;
    unsigned int count = 0;
    X11ErrorTrap trap(display);
    if (!XQueryTree(display, root, &rootReturn, &parent, &children, &count)) return root;
    Window found = root;
    // The search stops at the first child whose property names a window.
    for (unsigned int i = 0; i < count && found == root; ++i) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, children[i], atoms.SWM_VROOT, 0, 1, False, XA_WINDOW, &type, &format, &items,
                               &after, &data) == Success && data) {
            // The property must hold exactly one 32-bit WINDOW value; anything else is ignored.
            if (type == XA_WINDOW && format == 32 && items == 1) found = reinterpret_cast<Window*>(data)[0];
            XFree(data);
        }
    }
    if (children) XFree(children);
    // A child gone between the query and its property read is simply not it.
    return trap.Failed() ? root : found;
}

}  // namespace platform::x11
