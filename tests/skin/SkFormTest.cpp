// The skinned form panel taking over its host: the client area inside our
// frame, the frame's pixels, the window's shape, and giving the host back.
#include "classlib/windowing/Regions.h"
#include "classlib/windowing/WindowTree.h"
#include "skin/SkStyleApply.h"
#include "tests/skin/SkFormTestSupport.h"
#include "tests/support/Golden.h"

namespace skintest {
namespace {

using SkFormTest = SkinnedDialogTest;

// Checks the geometry right after the panel takes over its host. The window keeps no caption bit
// and the platform draws no decoration. The client origin sits 3 pixels right of and below the
// window's corner, so the client is 303 - 6 = 297 wide and 378 - 3 - 2 = 373 high.
TEST_F(SkFormTest, TakeOverLeavesTheClientAreaInsideAThreePixelFrameAndATwoPixelBottomBand)
{
    Show();
    const HWND h = host->Handle();
    EXPECT_EQ(GetWindowLong(h, GWL_STYLE) & static_cast<int32_t>(WS_CAPTION), 0);
    EXPECT_FALSE(hp.Window(Native())->params.decorated);
    TPoint origin{0, 0};
    // Mapping the client's (0, 0) to screen coordinates and subtracting the window's left and top
    // gives the thickness of our frame on those two sides.
    ClientToScreen(h, origin);
    const TRect window = WindowRect();
    EXPECT_EQ(origin.X - window.Left, 3);
    EXPECT_EQ(origin.Y - window.Top, 3);
    EXPECT_EQ(host->ClientWidth(), kDialogWidth - 6);
    EXPECT_EQ(host->ClientHeight(), kDialogHeight - 3 - 2);
    // The panel fills the client area and the bar its top, 23 - 3 pixels high.
    EXPECT_EQ(form->BoundsRect(), (TRect{0, 0, kDialogWidth - 6, kDialogHeight - 5}));
    EXPECT_EQ(bar->BoundsRect(), (TRect{0, 0, kDialogWidth - 6, 20}));
    EXPECT_EQ(GetSkFormStyle(host), TskUIStyle::MacOS);
    // The takeover sets the host's size constraints; a later test shows that a 1 x 1 request is
    // raised to these 130 x 50.
    EXPECT_EQ(host->Constraints()->MinWidth(), 130);
    EXPECT_EQ(host->Constraints()->MinHeight(), 50);
    // The host answers the theme-border message with 0 while the panel holds it.
    EXPECT_EQ(SendMessage(h, skThemeBorderMessage), 0);

    // A frame line of 3 keeps the client area 3 pixels above the bottom.
    form->SetBorderWidth(3);
    // The bottom band grows from 2 pixels to the border width, so the height is 378 - 3 - 3 = 372.
    EXPECT_EQ(host->ClientHeight(), kDialogHeight - 6);
}

TEST_F(SkFormTest, AWindowMadeAfterTheTakeOverStartsUndecorated)
{
    // The panel takes the form over before the form's window exists (as a
    // form description does it); the window is then made without a caption.
    TForm& other = app->Create<TForm>();
    other.SetBounds(10, 10, 200, 150);
    other.Create<TskForm>();
    ShowAndSettle(other);
    EXPECT_FALSE(hp.Window(NativeOf(other))->params.decorated);
    EXPECT_EQ(other.ClientWidth(), 200 - 8);  // a sizeable host keeps its 4-pixel frame
    // Recreating the window makes a new native window. The checks after it show that the missing
    // caption comes back each time a window is made, not only the first time.
    other.RecreateWnd();
    app->ProcessMessages();
    EXPECT_FALSE(hp.Window(NativeOf(other))->params.decorated);
    EXPECT_EQ(GetWindowLong(other.Handle(), GWL_STYLE) & static_cast<int32_t>(WS_CAPTION), 0);
}

TEST_F(SkFormTest, FramePixelsOfTheMacOSDialog)
{
    Show();
    const platform::HeadlessPlatform::WindowState* w = hp.Window(Native());
    ASSERT_NE(w, nullptr);
    // Compares the whole window against a stored golden image, 303 pixels per row.
    EXPECT_TRUE(MatchesGolden(ViewOf(w->pixels, kDialogWidth), "skin_form_macos_dialog"));
    // The outer line at left, bottom and right is BorderColor; the band inside it Color.
    EXPECT_EQ(Pixel(*host, 0, 200), 0x7F7F7Fu);
    EXPECT_EQ(Pixel(*host, kDialogWidth - 1, 200), 0x7F7F7Fu);
    // Column 150 and the last row lie away from both corners, so only the bottom line is sampled.
    EXPECT_EQ(Pixel(*host, 150, kDialogHeight - 1), 0x7F7F7Fu);
    EXPECT_EQ(Pixel(*host, 1, 200), 0xE7E7E7u);
    EXPECT_EQ(Pixel(*host, 150, kDialogHeight - 2), 0xE7E7E7u);
}

TEST_F(SkFormTest, TheTopBandShowsTheTitleBarArtsFirstRows)
{
    Show();
    TBitmap* left = bar->Sections()->Items(0)->Picture()->Bitmap();
    TBitmap* right = bar->Sections()->Items(1)->Picture()->Bitmap();
    for (int y = 0; y < 3; ++y) {
        // The left section is compared at the same window x as its art, so the top band is painted
        // from window column 0, not from kBarX. The 0xFFFFFF mask drops the scan line's top byte.
        for (int x : {2, 10, 40}) EXPECT_EQ(Pixel(*host, x, y), left->ScanLine(y)[x] & 0xFFFFFF) << x << ", " << y;
        for (int x : {10, 40})
            EXPECT_EQ(Pixel(*host, kDialogWidth - right->Width() + x, y), right->ScanLine(y)[x] & 0xFFFFFF) << x;
    }
    // Below the band the bar goes on with the art's fourth row.
    EXPECT_EQ(Pixel(*host, 40, 3), left->ScanLine(3)[40] & 0xFFFFFF);
}

TEST_F(SkFormTest, GlassCornersAreRoundAndOutlinedInTheBorderColour)
{
    form->SetUIStyle(TskUIStyle::BlueGlass);
    Show();
    // BlueGlass sets these two values; the pixel checks below rely on a radius of 11 and a 1-pixel
    // line.
    ASSERT_EQ(form->RoundCorner(), 11);
    ASSERT_EQ(form->BorderWidth(), 1);
    const platform::HeadlessPlatform::WindowState* w = hp.Window(Native());
    ASSERT_NE(w, nullptr);
    // Only the top 24 rows (24 * 303 pixels) go to the golden image, since the corners are what
    // this test is about.
    const std::vector<uint32_t> top(w->pixels.begin(), w->pixels.begin() + 24 * kDialogWidth);
    EXPECT_TRUE(MatchesGolden(ViewOf(top, kDialogWidth), "skin_form_blueglass_top"));
    // The outline is a quarter of a circle of radius 11 in each top corner
    // (mirrored on the right), inside the window's own rounded shape.
    const uint32_t border = ColorToPixel(form->BorderColor());
    for (const TPoint p : {TPoint{5, 0}, TPoint{2, 2}, TPoint{1, 4}}) {
        EXPECT_EQ(Pixel(*host, p.X, p.Y), border) << p.X << ", " << p.Y;
        // The mirrored point is x = 302 - p.X on the same row.
        EXPECT_EQ(Pixel(*host, kDialogWidth - 1 - p.X, p.Y), border) << "mirrored " << p.X << ", " << p.Y;
    }
    // The point (8, 2) lies off the curve, so it must not carry the outline colour.
    EXPECT_NE(Pixel(*host, 8, 2), border);
}

TEST_F(SkFormTest, WithoutTheTitleBarTheTopIsALineAndABand)
{
    form->SetTitleBarVisible(false);
    Show();
    // With no bar, the 3-pixel top frame is the outer line on row 0 and the band colour on rows 1
    // and 2.
    EXPECT_EQ(Pixel(*host, 150, 0), 0x7F7F7Fu);
    EXPECT_EQ(Pixel(*host, 150, 1), 0xE7E7E7u);
    EXPECT_EQ(Pixel(*host, 150, 2), 0xE7E7E7u);
}

TEST_F(SkFormTest, RoundCornersShapeTheWindowAndZeroGivesTheRectangle)
{
    Show();
    const HWND h = host->Handle();
    std::vector<TRect> plain = GetWindowRegionRects(h);
    ASSERT_EQ(plain.size(), 1u);
    // A square window has a single region rectangle, one pixel larger than the window on the right
    // and bottom: 0..304 by 0..379.
    EXPECT_EQ(plain[0], (TRect{0, 0, kDialogWidth + 1, kDialogHeight + 1}));
    form->SetRoundCorner(13);
    form->SetRoundCornerBottom(-1);
    // The region comes back as rectangles; they are joined into one region so that PtInRegion can
    // test single points.
    const HRGN shape = CreateRectRgn(0, 0, 0, 0);
    const std::vector<TRect> rounded = GetWindowRegionRects(h);
    for (const TRect& r : rounded) {
        const HRGN piece = CreateRectRgn(r.Left, r.Top, r.Right, r.Bottom);
        CombineRgn(shape, shape, piece, RGN_OR);
        DeleteObject(piece);
    }
    // The top corners are cut away by the 13-pixel radius, while the middle of the top row stays
    // inside.
    EXPECT_FALSE(PtInRegion(shape, 0, 0));
    EXPECT_FALSE(PtInRegion(shape, kDialogWidth - 1, 0));
    EXPECT_TRUE(PtInRegion(shape, kDialogWidth / 2, 0));
    EXPECT_TRUE(PtInRegion(shape, 0, kDialogHeight - 1));  // -1 counts as a square bottom
    // Halfway down the left edge is inside, since the rounding only cuts near the top.
    EXPECT_TRUE(PtInRegion(shape, 0, kDialogHeight / 2 - 1));
    DeleteObject(shape);
    // The platform window received the shape as well, not only the window's region.
    EXPECT_FALSE(hp.Window(Native())->region.empty());
}

TEST_F(SkFormTest, FreeingThePanelGivesTheHostItsCaptionFrameAndProcedureBack)
{
    Show();
    const HWND h = host->Handle();
    // Messages are processed after Free so that the style and frame changes from the give-back are
    // applied before the checks.
    form->Free();
    app->ProcessMessages();
    EXPECT_EQ(GetWindowLong(h, GWL_STYLE) & static_cast<int32_t>(WS_CAPTION), static_cast<int32_t>(WS_CAPTION));
    EXPECT_TRUE(hp.Window(Native())->params.decorated);
    EXPECT_TRUE(GetWindowRegionRects(h).empty());
    EXPECT_EQ(SendMessage(h, WM_NCCALCSIZE, 0, 0), 0);
    EXPECT_EQ(host->ClientWidth(), kDialogWidth);  // the platform's frame lies outside
}

// A second panel on a host that is already taken leaves the frame as it is. Freeing that second
// panel does not give the caption back, because the first panel still holds the host.
TEST_F(SkFormTest, RepeatedTakeOversOfOneHostKeepTheFirstAndFreeCleanly)
{
    Show();
    for (int i = 0; i < 5; ++i) {
        TskForm& second = host->Create<TskForm>();
        app->ProcessMessages();
        EXPECT_EQ(host->ClientWidth(), kDialogWidth - 6);
        second.Free();
        app->ProcessMessages();
        EXPECT_EQ(GetWindowLong(host->Handle(), GWL_STYLE) & static_cast<int32_t>(WS_CAPTION), 0);
        EXPECT_FALSE(hp.Window(Native())->params.decorated);
    }
    // Taking over, giving back and taking over again.
    for (int i = 0; i < 3; ++i) {
        form->Free();
        // The fixture's form pointer is reassigned to the new panel, so later code in the test
        // uses the live one.
        form = &host->Create<TskForm>();
        app->ProcessMessages();
        EXPECT_FALSE(hp.Window(Native())->params.decorated);
        EXPECT_EQ(host->ClientWidth(), kDialogWidth - 6);
    }
}

TEST_F(SkFormTest, AHostWhoseWindowOrSelfGoesFirstIsNoFault)
{
    Show();
    // The host's window is gone before the panel is asked to paint and shape. These calls must
    // complete with no window, and a new host with a new panel must still work after that.
    host->DestroyHandle();
    form->SetBorderWidth(2);
    form->PaintFormBorder();
    form->RegionWindow();
    form->Free();
    TForm& other = app->Create<TForm>();
    other.Create<TskForm>();
    ShowAndSettle(other);
    other.Free();
    app->ProcessMessages();
}

TEST_F(SkFormTest, TheFormPanelCannotBeTheFormItselfAndAPlainPanelFillsTheForm)
{
    // Assigning the form to itself is refused with a message box, and the property stays empty.
    form->SetFormPanel(form);
    ASSERT_FALSE(hp.MessageBoxes().empty());
    EXPECT_EQ(hp.MessageBoxes().back().text, "Sorry, you can't select the Form assign to FormPanel property");
    EXPECT_EQ(form->FormPanel(), nullptr);
    TPanel& panel = host->Create<TPanel>();
    panel.SetParent(form);
    panel.SetCaption("x");
    // A plain panel that is accepted is set to fill the client, loses its outer bevel and has its
    // caption cleared.
    form->SetFormPanel(&panel);
    EXPECT_EQ(form->FormPanel(), &panel);
    EXPECT_EQ(panel.Align(), alClient);
    EXPECT_EQ(panel.BevelOuter(), bvNone);
    EXPECT_EQ(panel.Caption(), "");
    // Freeing the assigned panel clears the property, so the form holds no pointer to a freed
    // control.
    panel.Free();
    EXPECT_EQ(form->FormPanel(), nullptr);
}

TEST_F(SkFormTest, ThePanelsOwnMouseEventsComeFromItsFreeSurface)
{
    Show();
    std::vector<TPoint> downs;
    form->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int x, int y) { downs.push_back({x, y}); };
    // Window coordinates include the 3-pixel frame; the handler receives client coordinates, here
    // (50, 60).
    hp.InjectButtonDown(Native(), 3 + 50, 3 + 60);  // below the bar
    hp.InjectButtonUp(Native(), 3 + 50, 3 + 60);
    // Bar y 10 is inside the 20-pixel bar. That press goes to the bar, not to the panel's
    // OnMouseDown, so only one press is recorded.
    hp.InjectButtonDown(Native(), 3 + 100, 3 + 10);  // on the bar
    hp.InjectButtonUp(Native(), 3 + 100, 3 + 10);
    app->ProcessMessages();
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0], (TPoint{50, 60}));
}

