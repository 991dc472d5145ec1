/*
 * Replaces the screen's RandR monitors with ones named by index under a test prefix, through the
 * Xlib connection passed as an untyped pointer. It needs RandR 1.5, takes the screen's first
 * output, deletes any prefixed monitors left from earlier calls, then creates one monitor per spec
 * in order and syncs before returning.
 */
#include "tests/support/RandrMonitors.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <string>

namespace velmora_test {

bool SetMonitors(void* connection, const std::vector<MonitorSpec>& monitors)
{
    Display* display = static_cast<Display*>(connection);
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    // Monitor objects arrive with RandR 1.5, so a server at 1.4 makes the call return false before
    // anything changes.
    if (!display || !XRRQueryExtension(display, &eventBase, &errorBase) || !XRRQueryVersion(display, &major, &minor) ||
        (major == 1 && minor < 5))
        return false;
    const Window root = DefaultRootWindow(display);
    XRRScreenResources* resources = XRRGetScreenResources(display, root);
    if (!resources || resources->noutput < 1) {
        if (resources) XRRFreeScreenResources(resources);
        return false;
    }
    // The output id is copied out before the resources are freed.
    const RROutput output = resources->outputs[0];
    XRRFreeScreenResources(resources);
    // Earlier ones of ours go first, so that a shorter list replaces a longer one.
    int count = 0;
    if (XRRMonitorInfo* old = XRRGetMonitors(display, root, False, &count)) {
        for (int i = 0; i < count; ++i) {
            char* name = XGetAtomName(display, old[i].name);
            if (name && std::string(name).rfind("velmora-test-", 0) == 0) XRRDeleteMonitor(display, root, old[i].name);
            if (name) XFree(name);
        }
        XRRFreeMonitors(old);
    }
    for (size_t i = 0; i < monitors.size(); ++i) {
        const MonitorSpec& spec = monitors[i];
        // Only the first monitor gets room for an output, which it fills below; the others carry
        // none.
        XRRMonitorInfo* monitor = XRRAllocateMonitor(display, i == 0 ? 1 : 0);
        monitor->name = XInternAtom(display, ("velmora-test-" + std::to_string(i)).c_str(), False);
        monitor->primary = spec.primary ? True : False;
        monitor->x = spec.x;
        monitor->y = spec.y;
        monitor->width = spec.width;
        monitor->height = spec.height;
        monitor->mwidth = spec.width / 4;  // millimetres, for a plausible size only
        monitor->mheight = spec.height / 4;
        if (i == 0) monitor->outputs[0] = output;
        XRRSetMonitor(display, root, monitor);
        XRRFreeMonitors(monitor);
    }
    // Waits until the server has processed the requests, so a query right after sees the new
    // monitors.
    XSync(display, False);
    return true;
}

}  // namespace velmora_test
