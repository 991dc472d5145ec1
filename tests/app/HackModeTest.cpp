// Runs under a screensaver manager through the real entry point on the
// headless backend: which window the flags name, the settings they give for
// the run, the bad values, and a hosted saver that only its end closes.
#include "app/Unit1.h"
#include "app/Unit3.h"
#include "classlib/forms/Application.h"
#include "dateclock/DcPanels.h"
#include "ledclock/DmLedClock.h"
#include "tests/app/VelmoraSession.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

using platform::HeadlessPlatform;

// Both foreign windows are made in every RunHack, at the bounds the cases expect: the manager
// window 1280×1024 at the origin, the pane 200×150 at 40,60.
constexpr platform::ForeignId kManagerWindow = 0x2A0001;  // what $XSCREENSAVER_WINDOW names
constexpr platform::ForeignId kPane = 0x2B0002;           // a settings program's pane

// $XSCREENSAVER_WINDOW for one run; unset when there is no value.
class TManagerWindowVariable {
public:
    // A null value unsets the variable, so a case without one cannot read a value left over from
    // an earlier run.
    explicit TManagerWindowVariable(const char* value)
    {
        if (value)
            setenv("XSCREENSAVER_WINDOW", value, 1);
        else
            unsetenv("XSCREENSAVER_WINDOW");
    }
    // Unsets on the way out, whatever the constructor did.
    ~TManagerWindowVariable() { unsetenv("XSCREENSAVER_WINDOW"); }
};

// Which of the two main forms existed when the run was looked at; None when neither did.
enum class TMainForm { None, Saver, Preview };

// Native holds the main window's parameters, Panel the saver panel's position before any pass
// could move it, Moving whether an idle handler was installed, and Color the clock's hours colour.
struct TObserved {
    TMainForm Form = TMainForm::None;
    platform::WindowParams Native;
    TPoint Panel;
    bool Moving = false;
    TColor Color = 0;
};

// WindowsMade is the platform's window count after the run; the bad-value cases expect it to be
// zero.
struct TOutcome {
    TRunResult Run;
    TObserved Seen;
    std::string Stderr;
    size_t WindowsMade = 0;
};

// Runs velmora once on the headless platform with the given arguments and manager variable, a
// stored style (1 is moving, as the cases say) and a stored green skin. It captures stderr for the
// whole run and ends the run from inside once the window has been looked at.
TOutcome RunHack(const std::vector<std::string>& arguments, const char* managerWindow, int storedStyle = 1)
{
    TManagerWindowVariable variable(managerWindow);
    TVelmoraSession session;
    session.WriteStyle(storedStyle);
    session.WriteSettingsFile("[Skin]\nskin=65280\n");  // green
    session.Platform.CreateForeignWindow(kManagerWindow, {0, 0, 1280, 1024});
    session.Platform.CreateForeignWindow(kPane, {40, 60, 240, 210});
    TOutcome outcome;
    testing::internal::CaptureStderr();
    // The callback records the panel and the idle handler at once, then reads the rest through
    // session.At(30, …) and terminates, so each successful case ends without any input.
    outcome.Run = session.Run(arguments, [&] {
        TObserved& seen = outcome.Seen;
        seen.Moving = static_cast<bool>(Application->OnIdle);
        if (Form1) seen.Panel = {Form1->DcBackPanel1->Left(), Form1->DcBackPanel1->Top()};  // before any pass
        session.At(30, [&] {
            seen.Native = session.Platform.Window(session.MainWindow())->params;
            if (Form1) {
                seen.Form = TMainForm::Saver;
                seen.Color = Form1->DmLedClock1->HoursColor();
            } else if (Preview) {
                seen.Form = TMainForm::Preview;
                seen.Color = Preview->DmLedClock1->HoursColor();
            }
            Application->Terminate();
        });
    });
    outcome.Stderr = testing::internal::GetCapturedStderr();
    outcome.WindowsMade = session.Platform.Windows().size();
    return outcome;
}

}  // namespace