TEST_F(SkFormTest, ActivationFollowsIntoTheTitleBar)
{
    Show();
    SendMessage(host->Handle(), WM_ACTIVATE, WA_INACTIVE);
    EXPECT_FALSE(bar->FormActive());
    SendMessage(host->Handle(), WM_ACTIVATE, WA_ACTIVE);
    EXPECT_TRUE(bar->FormActive());
}

TEST_F(SkFormTest, AMaximisedHostCoversItsMonitorsWorkAreaWithItsFrameOutside)
{
    // There are two 1280 x 1024 monitors. The second one's work area starts at y 30, and a left
    // edge of 1500 places the host on it.
    hp.SetMonitors({{{0, 0, 1280, 1024}, {0, 0, 1280, 994}}, {{1280, 0, 2560, 1024}, {1280, 30, 2560, 1024}}});
    host->SetLeft(1500);
    Show();
    host->SetWindowState(wsMaximized);
    app->ProcessMessages();
    // Maximised, the window covers the work area 1280..2560 by 30..1024. It extends 2 pixels past
    // it on the left, top and right, with its bottom at 1023.
    EXPECT_EQ(WindowRect(), (TRect{1280 - 2, 30 - 2, 2560 + 2, 1024 - 1}));
    host->SetWindowState(wsNormal);
    app->ProcessMessages();
    // Restoring returns to x 1500 with the dialog's original size.
    EXPECT_EQ(WindowRect(), (TRect{1500, kDialogTop, 1500 + kDialogWidth, kDialogTop + kDialogHeight}));
}

