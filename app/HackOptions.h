// The command line of a run under a screensaver manager (a "hack" run): the
// window to draw in and the settings given for this run only.
//
// A hack run is asked for by -root, -window-id ID or -window (also spelled
// with two dashes) unless the first argument chooses one of the other modes
// ("/s", "/p" or anything with "/c"). Its options:
//   -root              the window named by $XSCREENSAVER_WINDOW, else the desktop's
//   -window-id ID      that window (decimal, or hexadecimal after 0x)
//   -window            a resizable window of our own that q, Escape or closing ends
//   -display NAME      the X display to use
//   -center, -move     the motion style for this run (0 and 1)
//   -color COLOUR      the clock colour for this run: a colour name (clRed, or red),
//                      #RRGGBB, or a colour number as the settings file holds it
//   -fps, -install, -delay N, -visual V   accepted and ignored
#pragma once

#include "classlib/graphics/Color.h"

#include <cstdint>
#include <optional>
#include <string>

enum class THackWindow : uint8_t { Root, WindowId, OwnWindow };

struct THackOptions {
    THackWindow Window = THackWindow::Root;
    uint64_t WindowId = 0;  // -window-id, or the one -root resolves to
    std::string DisplayName;
    std::optional<int> MotionStyle;
    std::optional<TColor> ClockColor;
};

// Whether these arguments ask for a hack run.
bool IsHackCommandLine(int argc, const char* const* argv);
// Reads a hack run's arguments; false with a one-line message for an unknown
// option or a bad value.
bool ParseHackOptions(int argc, const char* const* argv, THackOptions& options, std::string& error);
// A window id: decimal digits, or hexadecimal ones after "0x" or "0X".
bool ParseWindowId(const std::string& text, uint64_t& id);
// A colour name of the class library's table, with or without its "cl"
// ("clRed", "red", any case), "#RRGGBB", or a TColor number (decimal, or
// hexadecimal after "$" or "0x", as the settings file accepts).
bool ParseClockColor(const std::string& text, TColor& color);

// The options of the hack run in progress, null outside one: the forms read
// them to host themselves in the given window.
const THackOptions* HackOptions();
void SetHackOptions(const THackOptions* options);

// This run's settings: the command line's where it gives them, else the
// stored ones (each call reads the store again, as the forms expect).
int RunMotionStyle();
TColor RunClockColor();