TEST(HackModeTest, TheFlagsNameTheWindowAndTheSettingsOfTheRun)
{
    struct Case {
        std::vector<std::string> Arguments;
        const char* ManagerWindow;
        TMainForm Form;
        platform::ForeignId Parent;
        platform::Rect Bounds;
        bool Moving;     // stored style is 1 (moving)
        TColor Color;    // stored colour is green
    };
    // TColor keeps red in the low byte: green is 0x00FF00, and the expected values below turn
    // #FF8000 into 0x0080FF, clBlue into 0xFF0000 and the plain number 255 into 0x0000FF.
    constexpr TColor kGreen = 0x00FF00;
    const platform::Rect manager{0, 0, 1280, 1024}, desktop{0, 0, 1920, 1080};
    // 2752513 is 0x2A0001 in decimal, so both spellings must reach the same window. -window-id
    // wins over the variable (fourth case), -center turns moving off, a repeated root flag is
    // accepted, and the generic screensaver options in the long case are ignored.
    const Case cases[] = {
        {{"-root"}, "0x2A0001", TMainForm::Saver, kManagerWindow, manager, true, kGreen},
        {{"--root"}, "2752513", TMainForm::Saver, kManagerWindow, manager, true, kGreen},
        {{"-root"}, nullptr, TMainForm::Saver, HeadlessPlatform::kDesktopWindow, desktop, true, kGreen},
        {{"-window-id", "0x2A0001"}, "0x2B0002", TMainForm::Saver, kManagerWindow, manager, true, kGreen},
        {{"--window-id", "2752513"}, nullptr, TMainForm::Saver, kManagerWindow, manager, true, kGreen},
        {{"-root", "-center"}, "0x2A0001", TMainForm::Saver, kManagerWindow, manager, false, kGreen},
        {{"-root", "-color", "clBlue"}, "0x2A0001", TMainForm::Saver, kManagerWindow, manager, true, 0xFF0000},
        {{"-root", "-color", "yellow"}, "0x2A0001", TMainForm::Saver, kManagerWindow, manager, true, 0x00FFFF},
        {{"-root", "-color", "#FF8000"}, "0x2A0001", TMainForm::Saver, kManagerWindow, manager, true, 0x0080FF},
        {{"-root", "--color", "255"}, "0x2A0001", TMainForm::Saver, kManagerWindow, manager, true, 0x0000FF},
        {{"-root", "--root"}, "0x2A0001", TMainForm::Saver, kManagerWindow, manager, true, kGreen},
        {{"-fps", "-delay", "20000", "-visual", "default", "-install", "-display", ":0", "-root"}, "0x2A0001",
         TMainForm::Saver, kManagerWindow, manager, true, kGreen},
        // The settings program's pane is too small for the panel: the preview's clock fills it.
        {{"-window-id", "0x2B0002", "-color", "red"}, nullptr, TMainForm::Preview, kPane, {0, 0, 200, 150}, false,
         0x0000FF},
    };
    for (const Case& c : cases) {
        std::string name;
        // Each case is traced with its arguments in brackets, for example [-root][-color][clBlue].
        for (const std::string& a : c.Arguments) name += "[" + a + "]";
        SCOPED_TRACE(name + " XSCREENSAVER_WINDOW=" + (c.ManagerWindow ? c.ManagerWindow : "(none)"));
        const TOutcome outcome = RunHack(c.Arguments, c.ManagerWindow);
        EXPECT_EQ(outcome.Run.ExitCode, 0);
        EXPECT_TRUE(outcome.Run.Boxes.empty());
        EXPECT_EQ(outcome.Stderr, "");
        EXPECT_EQ(outcome.Seen.Form, c.Form);
        // Every hosted run is a child of the named window and takes its size: the pane's 200×150
        // gives bounds {0, 0, 200, 150}.
        EXPECT_EQ(outcome.Seen.Native.kind, platform::WindowKind::Child);
        EXPECT_EQ(outcome.Seen.Native.parent, c.Parent);
        EXPECT_EQ(outcome.Seen.Native.bounds, c.Bounds);
        EXPECT_EQ(outcome.Seen.Moving, c.Moving);
        EXPECT_EQ(outcome.Seen.Color, c.Color);
        // With the 1280×1024 manager window the panel is expected at (463, 339); on the 1920×1080
        // desktop at (783, 367).
        if (c.Form == TMainForm::Saver) {
            // Centred on the window it was given, not on the screen.
            EXPECT_EQ(outcome.Seen.Panel, TPoint((c.Bounds.width() - 353) / 2, (c.Bounds.height() - 345) / 2));
        }
    }
    // -move wins over a stored centred style.
    EXPECT_TRUE(RunHack({"-root", "-move"}, "0x2A0001", 0).Seen.Moving);
    // Without -move the stored centred style stays in force.
    EXPECT_FALSE(RunHack({"-root"}, "0x2A0001", 0).Seen.Moving);
}

