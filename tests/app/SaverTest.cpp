// The saver window through the real entry point on the headless backend:
// where the clock panel goes, what ends the saver and what does not, and the
// colour it is drawn in.
#include "app/Unit1.h"
#include "classlib/forms/Application.h"
#include "classlib/windowing/MessageQueue.h"
#include "classlib/windowing/WindowTimers.h"
#include "dateclock/DcClock.h"
#include "dateclock/DcPanels.h"
#include "ledclock/DmLedClock.h"
#include "tests/app/VelmoraSession.h"

#include <gtest/gtest.h>

namespace {

// Reads the clock panel's top-left from Form1, so it only means something while a saver run has
// created that form.
TPoint PanelPosition()
{
    return {Form1->DcBackPanel1->Left(), Form1->DcBackPanel1->Top()};
}

// The panel's position before the first pass and after each of `passes` passes.
std::vector<TPoint> Trajectory(TVelmoraSession& session, int passes)
{
    std::vector<TPoint> positions;
    // The first entry is taken in the start callback before any pass, then one entry per pass.
    // Terminating at pass number `passes` leaves passes + 1 entries.
    session.Run({"/s"}, [&] {
        positions.push_back(PanelPosition());
        session.AfterEachPass([&](int pass) {
            positions.push_back(PanelPosition());
            if (pass == passes) Application->Terminate();
        });
    }, 60000);
    return positions;
}

// The values of one axis from the first time it reaches `value`, `count` of them.
std::vector<int> From(const std::vector<int>& values, size_t start, int value, size_t count)
{
    // Scans from `start` for the first element equal to `value` and returns it with the elements
    // after it, up to `count` in all. It returns fewer near the end and an empty vector if the
    // value is never found. For {3, 1, 0, -1, -1, 0, 1}, start 0, value 0, count 5, it gives {0,
    // -1, -1, 0, 1}.
    for (size_t i = start; i < values.size(); ++i)
        if (values[i] == value) return std::vector<int>(values.begin() + static_cast<long>(i),
                                                        values.begin() + static_cast<long>(std::min(values.size(), i + count)));
    return {};
}

}  // namespace

TEST(SaverTest, ThePanelStartsCentredAndTheFirstPassMovesItUpAndLeft)
{
    TVelmoraSession session;
    const std::vector<TPoint> positions = Trajectory(session, 1);
    ASSERT_EQ(positions.size(), 2u);
    // The default 1920 x 1080 screen centres the 353 x 345 panel at ((1920 - 353) / 2, (1080 -
    // 345) / 2) = (783, 367). One pass moves it one pixel on each axis.
    EXPECT_EQ(positions[0], TPoint(783, 367));
    EXPECT_EQ(positions[1], TPoint(782, 366));
}

TEST(SaverTest, EachAxisOvershootsByOnePixelTurnsAndComesBack)
{
    // A small screen brings every edge within a few dozen passes.
    TVelmoraSession session;
    // The panel starts at x = (420 - 353) / 2 = 33 and y = (400 - 345) / 2 = 27.
    session.Platform.SetScreenSize(420, 400);
    const std::vector<TPoint> positions = Trajectory(session, 200);
    ASSERT_EQ(positions.size(), 201u);
    struct Axis {
        const char* Name;
        int Screen;
        int Panel;
        int (*Of)(const TPoint&);
    };
    const Axis axes[] = {
        {"x", 420, 353, [](const TPoint& p) { return p.X; }},
        {"y", 400, 345, [](const TPoint& p) { return p.Y; }},
    };
    for (const Axis& axis : axes) {
        SCOPED_TRACE(axis.Name);
        std::vector<int> near;  // left (top) edge of the panel
        std::vector<int> far;   // right (bottom) edge
        for (const TPoint& p : positions) {
            near.push_back(axis.Of(p));
            far.push_back(axis.Of(p) + axis.Panel);
        }
        EXPECT_EQ(near[0], (axis.Screen - axis.Panel) / 2);
        // The near edge reaches 0, goes one pixel past to -1, holds there for one more pass, and
        // only then moves back in.
        EXPECT_EQ(From(near, 0, 0, 5), (std::vector<int>{0, -1, -1, 0, 1}));
        // The far-edge search starts after the near-side turn. For x, the near edge is -1 at
        // entries 34 and 35, so the search for 420 begins at 35 and first finds it at entry 103.
        const size_t turned = static_cast<size_t>(near[0]) + 2;
        EXPECT_EQ(From(far, turned, axis.Screen, 5),
                  (std::vector<int>{axis.Screen, axis.Screen + 1, axis.Screen + 1, axis.Screen, axis.Screen - 1}));
    }
}

