// Splits a test's X screen into RandR monitors, as a desktop with several
// monitors (or one split by hand) has them. Free of Xlib headers, whose
// macros clash with the class library's names.
#pragma once

#include <vector>

namespace velmora_test {

struct MonitorSpec {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool primary = false;
};

// Replaces the screen's monitors by these, in this order; the first takes
// the screen's output. `display` is the Xlib connection the monitors live
// with: they go when it closes. False when the server cannot do it.
bool SetMonitors(void* display, const std::vector<MonitorSpec>& monitors);

}  // namespace velmora_test
