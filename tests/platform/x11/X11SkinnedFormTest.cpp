// The skinned dialog on a real X server without a window manager: no
// decorations are asked for, a drag on the title bar moves the window, and
// its close button ends the program.
#include "tests/platform/x11/SkinnedDialog.h"
#include "tests/platform/x11/X11TestSupport.h"
#include "tests/support/TestPlatform.h"

namespace velmora_test {
namespace {

using X11SkinnedFormTest = X11Test;

// The decorations field of the window's Motif hints; -1 when there are none.
long DecorationsHint(Display* display, Window window)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long decorations = -1;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_MOTIF_WM_HINTS", False), 0, 5, False,
                           AnyPropertyType, &type, &format, &count, &after, &data) == Success && data) {
        if (format == 32 && count >= 3) decorations = reinterpret_cast<long*>(data)[2];
        XFree(data);
    }
    return decorations;
}

TEST_F(X11SkinnedFormTest, ADragOnTheTitleBarMovesTheUndecoratedWindowAndItsCloseButtonCloses)
{
    platform::SetPlatform(FPlatform.get());
    {
        SkinnedDialogRun run;
        const Window id = static_cast<Window>(run.NativeWindow());
        ASSERT_NE(id, 0u);
        ASSERT_TRUE(AwaitMapState(id, true));
        auto pump = [&](int rounds) {
            for (int i = 0; i < rounds; ++i) {
                run.ProcessMessages();
                FPlatform->Sleep(5);
            }
        };
        pump(10);
        EXPECT_EQ(DecorationsHint(FInspector, id), 0);
        const platform::Rect& b = kSkinnedDialogBounds;
        EXPECT_EQ(ScreenOrigin(id), (platform::Point{b.left, b.top}));

        // Press on the caption, move by (40, 30) and release.
        MovePointer(b.left + 150, b.top + 12);
        pump(5);
        ASSERT_EQ(RunXdotool({"mousedown", "1"}), 0);
        pump(20);
        MovePointer(b.left + 170, b.top + 27);
        pump(5);
        MovePointer(b.left + 190, b.top + 42);
        pump(5);
        ASSERT_EQ(RunXdotool({"mouseup", "1"}), 0);
        pump(20);
        Sync();
        EXPECT_EQ(ScreenOrigin(id), (platform::Point{b.left + 40, b.top + 30}));

        // The close button at its new place.
        const platform::Point close = run.CloseButtonCentre();
        MovePointer(b.left + 40 + close.x, b.top + 30 + close.y);
        pump(5);
        ASSERT_EQ(RunXdotool({"click", "1"}), 0);
        for (int i = 0; i < 400 && !run.Terminated(); ++i) pump(1);
        EXPECT_TRUE(run.Terminated());
    }
    platform::SetPlatform(&TestPlatform());
}

}  // namespace
}  // namespace velmora_test
