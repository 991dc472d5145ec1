// The screen's metrics and work area.
#pragma once

#include "classlib/system/Types.h"
#include "classlib/windowing/Messages.h"

int GetSystemMetrics(int index);
// The desktop's work area on the primary monitor.
TRect GetWorkAreaRect();
// The work area of the monitor that holds the larger part of the window; the
// primary monitor's for 0 or a window that is not ours.
TRect GetMonitorWorkAreaRect(HWND wnd);