TEST(HackModeTest, ABadValueIsOneLineOnStderrAndExitCodeTwoBeforeAnyWindow)
{
    struct Case {
        std::vector<std::string> Arguments;
        const char* ManagerWindow;
        std::string Line;
    };
    const Case cases[] = {
        {{"-window-id", "zz"}, nullptr, "velmora: -window-id: 'zz' is not a window id (decimal, or hexadecimal after 0x)\n"},
        {{"-window-id", "0x"}, nullptr, "velmora: -window-id: '0x' is not a window id (decimal, or hexadecimal after 0x)\n"},
        {{"-window-id"}, nullptr, "velmora: option -window-id needs a value\n"},
        {{"-root"}, "window7", "velmora: $XSCREENSAVER_WINDOW: 'window7' is not a window id (decimal, or hexadecimal after 0x)\n"},
        {{"-root", "-color", "mauve"}, "0x2A0001",
         "velmora: -color: 'mauve' is not a colour (a name such as red or clRed, #RRGGBB, or a number)\n"},
        {{"-root", "-color", "#12345"}, "0x2A0001",
         "velmora: -color: '#12345' is not a colour (a name such as red or clRed, #RRGGBB, or a number)\n"},
        {{"-root", "-colour", "red"}, "0x2A0001", "velmora: unknown option '-colour' (see velmora(6))\n"},
        {{"-root", "-window"}, nullptr, "velmora: only one of -root, -window-id and -window may be given\n"},
    };
    // Each bad value must fail before the message loop starts and before any window is made, with
    // the expected line as the whole of stderr.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line);
        const TOutcome outcome = RunHack(c.Arguments, c.ManagerWindow);
        EXPECT_EQ(outcome.Run.ExitCode, 2);
        EXPECT_FALSE(outcome.Run.LoopStarted);
        EXPECT_EQ(outcome.Stderr, c.Line);
        EXPECT_EQ(outcome.WindowsMade, 0u);
    }
    // A well-formed id that names no window: the run cannot start.
    const TOutcome missing = RunHack({"-window-id", "0x123456"}, nullptr);
    // Exit code 1 rather than 2: the id parses, but the window it names does not exist.
    EXPECT_EQ(missing.Run.ExitCode, 1);
    EXPECT_EQ(missing.Stderr, "velmora: there is no window 0x123456 to draw in\n");
    EXPECT_EQ(missing.WindowsMade, 0u);
}

TEST(HackModeTest, WithoutAWindowFlagTheRunModesKeepTheirMeaning)
{
    // Options alone, or after a mode argument, are what they always were.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"-center"}, {"/s", "-root"}, {"/c", "-window-id", "0x2A0001"}}) {
        // The variable names the manager window in every run, yet a plain option or a leading mode
        // argument keeps the window from becoming its child.
        const TOutcome outcome = RunHack(arguments, "0x2A0001");
        EXPECT_NE(outcome.Seen.Native.kind, platform::WindowKind::Child);
        EXPECT_EQ(outcome.Run.ExitCode, 0);
    }
}

