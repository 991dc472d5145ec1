// What a desktop's window manager does for the headless backend's windows:
// monitors with their work areas, and minimising.
#include "platform/headless/HeadlessPlatform.h"

#include <algorithm>

namespace platform {

namespace {
// Near edges are the larger left and top, far edges the smaller right and bottom. Disjoint or
// edge-touching rectangles get a side of 0 or less and area 0. For {0,0,100,100} and
// {50,50,150,200}: w = 50, h = 50, area 2500, multiplied in 64 bits.
int64_t OverlapArea(const Rect& a, const Rect& b)
{
    const int w = std::min(a.right, b.right) - std::max(a.left, b.left);
    const int h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return w > 0 && h > 0 ? int64_t(w) * h : 0;
}
}  // namespace

void HeadlessPlatform::SetMonitors(std::vector<Monitor> monitors)
{
    std::lock_guard<std::mutex> lock(FMutex);
    FMonitors = std::move(monitors);
}

Rect HeadlessPlatform::MonitorWorkArea(const Rect& area)
{
    std::lock_guard<std::mutex> lock(FMutex);
    if (FMonitors.empty()) return FWorkArea;
    const Monitor* best = &FMonitors.front();
    int64_t bestArea = 0;
    for (const Monitor& m : FMonitors) {
        const int64_t overlap = OverlapArea(m.bounds, area);
        // The strict > keeps the first monitor on a tie, and also when no monitor overlaps the
        // area, so a rectangle off every screen gets the first monitor's work area.
        if (overlap > bestArea) {
            bestArea = overlap;
            best = &m;
        }
    }
    return best->workArea;
}

void HeadlessPlatform::IconifyNativeWindow(WindowId window)
{
    {
        std::lock_guard<std::mutex> lock(FMutex);
        WindowState* w = Find(window);
        if (!w) return;
        w->iconified = true;
        w->moving = false;
    }
    ShowNativeWindow(window, false);
}

}  // namespace platform
