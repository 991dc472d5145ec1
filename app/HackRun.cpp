/*
 * Runs the saver inside a screensaver manager's window. It parses the command line, turns -root
 * into a concrete window id, checks that the host window exists and uses its size to choose the
 * small preview form or the full saver form. The parsed options live on HackMain's stack and are
 * published with SetHackOptions while the application runs. They are unpublished only after the
 * application object has been destroyed. Failures are reported on stderr, with exit status 2 for a
 * bad command line and 1 for a run that cannot go ahead.
 */
#include "app/HackRun.h"

#include "app/HackOptions.h"
#include "app/SettingsStore.h"
#include "app/Unit1.h"
#include "app/Unit2.h"
#include "app/Unit3.h"
#include "classlib/forms/Application.h"
#include "classlib/windowing/WindowGeometry.h"
#include "classlib/windowing/WindowTree.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
void Report(const std::string& message)
{
    std::fprintf(stderr, "velmora: %s\n", message.c_str());
}

// Where -root draws: the manager's window when it names one, else the desktop's.
bool ResolveRootWindow(THackOptions& options, std::string& error)
{
    // An empty variable counts as unset and selects the desktop window.
    const char* named = std::getenv("XSCREENSAVER_WINDOW");
    if (!named || !*named) {
        options.WindowId = GetDesktopWindow();
        return true;
    }
    // The same syntax as -window-id applies, so the id must be a nonzero 32-bit number.
    if (ParseWindowId(named, options.WindowId)) return true;
    error = std::string("$XSCREENSAVER_WINDOW: '") + named + "' is not a window id (decimal, or hexadecimal after 0x)";
    return false;
}
}  // namespace

int HackMain(int argc, char** argv, const std::function<void()>& beforeLoop)
{
    THackOptions options;
    std::string error;
    if (!ParseHackOptions(argc, argv, options, error) ||
        (options.Window == THackWindow::Root && !ResolveRootWindow(options, error))) {
        Report(error);
        return 2;
    }
    // A window too small for the saver's panel shows the preview's small
    // clock, as a control panel's preview box does.
    bool small = false;
    if (options.Window != THackWindow::OwnWindow) {
        TRect host;
        // A host that does not exist shows up as GetClientRect failing. A window of our own has no
        // id and skips this check.
        if (!GetClientRect(static_cast<HWND>(options.WindowId), host)) {
            char text[64];
            std::snprintf(text, sizeof text, "there is no window 0x%llx to draw in",
                          static_cast<unsigned long long>(options.WindowId));
            Report(text);
            return 1;
        }
        // Either dimension alone decides. For example, a 320x400 box is narrower than 353, so it
        // gets the preview.
        small = host.Width() < kSaverPanelWidth || host.Height() < kSaverPanelHeight;
    }

    Form1 = nullptr;
    Preview = nullptr;
    Settings = nullptr;
    SetHackOptions(&options);
    int status = 0;
    {
        // Scoped so the application and its forms are gone before the options they point to are
        // unpublished.
        TApplication application;
        Application->SetTitle(TApplication::TitleFromExeName(ExecutablePath()));
        Application->OnException = [](TObject*, const Exception& e) { Report(e.Message()); };
        try {
            Application->Initialize();
            if (small)
                Application->CreateForm(Preview);
            else
                Application->CreateForm(Form1);
            // Runs after the chosen form exists and before the message loop starts.
            if (beforeLoop) beforeLoop();
            Application->Run();
        } catch (const Exception& e) {
            Report(e.Message());
            status = 1;
        } catch (...) {
            Report("failed");
            status = 1;
        }
    }
    SetHackOptions(nullptr);
    return status;
}