TEST(HackModeTest, OnlyTheRunsEndClosesAHostedSaverAndItFollowsItsWindowsSize)
{
    using TInput = std::function<void(HeadlessPlatform&, platform::WindowId)>;
    struct Case {
        const char* Name;
        TInput Input;
        bool Closes;
    };
    // Ordinary input in the first case must not end the hosted saver; the close command and the
    // destroyed window must end it by themselves.
    const Case cases[] = {
        {"key, click, wheel, moves and deactivation",
         [](auto& p, auto w) {
             p.InjectKeyPress(w, uint16_t('A'));
             p.InjectClick(w, 10, 10);
             p.InjectWheel(w, 10, 10, 120);
             for (int i = 0; i < 30; ++i) p.InjectMotion(w, 5 * i, 3 * i);
             p.InjectActivation(w);
             p.InjectActivation(0);
         },
         false},
        {"termination (close command)", [](auto& p, auto w) { p.InjectSystemCommand(w, 0xF060); }, true},
        {"the window destroyed", [](auto& p, auto) { p.DestroyForeignWindow(kManagerWindow); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TManagerWindowVariable variable("0x2A0001");
        TVelmoraSession session;
        session.WriteStyle(0);
        // The manager window starts at x 1920, away from the origin; the pointer shape is read
        // just before the input is sent.
        session.Platform.CreateForeignWindow(kManagerWindow, {1920, 0, 3200, 1024});
        platform::PointerShape pointer = platform::PointerShape::None;
        const TRunResult run = session.Run({"-root"}, [&] {
            session.At(20, [&] {
                pointer = session.Platform.Window(session.MainWindow())->pointer;
                c.Input(session.Platform, session.MainWindow());
            });
        }, 500);
        EXPECT_EQ(run.EndedByItself, c.Closes);
        EXPECT_EQ(run.ExitCode, 0);
        EXPECT_NE(pointer, platform::PointerShape::None) << "the manager looks after the pointer";
    }

    // A monitor that changes size: the panel is centred on the new size.
    TManagerWindowVariable variable("0x2A0001");
    TVelmoraSession session;
    session.WriteStyle(0);
    session.Platform.CreateForeignWindow(kManagerWindow, {0, 0, 1280, 1024});
    TPoint panel;
    platform::Rect bounds;
    session.Run({"-root"}, [&] {
        // The resize comes at 20 and the result is read at 60, which gives the saver time to
        // follow the new size.
        session.At(20, [&] { session.Platform.ResizeForeignWindow(kManagerWindow, 1920, 1200); });
        session.At(60, [&] {
            panel = {Form1->DcBackPanel1->Left(), Form1->DcBackPanel1->Top()};
            bounds = session.Platform.Window(session.MainWindow())->params.bounds;
            Application->Terminate();
        });
    });
    EXPECT_EQ(bounds, (platform::Rect{0, 0, 1920, 1200}));
    // (1920 − 353) / 2 = 783 and (1200 − 345) / 2 = 427, the position centred on the resized
    // window.
    EXPECT_EQ(panel, TPoint((1920 - 353) / 2, (1200 - 345) / 2));
}

TEST(HackModeTest, InItsOwnWindowQEscapeAndTheCloseButtonEndTheRunOtherInputDoesNot)
{
    using TInput = std::function<void(HeadlessPlatform&, platform::WindowId)>;
    struct Case {
        const char* Name;
        TInput Input;
        bool Closes;
    };
    // q and Escape arrive as key presses and the close button as a close request; the last case's
    // key, click and deactivation must leave the window open.
    const Case cases[] = {
        {"q", [](auto& p, auto w) { p.InjectKeyPress(w, uint16_t('Q')); }, true},
        {"Escape", [](auto& p, auto w) { p.InjectKeyPress(w, VK_ESCAPE); }, true},
        {"close button", [](auto& p, auto w) { p.InjectCloseRequest(w); }, true},
        {"other key, click and deactivation",
         [](auto& p, auto w) {
             p.InjectKeyPress(w, uint16_t('A'));
             p.InjectClick(w, 10, 10);
             p.InjectActivation(0);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TVelmoraSession session;
        session.WriteStyle(0);
        platform::WindowParams native;
        const TRunResult run = session.Run({"-window"}, [&] {
            session.At(20, [&] {
                native = session.Platform.Window(session.MainWindow())->params;
                c.Input(session.Platform, session.MainWindow());
            });
        }, 500);
        EXPECT_EQ(run.EndedByItself, c.Closes);
        EXPECT_EQ(run.ExitCode, 0);
        // In its own window velmora is an ordinary decorated top-level window with its own
        // caption, not a child.
        EXPECT_EQ(native.kind, platform::WindowKind::Normal);
        EXPECT_TRUE(native.decorated);
        EXPECT_EQ(native.caption, "Velmora");
        // An 800×600 window centred on the 1920×1080 headless desktop: (1920 − 800) / 2 = 560 and
        // (1080 − 600) / 2 = 240.
        EXPECT_EQ(native.bounds, (platform::Rect{560, 240, 1360, 840}));
    }
}