TEST_F(SkFormTest, SizesBelowTheConstraintsAreRaisedAndTinyPlatformSizesStillPaint)
{
    host->SetBounds(kDialogLeft, kDialogTop, 1, 1);
    Show();
    // The 1 x 1 request is raised to the 130 x 50 minimum.
    EXPECT_EQ(WindowRect().Width(), 130);
    EXPECT_EQ(WindowRect().Height(), 50);
    EXPECT_EQ(Pixel(*host, 0, 40), 0x7F7F7Fu);
    // Another program (a window manager) may make it smaller than we allow:
    // the frame, the bar and the shape are drawn for what there is.
    for (const TSize size : {TSize{4, 3}, TSize{1, 1}, TSize{6, 30}}) {
        platform::Event moved;
        moved.type = platform::EventType::Moved;
        moved.window = Native();
        moved.rect = {kDialogLeft, kDialogTop, kDialogLeft + size.cx, kDialogTop + size.cy};
        // A Moved event from the platform bypasses the constraints, and the form accepts the
        // smaller size. In all three sizes the window is no wider than the 6-pixel frame, so the
        // client width is clamped at 0 rather than going negative.
        hp.InjectEvent(moved);
        app->ProcessMessages();
        form->PaintFormBorder();
        form->RegionWindow();
        EXPECT_EQ(WindowRect().Width(), size.cx);
        EXPECT_EQ(host->ClientWidth(), 0) << "inside a frame wider than the window";
    }
}

}  // namespace
}  // namespace skintest
