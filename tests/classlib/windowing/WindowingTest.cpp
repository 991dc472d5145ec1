// Styles and the non-client area, moving by the caption, regions, and
// windows inside foreign windows.
#include "classlib/controls/Panel.h"
#include "classlib/windowing/MessageQueue.h"
#include "classlib/windowing/Regions.h"
#include "tests/support/HeadlessFixture.h"

TEST_F(HeadlessTest, CaptionStyleIsChangedThroughSetWindowLongAndFrameChanged)
{
    auto& form = app->Create<TForm>();
    form.SetBorderStyle(bsDialog);
    form.SetBounds(10, 10, 120, 80);
    ShowAndSettle(form);
    const auto w = NativeOf(form);
    EXPECT_TRUE(hp.Window(w)->params.decorated);
    EXPECT_EQ(form.ClientRect(), TRect(0, 0, 120, 80)) << "the platform draws the frame outside";

    const HWND h = form.Handle();
    SetWindowLong(h, GWL_STYLE, GetWindowLong(h, GWL_STYLE) & ~static_cast<int32_t>(WS_CAPTION));
    EXPECT_TRUE(hp.Window(w)->params.decorated) << "not before the frame is recalculated";
    // SWP_FRAMECHANGED with no move, size or z-order change only recalculates the frame; from then
    // on the form draws the dialog frame itself, so 120 - 6 = 114 and 80 - 6 = 74 remain for the
    // client.
    SetWindowPos(h, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    EXPECT_FALSE(hp.Window(w)->params.decorated);
    EXPECT_EQ(form.ClientRect(), TRect(0, 0, 114, 74)) << "the dialog frame, 3 pixels a side, is ours now";
    app->ProcessMessages();
    EXPECT_EQ(Pixel(form, 0, 0), Px(clBtnHighlight)) << "default frame painted";
    EXPECT_EQ(Pixel(form, 60, 40), Px(clBtnFace));
}

TEST_F(HeadlessTest, NonClientCalculationCanBeTakenOverByTheWindowProcedure)
{
    // Like a skinned frame: the bottom band is BorderWidth + 1 high, the dialog frame still applies.
    const int borderWidth = 1;
    auto& form = app->Create<TForm>();
    form.SetBorderStyle(bsDialog);
    form.SetBounds(0, 0, 303, 378);
    ShowAndSettle(form);
    const HWND h = form.Handle();
    const TWndMethod inherited = GetWindowProc(h);
    // Only WM_NCCALCSIZE with a nonzero WParam is changed: the proposed bottom edge moves down by
    // 2 - borderWidth, here one pixel, is copied into the second rectangle, the inherited
    // procedure takes off the dialog frame, and the answer becomes WVR_VALIDRECTS.
    SetWindowProc(h, [&, inherited](TMessage& m) {
        if (m.Msg == WM_NCCALCSIZE && m.WParam) {
            auto* p = reinterpret_cast<NCCALCSIZE_PARAMS*>(m.LParam);
            p->rgrc[0].Bottom = p->rgrc[0].Bottom - borderWidth + 2;
            p->rgrc[1] = p->rgrc[0];
            inherited(m);
            m.Result = WVR_VALIDRECTS;
            return;
        }
        inherited(m);
    });
    SetWindowLong(h, GWL_STYLE, GetWindowLong(h, GWL_STYLE) & ~static_cast<int32_t>(WS_CAPTION));
    SetWindowPos(h, 0, 0, 0, 0, 0, 0x37);
    TRect client;
    GetClientRect(h, client);
    // Traced: width 303 - 3 - 3 = 297; height 378 + 1 - 3 - 3 = 373, which is 378 - 3 -
    // (borderWidth + 1).
    EXPECT_EQ(client, TRect(0, 0, 303 - 6, 378 - 3 - (borderWidth + 1)));
    SetWindowProc(h, inherited);
}

TEST_F(HeadlessTest, CaptionDragStartsThePlatformsMoveAndTheFormFollows)
{
    auto& form = app->Create<TForm>();
    form.SetBorderStyle(bsNone);
    form.SetBounds(100, 100, 80, 60);
    // Releasing capture and sending WM_NCLBUTTONDOWN with HTCAPTION hands the drag to the
    // platform's move; the motion from (10, 10) to (30, 25), 20 across and 15 down, moves the form
    // from (100, 100) to (120, 115).
    form.OnMouseDown = [&](TObject*, TMouseButton button, TShiftState, int, int) {
        if (button != mbLeft) return;
        ReleaseCapture();
        SendMessage(form.Handle(), WM_NCLBUTTONDOWN, HTCAPTION, 0);
    };
    ShowAndSettle(form);
    const auto w = NativeOf(form);
    hp.InjectButtonDown(w, 10, 10);
    app->ProcessMessages();
    EXPECT_TRUE(hp.Window(w)->moving);
    hp.InjectMotion(w, 30, 25, SHIFT_STATE_LEFT);
    hp.InjectButtonUp(w, 30, 25);
    app->ProcessMessages();
    EXPECT_FALSE(hp.Window(w)->moving);
    EXPECT_EQ(form.Left(), 120);
    EXPECT_EQ(form.Top(), 115);
}

TEST_F(HeadlessTest, WindowRegionIsAUnionOfRectanglesAndRoundedRectangles)
{
    const HRGN top = CreateRoundRectRgn(0, 0, 101, 51, 20, 20);
    const HRGN bottom = CreateRectRgn(0, 40, 100, 80);
    EXPECT_EQ(CombineRgn(top, top, bottom, RGN_OR), COMPLEXREGION);
    EXPECT_FALSE(PtInRegion(top, 0, 0)) << "rounded corner cut";
    EXPECT_TRUE(PtInRegion(top, 10, 1));
    EXPECT_TRUE(PtInRegion(top, 0, 79)) << "the square bottom half";
    EXPECT_FALSE(PtInRegion(top, 100, 60));

    auto& form = app->Create<TForm>();
    form.SetBorderStyle(bsNone);
    form.SetColor(clWhite);
    form.SetBounds(0, 0, 100, 80);
    ShowAndSettle(form);
    // Once SetWindowRgn succeeds the window owns the combined region, so only bottom, which
    // CombineRgn only read, is deleted here.
    EXPECT_EQ(SetWindowRgn(form.Handle(), top, true), 1);
    DeleteObject(bottom);
    const auto* state = hp.Window(NativeOf(form));
    EXPECT_FALSE(state->region.empty());
    const auto screen = hp.ComposeScreen();
    EXPECT_EQ(screen.At(0, 0), 0u) << "outside the region the screen shows through";
    EXPECT_EQ(screen.At(50, 40), 0xFFFFFFu);
    EXPECT_EQ(screen.At(0, 79), 0xFFFFFFu);
}

TEST_F(HeadlessTest, FormLivesInAForeignWindowAndEndsWithIt)
{
    // The foreign window spans (300, 200) to (452, 312), 152 by 112; the borderless form sized to
    // its client sits at (0, 0) inside it, so red covers screen x 300 to 451 and y 200 to 311, and
    // (452, 312) is already outside.
    hp.CreateForeignWindow(4711, {300, 200, 452, 312});
    TForm* form = nullptr;
    app->CreateForm(form);
    form->SetBorderStyle(bsNone);
    form->SetColor(clRed);
    form->SetParentWindow(4711);
    TRect parent;
    ASSERT_TRUE(GetWindowRect(4711, parent));
    form->SetClientWidth(parent.Width());
    form->SetClientHeight(parent.Height());
    EXPECT_EQ(form->BoundsRect(), TRect(0, 0, 152, 112));
    ShowAndSettle(*form);
    const auto screen = hp.ComposeScreen();
    EXPECT_EQ(screen.At(300, 200), Px(clRed));
    EXPECT_EQ(screen.At(451, 311), Px(clRed));
    EXPECT_EQ(screen.At(452, 312), 0u);

    // Destroying the host takes the form's window with it; Run then returns with the application
    // terminated, since this form is the main form.
    hp.DestroyForeignWindow(4711);
    app->Run();
    EXPECT_TRUE(app->Terminated()) << "a main form whose window went away ends the program";
    EXPECT_FALSE(form->HandleAllocated());
}

TEST_F(HeadlessTest, WindowInsideAMissingForeignWindowFailsWithThePlatformError)
{
    auto& form = app->Create<TForm>();
    form.SetBorderStyle(bsNone);
    form.SetParentWindow(6699);
    // GetWindowRect on an unknown handle fails; the form cannot get its window inside it, so
    // SetClientWidth raises EOSError carrying platform code 1400 and the form is left with no
    // handle.
    TRect none{1, 2, 3, 4};
    EXPECT_FALSE(GetWindowRect(6699, none));
    try {
        form.SetClientWidth(10);
        FAIL() << "expected EOSError";
    } catch (const EOSError& e) {
        EXPECT_EQ(e.Message(), "System Error.  Code: 1400.\r\nInvalid window handle.");
    }
    EXPECT_FALSE(form.HandleAllocated());
}

TEST_F(HeadlessTest, SystemCommandsReachTheFormAndCloseEndsTheMainForm)
{
    TForm* form = nullptr;
    app->CreateForm(form);
    form->SetBorderStyle(bsNone);
    std::vector<WPARAM> commands;
    const TWndMethod inherited = form->WindowProc;
    // Each WM_SYSCOMMAND is recorded before the inherited procedure handles it; the screen-saver
    // command passes through without closing, and the close request reaches the form as SC_CLOSE,
    // which ends the main form and so Run.
    form->WindowProc = [&](TMessage& m) {
        if (m.Msg == WM_SYSCOMMAND) commands.push_back(m.WParam);
        inherited(m);
    };
    ShowAndSettle(*form);
    hp.InjectSystemCommand(NativeOf(*form), SC_SCREENSAVE);
    app->ProcessMessages();
    EXPECT_FALSE(app->Terminated()) << "no other screen saver is started, nothing closes";
    hp.InjectCloseRequest(NativeOf(*form));
    app->Run();
    EXPECT_TRUE(app->Terminated());
    EXPECT_EQ(commands, (std::vector<WPARAM>{SC_SCREENSAVE, SC_CLOSE}));
    form->WindowProc = inherited;
}

TEST_F(HeadlessTest, AbsurdBoundsAreClampedNotAllocated)
{
    auto& form = app->Create<TForm>();
    form.SetBorderStyle(bsNone);
    // Coordinates are clamped to plus or minus 1 << 24 and sizes to 0 through 32767: the negative
    // width gives a right edge equal to the left, and the INT32_MAX height gives 32767.
    form.SetBounds(INT32_MIN, INT32_MAX, -5, INT32_MAX);
    EXPECT_EQ(form.BoundsRect(), TRect(-(1 << 24), 1 << 24, -(1 << 24), (1 << 24) + 32767));
    auto& panel = form.Create<TPanel>();
    panel.SetParent(&form);
    panel.SetBounds(INT32_MAX, 0, INT32_MAX, 10);
    EXPECT_EQ(panel.Width(), 32767);
    form.SetBounds(0, 0, 64, 48);
    ShowAndSettle(form);  // the panel lies far outside: nothing of it shows, nothing breaks
    EXPECT_EQ(Pixel(form, 10, 10), Px(clBtnFace));
}

TEST_F(HeadlessTest, MaximisingFillsTheWorkAreaOfTheWindowsMonitorAndRestoringPutsItBack)
{
    // Two monitors side by side, each with a panel taking part of it.
    hp.SetScreenSize(3840, 1080);
    // The first monitor's work area loses 40 pixels at the bottom and the second's 30 at the top,
    // so maximising on the second monitor gives (1920, 30) to (3840, 1080).
    hp.SetMonitors({{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}}, {{1920, 0, 3840, 1080}, {1920, 30, 3840, 1080}}});
    auto& form = app->Create<TForm>();
    form.SetBorderStyle(bsNone);
    form.SetBounds(2500, 200, 300, 200);  // on the second monitor
    ShowAndSettle(form);
    const HWND h = form.Handle();
    auto bounds = [&] {
        TRect r;
        GetWindowRect(h, r);
        return r;
    };
    ShowWindow(h, SW_SHOWMAXIMIZED);
    EXPECT_TRUE(IsZoomed(h));
    EXPECT_EQ(bounds(), TRect(1920, 30, 3840, 1080));

    // Minimised while maximised: to the task bar, and back maximised.
    ShowWindow(h, SW_MINIMIZE);
    // Minimising hides and iconifies the window; the platform's restore command brings it back
    // maximised, and only SW_RESTORE returns it to the bounds it had before maximising, 300 by 200
    // at (2500, 200).
    EXPECT_TRUE(IsIconic(h));
    EXPECT_TRUE(hp.Window(NativeOf(form))->iconified);
    EXPECT_FALSE(hp.Window(NativeOf(form))->visible);
    hp.InjectSystemCommand(NativeOf(form), platform::kRestoreCommand);
    app->ProcessMessages();
    EXPECT_FALSE(IsIconic(h));
    EXPECT_TRUE(IsZoomed(h));
    EXPECT_TRUE(hp.Window(NativeOf(form))->visible);
    EXPECT_FALSE(hp.Window(NativeOf(form))->iconified);

    // Restored: where it was before it was maximised.
    ShowWindow(h, SW_RESTORE);
    EXPECT_FALSE(IsZoomed(h));
    EXPECT_EQ(bounds(), TRect(2500, 200, 2800, 400));
    hp.SetMonitors({});
}