TEST(SaverTest, AScreenSmallerThanThePanelKeepsItWhereItWasCentred)
{
    struct Case {
        int Width, Height;
        bool XMoves, YMoves;
    };
    // The panel is 353 x 345, so a 300-pixel side leaves no room and that axis must stay put,
    // while a larger side moves one pixel per pass.
    const Case cases[] = {{300, 1080, false, true}, {1920, 300, true, false}, {300, 300, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Width) + "x" + std::to_string(c.Height));
        TVelmoraSession session;
        session.Platform.SetScreenSize(c.Width, c.Height);
        const std::vector<TPoint> positions = Trajectory(session, 20);
        ASSERT_EQ(positions.size(), 21u);
        // Integer division truncates toward zero, so on a 300-pixel side the start is (300 - 353)
        // / 2 = -26, with the panel overhanging both edges.
        const TPoint start((c.Width - 353) / 2, (c.Height - 345) / 2);
        EXPECT_EQ(positions[0], start);
        EXPECT_EQ(positions[20].X, c.XMoves ? start.X - 20 : start.X);
        EXPECT_EQ(positions[20].Y, c.YMoves ? start.Y - 20 : start.Y);
    }
}

TEST(SaverTest, AnyStyleButOneKeepsThePanelCentred)
{
    // Styles 0, 2 and -1 each leave the saver without an idle handler, and the panel has not moved
    // from the centred (783, 367) by time 500.
    for (const int style : {0, 2, -1}) {
        SCOPED_TRACE(style);
        TVelmoraSession session;
        session.WriteStyle(style);
        bool idleHandler = true;
        TPoint late;
        const TRunResult run = session.Run({"/s"}, [&] {
            idleHandler = static_cast<bool>(Application->OnIdle);
            session.At(500, [&] {
                late = PanelPosition();
                Application->Terminate();
            });
        });
        EXPECT_TRUE(run.EndedByItself);
        EXPECT_FALSE(idleHandler);
        EXPECT_EQ(late, TPoint(783, 367));
    }
}

TEST(SaverTest, EveryPassSleepsTenMilliseconds)
{
    TVelmoraSession session;
    int64_t first = 0, last = 0;
    session.Run({"/s"}, [&] {
        session.AfterEachPass([&](int pass) {
            // Passes 1 to 101 span 100 sleeps. At 10 ms each that is 1000 ms, with up to 10 ms of
            // slack allowed.
            if (pass == 1) first = MonotonicMilliseconds();
            if (pass == 101) {
                last = MonotonicMilliseconds();
                Application->Terminate();
            }
        });
    }, 60000);
    EXPECT_GE(last - first, 1000);
    EXPECT_LE(last - first, 1010);
}

