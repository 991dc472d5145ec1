// The preview window through the real entry point: parented to the given
// window and sized like it, the forms of the window id, the failures, and
// what ends it.
#include "app/Unit3.h"
#include "classlib/forms/Application.h"
#include "classlib/windowing/MessageQueue.h"
#include "dateclock/DcPanels.h"
#include "ledclock/DmLedClock.h"
#include "tests/app/VelmoraSession.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Snapshot of one preview: the form's client, panel and clock rectangles, the backend's parameters
// for the main window, and how many of its pixels are exactly pure red.
struct TPreviewLook {
    TRect Client;
    TRect Panel;
    TRect Clock;
    platform::WindowParams Native;
    int RedPixels = 0;
};

// The preview as it looks once its first frame is on the screen.
TPreviewLook Look(TVelmoraSession& session)
{
    TPreviewLook look;
    look.Client = Preview->ClientRect();
    look.Panel = Preview->DcBackPanel1->BoundsRect();
    look.Clock = Preview->DmLedClock1->BoundsRect();
    const platform::WindowId window = session.MainWindow();
    look.Native = session.Platform.Window(window)->params;
    // Scans window-local coordinates over the native bounds, so a zero-size window yields no red
    // pixels.
    for (int y = 0; y < look.Native.bounds.height(); ++y)
        for (int x = 0; x < look.Native.bounds.width(); ++x)
            if (session.Platform.WindowPixel(window, x, y) == 0xFF0000) ++look.RedPixels;
    return look;
}

}  // namespace

TEST(PreviewTest, TheWindowIdInAnyNumberFormParentsThePreviewAndGivesItsSize)
{
    // Every form must resolve to window 6699. 0x1A2B is 1*4096 + 10*256 + 2*16 + 11 = 6699, and
    // leading spaces are accepted.
    for (const char* id : {"6699", "0x1A2B", "$1A2B", "  6699", "x1a2b"}) {
        SCOPED_TRACE(id);
        TVelmoraSession session;
        // The bounds run from (300, 200) to (452, 312), so the parent is 152 x 112. The preview's
        // client, panel and clock must all fill exactly that, at the child's own origin.
        session.Platform.CreateForeignWindow(6699, {300, 200, 452, 312});
        TPreviewLook look;
        HWND parent = 0;
        const TRunResult run = session.Run({"/p", id}, [&] {
            parent = Preview->ParentHandle;
            // Sampling waits so the first frame is drawn before the red pixels are counted.
            session.At(50, [&] {
                look = Look(session);
                Application->Terminate();
            });
        });
        EXPECT_TRUE(run.Boxes.empty());
        EXPECT_EQ(parent, 6699u);
        EXPECT_EQ(look.Client, TRect(0, 0, 152, 112));
        EXPECT_EQ(look.Panel, TRect(0, 0, 152, 112));
        EXPECT_EQ(look.Clock, TRect(0, 0, 152, 112));
        EXPECT_EQ(look.Native.kind, platform::WindowKind::Child);
        EXPECT_EQ(look.Native.parent, 6699u);
        EXPECT_EQ(look.Native.bounds, (platform::Rect{0, 0, 152, 112}));
        EXPECT_GT(look.RedPixels, 50);  // the small clock, in its initial red
    }
}

TEST(PreviewTest, AMissingOrBadIdShowsTheErrorAndAStandAlonePreview)
{
    struct Case {
        std::vector<std::string> Arguments;
        std::string Box;
    };
    // Each bad id gives exactly one message box, including a missing id reported as '' and one too
    // large for an int. After the box the preview still runs as a stand-alone 157 x 108 popup.
    const Case cases[] = {
        {{"/p"}, "'' is not a valid integer value."},
        {{"/p", "12ab"}, "'12ab' is not a valid integer value."},
        {{"/p", "99999999999"}, "'99999999999' is not a valid integer value."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Box);
        TVelmoraSession session;
        TPreviewLook look;
        const TRunResult run = session.Run(c.Arguments, [&] {
            session.At(50, [&] {
                look = Look(session);
                Application->Terminate();
            });
        });
        EXPECT_TRUE(run.LoopStarted);
        EXPECT_EQ(run.Boxes, std::vector<std::string>{c.Box});
        EXPECT_EQ(look.Native.kind, platform::WindowKind::Popup);
        EXPECT_EQ(look.Native.bounds, (platform::Rect{0, 0, 157, 108}));
        EXPECT_EQ(look.Clock, TRect(0, 0, 157, 108));
        EXPECT_GT(look.RedPixels, 50);
        EXPECT_EQ(run.ExitCode, 0);
    }
}

