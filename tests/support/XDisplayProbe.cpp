/*
 * Implements the probe over a plain Xlib connection kept as an untyped pointer, which D casts
 * back. The constructor opens the named display, and FDisplay stays null when that fails. Only the
 * destructor checks for null; every other method uses the connection as is, so Connected() must
 * hold first. Window creation and destruction sync so the server has acted before they return.
 */
#include "tests/support/XDisplayProbe.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

namespace {
Display* D(void* display)
{
    return static_cast<Display*>(display);
}
}  // namespace

TXDisplayProbe::TXDisplayProbe(const std::string& displayName) : FDisplay(XOpenDisplay(displayName.c_str())) {}

TXDisplayProbe::~TXDisplayProbe()
{
    if (FDisplay) XCloseDisplay(D(FDisplay));
}

uint64_t TXDisplayProbe::Root() const
{
    return DefaultRootWindow(D(FDisplay));
}

std::vector<uint32_t> TXDisplayProbe::Read(uint64_t window, int x0, int y0, int width, int height)
{
    std::vector<uint32_t> pixels;
    XImage* image = XGetImage(D(FDisplay), static_cast<Window>(window), x0, y0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    // A failed read returns an empty vector, the same as a read of zero pixels.
    if (!image) return pixels;
    pixels.reserve(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixels.push_back(static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF);
    XDestroyImage(image);
    return pixels;
}

uint64_t TXDisplayProbe::CreateWindow(int x, int y, int width, int height)
{
    Display* display = D(FDisplay);
    const unsigned long white = WhitePixel(display, DefaultScreen(display));
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(width),
                                              static_cast<unsigned>(height), 0, white, white);
    XMapWindow(display, window);
    XSync(display, False);
    return window;
}

void TXDisplayProbe::DestroyWindow(uint64_t window)
{
    XDestroyWindow(D(FDisplay), static_cast<Window>(window));
    XSync(D(FDisplay), False);
}

int TXDisplayProbe::VisiblePointerPixels()
{
    XFixesCursorImage* cursor = XFixesGetCursorImage(D(FDisplay));
    // -1 marks a missing cursor image, apart from a cursor with 0 visible pixels.
    if (!cursor) return -1;
    int visible = 0;
    // Each cursor pixel keeps its alpha in the top byte, and any non-zero alpha counts, even
    // partly transparent.
    for (int i = 0; i < cursor->width * cursor->height; ++i) visible += (cursor->pixels[i] >> 24) != 0;
    XFree(cursor);
    return visible;
}

std::vector<TXWindowState> TXDisplayProbe::TopLevelWindows()
{
    Display* display = D(FDisplay);
    std::vector<TXWindowState> windows;
    Window root = None, parent = None, *children = nullptr;
    unsigned int count = 0;
    // XQueryTree returns the children in stacking order, bottom first. A failed query gives an
    // empty list.
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return windows;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes a{};
        // A child whose attributes cannot be read is left out.
        if (!XGetWindowAttributes(display, children[i], &a)) continue;
        // IsViewable means the window and all its ancestors are mapped.
        windows.push_back({children[i], a.x, a.y, a.width, a.height, a.map_state == IsViewable, a.override_redirect != 0});
    }
    if (children) XFree(children);
    return windows;
}