TEST(SaverTest, PointerMovementsOverTheBlackAreaCloseOnTheEleventhCounted)
{
    struct Case {
        const char* Name;
        std::vector<TPoint> Moves;
        bool Closes;
    };
    auto distinct = [](int from, int count) {
        std::vector<TPoint> moves;
        for (int i = 0; i < count; ++i) moves.emplace_back(from + i, 10);
        return moves;
    };
    auto startingAtOrigin = [&](int count) {
        std::vector<TPoint> moves{{0, 0}};
        for (const TPoint& p : distinct(1, count)) moves.push_back(p);
        return moves;
    };
    // Ten moves to new positions leave the saver open, and an eleventh closes it. Thirty moves to
    // one position do not close it, and a first move to (0, 0) is not counted. Alternating between
    // two positions counts every change.
    const Case cases[] = {
        {"ten moves", distinct(1, 10), false},
        {"eleven moves", distinct(1, 11), true},
        {"repeats at one position", std::vector<TPoint>(30, TPoint(5, 5)), false},
        {"first at the origin, then ten", startingAtOrigin(10), false},
        {"first at the origin, then eleven", startingAtOrigin(11), true},
        {"back and forth", {{5, 5}, {6, 5}, {5, 5}, {6, 5}, {5, 5}, {6, 5}, {5, 5}, {6, 5}, {5, 5}, {6, 5}, {5, 5}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TVelmoraSession session;
        session.WriteStyle(0);
        const TRunResult run = session.Run({"/s"}, [&] {
            session.At(20, [&] {
                // All moves are injected together in a single callback at time 20.
                for (const TPoint& p : c.Moves) session.Platform.InjectMotion(session.MainWindow(), p.X, p.Y);
            });
        }, 500);
        EXPECT_EQ(run.EndedByItself, c.Closes);
        EXPECT_EQ(run.ExitCode, 0);
    }
}

TEST(SaverTest, KeysClicksWheelAndDeactivationCloseButNotActivityOverThePanel)
{
    using platform::MouseButton;
    using TInput = std::function<void(platform::HeadlessPlatform&, platform::WindowId)>;
    // Centred on 1920 x 1080 the panel covers (783, 367) to (1136, 712);
    // (960, 540) is over the LED clock, (900, 585) over the date line.
    struct Case {
        const char* Name;
        TInput Input;
        bool Closes;
    };
    // Any mouse button, the wheel (even over the clock), any key (including shift and one with no
    // virtual key) and deactivation all close the saver. Clicks and moves over the panel do not,
    // including its top-left corner (783, 367).
    const Case cases[] = {
        {"left click on black", [](auto& p, auto w) { p.InjectClick(w, 100, 100); }, true},
        {"right click on black", [](auto& p, auto w) { p.InjectClick(w, 1800, 1000, MouseButton::Right); }, true},
        {"middle button on black", [](auto& p, auto w) { p.InjectButtonDown(w, 5, 900, MouseButton::Middle); }, true},
        {"side button on black", [](auto& p, auto w) { p.InjectClick(w, 100, 100, MouseButton::X1); }, true},
        {"forward button on black", [](auto& p, auto w) { p.InjectButtonDown(w, 100, 100, MouseButton::X2); }, true},
        {"wheel on black", [](auto& p, auto w) { p.InjectWheel(w, 100, 100, -120); }, true},
        {"wheel over the clock", [](auto& p, auto w) { p.InjectWheel(w, 960, 540, 120); }, true},
        {"key", [](auto& p, auto w) { p.InjectKeyPress(w, uint16_t('A')); }, true},
        {"shift key", [](auto& p, auto w) { p.InjectKeyDown(w, VK_SHIFT, SHIFT_STATE_SHIFT); }, true},
        {"key without a virtual key", [](auto& p, auto w) { p.InjectKeyDown(w, VK_UNASSIGNED); }, true},
        {"deactivation", [](auto& p, auto w) { p.InjectActivation(w); p.InjectActivation(0); }, true},
        {"click over the clock", [](auto& p, auto w) { p.InjectClick(w, 960, 540); }, false},
        {"click over the date line", [](auto& p, auto w) { p.InjectClick(w, 900, 585); }, false},
        {"click on the panel's edge", [](auto& p, auto w) { p.InjectClick(w, 783, 367); }, false},
        {"side button over the clock", [](auto& p, auto w) { p.InjectClick(w, 960, 540, MouseButton::X1); }, false},
        {"moves over the panel",
         [](auto& p, auto w) {
             // The moves run from (800, 400) to (1090, 545), inside the panel's (783, 367) to
             // (1136, 712).
             for (int i = 0; i < 30; ++i) p.InjectMotion(w, 800 + 10 * i, 400 + 5 * i);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TVelmoraSession session;
        session.WriteStyle(0);
        const TRunResult run = session.Run({"/s"}, [&] {
            session.At(20, [&] { c.Input(session.Platform, session.MainWindow()); });
        }, 500);
        EXPECT_EQ(run.EndedByItself, c.Closes);
    }
}

TEST(SaverTest, OnlyAnActivationMessageSayingInactiveCloses)
{
    struct Case {
        WPARAM WParam;
        bool Closes;
    };
    // A nonzero high word, as in MAKEWPARAM(WA_INACTIVE, 1), still closes the saver. The two
    // active states keep it open.
    const Case cases[] = {{WA_ACTIVE, false}, {WA_CLICKACTIVE, false}, {WA_INACTIVE, true}, {MAKEWPARAM(WA_INACTIVE, 1), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.WParam);
        TVelmoraSession session;
        const TRunResult run = session.Run({"/s"}, [&] {
            session.At(20, [&] { SendMessage(Form1->Handle(), WM_ACTIVATE, c.WParam, 0); });
        }, 500);
        EXPECT_EQ(run.EndedByItself, c.Closes);
    }
}

TEST(SaverTest, OnlyTheScreenSaveCommandItselfIsSwallowed)
{
    struct Case {
        WPARAM Command;
        LRESULT Result;
        bool Closes;
    };
    // The screen save command is answered with 1 and leaves the saver running. Its neighbouring
    // value is answered with 0 and also leaves it running. Only the close command ends it.
    const Case cases[] = {{SC_SCREENSAVE, 1, false}, {SC_SCREENSAVE + 1, 0, false}, {SC_CLOSE, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Command);
        TVelmoraSession session;
        // Starts at -1 so a message never sent cannot match either expected result.
        LRESULT result = -1;
        const TRunResult run = session.Run({"/s"}, [&] {
            session.At(20, [&] { result = SendMessage(Form1->Handle(), WM_SYSCOMMAND, c.Command, 0); });
        }, 500);
        EXPECT_EQ(result, c.Result);
        EXPECT_EQ(run.EndedByItself, c.Closes);
    }
}

TEST(SaverTest, ThePointerIsHiddenOverTheWholeScreenAndRestoredOnClose)
{
    TVelmoraSession session;
    session.WriteStyle(0);
    std::vector<platform::PointerShape> shapes;
    TCursor afterClose = crNone;
    session.Run({"/s"}, [&] {
        TCloseEvent formClose = Form1->OnClose;
        // The form's own close handler is copied into the wrapper and runs first, so afterClose
        // records the cursor as that handler leaves it.
        Form1->OnClose = [&, formClose](TObject* Sender, TCloseAction& Action) {
            formClose(Sender, Action);
            afterClose = Form1->Cursor();
        };
        // Black area, LED clock, date line, black area again; then a click closes.
        const TPoint points[] = {{50, 50}, {960, 540}, {900, 585}, {1900, 1000}};
        // Motions at 20, 50, 80 and 110 are each sampled 10 later, at 30, 60, 90 and 120. The
        // closing click comes at 140.
        int delay = 20;
        for (const TPoint& p : points) {
            session.At(delay, [&, p] { session.Platform.InjectMotion(session.MainWindow(), p.X, p.Y); });
            session.At(delay + 10, [&] { shapes.push_back(session.Platform.Window(session.MainWindow())->pointer); });
            delay += 30;
        }
        session.At(delay, [&] { session.Platform.InjectClick(session.MainWindow(), 10, 10); });
    });
    // The pointer is hidden at every sampled point, over the panel as well as the black area. The
    // form's cursor is back to the default once the form has closed.
    EXPECT_EQ(shapes, std::vector<platform::PointerShape>(4, platform::PointerShape::None));
    EXPECT_EQ(afterClose, crDefault);
}

TEST(SaverTest, TheSettingsColourReachesBothClocks)
{
    struct Case {
        const char* Name;
        const char* SettingsFile;  // nullptr: none
        TColor Color;
        uint32_t Pixel;  // 0x00RRGGBB on the screen
    };
    // TColor values are 0x00BBGGRR, so the default 255 shows as red 0xFF0000 and $FF0000 shows as
    // blue 0x0000FF. Section and key match regardless of case and spaces, and both $ and 0x
    // prefixes are read.
    const Case cases[] = {
        {"no settings file", nullptr, 255, 0xFF0000},
        {"blue", "[Skin]\nskin=$FF0000\n", 0xFF0000, 0x0000FF},
        {"green", "[skin]\n  SKIN = 0x00FF00\n", 0x00FF00, 0x00FF00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TVelmoraSession session;
        session.WriteStyle(0);
        if (c.SettingsFile) session.WriteSettingsFile(c.SettingsFile);
        std::vector<TColor> colors;
        platform::HeadlessPlatform::ScreenImage screen;
        session.Run({"/s"}, [&] {
            TDmLedClock& led = *Form1->DmLedClock1;
            TDcLED& digits = *Form1->DcClock1->Digital();
            colors = {led.HoursColor(), led.HoursOutline(), led.SecHandColor(), led.SecOutline(),
                      led.TickColor(), led.TickOutline(), digits.ActiveColor(), digits.InActiveColor()};
            session.At(50, [&] {
                screen = session.Platform.ComposeScreen();
                Application->Terminate();
            });
        });
        // Six LED clock colours and the digits' active colour take the setting. The six are fill
        // and outline for the hours, the second hand and the ticks. The inactive digit colour
        // stays black.
        std::vector<TColor> expected(6, c.Color);
        expected.push_back(c.Color);
        expected.push_back(clBlack);
        EXPECT_EQ(colors, expected);
        // Everything lit on the screen is in the colour; the LED clock and the
        // date line both light something.
        int litClock = 0, litDate = 0, other = 0;
        for (int y = 0; y < screen.height; ++y)
            for (int x = 0; x < screen.width; ++x) {
                const uint32_t pixel = screen.At(x, y);
                // Zero is the black background and is neither counted nor checked.
                if (pixel == 0) continue;
                if (pixel != c.Pixel) ++other;
                // The date line is the 169 x 21 rectangle at offset (80, 205) inside the panel at
                // (783, 367), which is x 863 to 1031 and y 572 to 592. Any other lit pixel counts
                // for the clock.
                const bool inDate = x >= 783 + 80 && x < 783 + 80 + 169 && y >= 367 + 205 && y < 367 + 205 + 21;
                ++(inDate ? litDate : litClock);
            }
        EXPECT_EQ(other, 0);
        EXPECT_GT(litClock, 500);
        EXPECT_GT(litDate, 50);
    }
}