TEST(PreviewTest, AnIdThatIsNoWindowIsReportedTwiceAndEndsTheProgram)
{
    TVelmoraSession session;
    // No foreign window 4711 exists here and no callback is given, so the run must end before the
    // loop starts.
    const TRunResult run = session.Run({"/p", "4711"});
    EXPECT_FALSE(run.LoopStarted);
    EXPECT_EQ(run.ExitCode, 0);
    ASSERT_EQ(run.Boxes.size(), 2u);
    EXPECT_EQ(run.Boxes[0], run.Boxes[1]);
    // rfind with position 0 is a prefix test: both boxes must begin with the system error text.
    EXPECT_EQ(run.Boxes[0].rfind("System Error.  Code: 1400.", 0), 0u) << run.Boxes[0];
    EXPECT_EQ(Preview, nullptr);
}

TEST(PreviewTest, WindowZeroGivesAZeroSizeWindowAndTheLoopStillWaits)
{
    // No parent, so nothing to take a size from: a window of no area, whose
    // paint can never run. Spinning on it would stop the simulated clock, so a
    // watchdog in real time ends such a run instead of the session's guard.
    TVelmoraSession session;
    // These are atomic because the watchdog thread reads both while the main thread writes them.
    std::atomic<HWND> application{0};
    std::atomic<bool> finished{false};
    std::thread watchdog([&] {
        // Polls in 10 ms steps for up to 10 s of real time, then posts WM_QUIT to the application
        // window. It does so only if the run is still going and its handle has been captured.
        for (int waited = 0; waited < 10000 && !finished; waited += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!finished && application) PostMessage(application, WM_QUIT);
    });
    platform::WindowParams native;
    const TRunResult run = session.Run({"/p", "0"}, [&] {
        application = Application->Handle();
        session.At(50, [&] { native = session.Platform.Window(session.MainWindow())->params; });
    });
    // Set before join so the watchdog leaves its loop within one step instead of sleeping out the
    // full 10 s.
    finished = true;
    watchdog.join();
    EXPECT_TRUE(run.Boxes.empty());
    EXPECT_FALSE(run.EndedByItself) << "the loop never waited, so the guard never came";
    EXPECT_EQ(native.kind, platform::WindowKind::Popup);
    EXPECT_EQ(native.bounds, (platform::Rect{0, 0, 0, 0}));
}

TEST(PreviewTest, AnySystemCommandOrTheLossOfItsParentEndsThePreview)
{
    using TEnd = std::function<void(platform::HeadlessPlatform&, platform::WindowId)>;
    struct Case {
        const char* Name;
        TEnd End;
    };
    const Case cases[] = {
        {"screen save", [](auto& p, auto w) { p.InjectSystemCommand(w, 0xF140); }},
        {"close", [](auto& p, auto w) { p.InjectSystemCommand(w, 0xF060); }},
        {"unknown command", [](auto& p, auto w) { p.InjectSystemCommand(w, 0x1234); }},
        {"parent destroyed", [](auto& p, auto) { p.DestroyForeignWindow(4711); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TVelmoraSession session;
        session.Platform.CreateForeignWindow(4711, {0, 0, 152, 112});
        const TRunResult run = session.Run({"/p", "4711"}, [&] {
            session.At(30, [&] { c.End(session.Platform, session.MainWindow()); });
        });
        EXPECT_TRUE(run.EndedByItself);
        EXPECT_EQ(run.ExitCode, 0);
    }
}

TEST(PreviewTest, KeysAndClicksDoNotEndThePreview)
{
    TVelmoraSession session;
    session.Platform.CreateForeignWindow(4711, {0, 0, 152, 112});
    const TRunResult run = session.Run({"/p", "4711"}, [&] {
        session.At(30, [&] {
            const platform::WindowId window = session.MainWindow();
            session.Platform.InjectKeyPress(window, uint16_t('A'));
            session.Platform.InjectClick(window, 10, 10);
            // A key press, a click and twenty diagonal moves all arrive at time 30, and none of
            // them may end the run.
            for (int i = 0; i < 20; ++i) session.Platform.InjectMotion(window, i, i);
        });
    }, 300);
    EXPECT_FALSE(run.EndedByItself);
}
