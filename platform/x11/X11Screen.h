// Screen metrics: the primary monitor (RandR's primary monitor, else its
// first; without monitors the whole root window) and its work area.
#pragma once

#include "platform/Platform.h"
#include "platform/x11/X11Atoms.h"
#include "platform/x11/X11SeamNames.h"

#include <X11/Xlib.h>

namespace platform::x11 {

// The primary monitor in root-window coordinates.
Rect PrimaryMonitorRect(Display* display);
// Width and height of the primary monitor; the work area is the desktop's
// (_NET_WORKAREA of a window manager) within it, else the whole monitor.
// The desktop's work area (_NET_WORKAREA) within the monitor, else the whole monitor.
Rect WorkAreaOnMonitor(Display* display, const X11Atoms& atoms, const Rect& monitor);
ScreenMetrics PrimaryScreenMetrics(Display* display, const X11Atoms& atoms);
// The window desktops draw their background into: the virtual root that some
// window managers put between the root and the other windows
// (__SWM_VROOT), else the root window itself.
Window VirtualRoot(Display* display, const X11Atoms& atoms);

}  // namespace platform::x11
