// The velmora executable: saver, preview or settings dialog, chosen by the
// first argument, on the X display named by $DISPLAY; or a screensaver
// manager's hack (-root, -window-id, -window), on the display -display names.
#include "app/HackOptions.h"
#include "app/VelmoraMain.h"
#include "platform/x11/CreateX11Platform.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    // A bad hack command line is told before anything is opened.
    THackOptions hack;
    std::string error;
    if (IsHackCommandLine(argc, argv) && !ParseHackOptions(argc, argv, hack, error)) {
        std::fprintf(stderr, "velmora: %s\n", error.c_str());
        return 2;
    }
    const char* displayName = hack.DisplayName.empty() ? nullptr : hack.DisplayName.c_str();
    // Without a display nothing could be shown and, in saver mode, nothing
    // could ever end the run: say so and stop instead.
    const std::unique_ptr<platform::IPlatform> display = platform::CreateX11Platform(displayName);
    if (!display) {
        if (displayName)
            std::fprintf(stderr, "velmora: cannot open the X display %s\n", displayName);
        else
            std::fprintf(stderr, "velmora: cannot open the X display; set DISPLAY to the display to run on\n");
        return 1;
    }
    platform::SetPlatform(display.get());
    const int exitCode = VelmoraMain(argc, argv);
    platform::SetPlatform(nullptr);
    return exitCode;
}
