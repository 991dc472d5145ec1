// The skinned dialog (a dialog form taken over by a MacOS form panel) run on
// the platform that is current. Like DemoForm.h, this header knows neither
// the class library nor Xlib.
#pragma once

#include "platform/Platform.h"

#include <memory>

namespace velmora_test {

constexpr platform::Rect kSkinnedDialogBounds{100, 100, 403, 478};

class SkinnedDialogRun {
public:
    SkinnedDialogRun();
    ~SkinnedDialogRun();
    SkinnedDialogRun(const SkinnedDialogRun&) = delete;
    SkinnedDialogRun& operator=(const SkinnedDialogRun&) = delete;

    platform::WindowId NativeWindow() const;
    void ProcessMessages();
    // The dialog is the main form: closing it ends the application.
    bool Terminated() const;
    // The close button's centre in window coordinates.
    platform::Point CloseButtonCentre() const;

private:
    struct State;
    std::unique_ptr<State> FState;
};

}  // namespace velmora_test
