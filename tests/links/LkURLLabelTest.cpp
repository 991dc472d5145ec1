// The About page's link: its target, its colour before and after an open,
// the open-with chooser for pages, the hand pointer and the caption's "&&".
#include "classlib/forms/Screen.h"
#include "links/LkLabel.h"
#include "tests/support/Golden.h"
#include "tests/support/HeadlessCapture.h"
#include "tests/support/HeadlessFixture.h"

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Fixture that gives each test a white, borderless form for a link to sit on, and helpers to click
// the link and count its pixels.
class LinkTest : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        form = &app->Create<TForm>();
        // With no border there is no frame or title bar, so the form's pixels and the control
        // coordinates that CountPixels and ClickOn use refer to the same area.
        form->SetBorderStyle(bsNone);
        form->SetBounds(100, 100, 200, 40);
        // The white background makes the blue or purple text the only pixels of those colours in
        // the link's rectangle.
        form->SetColor(clWhite);
    }

    // A link as the About page sets it up.
    TLkURLLabel& MakeLink(const std::string& caption, const std::string& url)
    {
        // The form owns the link; tests that make several links per form free them themselves.
        auto& link = form->Create<TLkURLLabel>();
        link.SetParent(form);
        link.SetLeft(8);
        link.SetTop(6);
        link.SetCaption(caption);
        link.SetURL(url);
        link.SetColor(clMenuBar);
        link.SetParentColor(false);
        // The link is transparent, so its own colour must not show in the pixel counts; only the
        // font colour does.
        link.SetTransparent(true);
        link.SetFlatColor(clAppWorkSpace);
        link.Font()->SetName("Arial");
        link.Font()->SetHeight(-11);
        link.Font()->SetColor(clBlue);
        link.Font()->SetStyle(fsUnderline);
        return link;
    }

    // A click of its own: the clock moves on first, so that it does not pair
    // with the one before into a double click.
    void ClickOn(TControl& control)
    {
        RunFor(1000);
        // The click lands 3 pixels in from the link's left edge and halfway down, which is on the
        // text for any caption the tests use.
        hp.InjectClick(NativeOf(*form), control.Left() + 3, control.Top() + control.Height() / 2);
        app->ProcessMessages();
    }

    // How many pixels of the control's area have exactly this colour.
    int CountPixels(TControl& control, TColor color)
    {
        int count = 0;
        const TRect r = control.BoundsRect();
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) count += Pixel(*form, x, y) == Px(color);
        return count;
    }

    TForm* form = nullptr;
};

TEST_F(LinkTest, ASuccessfulOpenTurnsTheLinkPurpleAndASecondOpenKeepsIt)
{
    auto& link = MakeLink("Visit Tarnwick Software Website", "https://tarnwick.example/");
    ShowAndSettle(*form);
    // Before any click the text is drawn in the font's blue, with no purple at all.
    EXPECT_GT(CountPixels(link, clBlue), 0);
    EXPECT_EQ(CountPixels(link, clPurple), 0);

    ClickOn(link);
    // One click gives exactly one request to the shell, with the URL exactly as it was set.
    EXPECT_EQ(hp.ShellOpened(), Strings{"https://tarnwick.example/"});
    EXPECT_TRUE(link.Visited());
    // No blue is left, so the whole caption was redrawn in the visited colour, not only part of
    // it.
    EXPECT_EQ(CountPixels(link, clBlue), 0);
    EXPECT_GT(CountPixels(link, clPurple), 0);

    ClickOn(link);
    // A visited link still opens again on every click, and it keeps its purple.
    EXPECT_EQ(hp.ShellOpened(), (Strings{"https://tarnwick.example/", "https://tarnwick.example/"}));
    EXPECT_EQ(link.Font()->Color(), clPurple);
}

TEST_F(LinkTest, AFailedOpenShowsNothingAndOnlyAPageGetsTheOpenWithChooser)
{
    // Every open fails in this test, so each case checks the failure path: no visit, no colour
    // change, no message box.
    hp.SetShellOpenSucceeds(false);
    struct Case {
        const char* caption;
        const char* url;
        Strings opened;      // what the shell was asked to open
        Strings chosenFor;   // what the open-with chooser was offered
    } cases[] = {
        {"Visit Tarnwick Software Website", "  \t ", {"Visit Tarnwick Software Website"}, {}},
        {"", "", {}, {}},
        {" \x01", "\x02  ", {}, {}},
        {"Help", "help.htm", {"help.htm"}, {"help.htm"}},
        {"Help", "/usr/share/doc/HELP.HTM", {"/usr/share/doc/HELP.HTM"}, {"/usr/share/doc/HELP.HTM"}},
        {"Help", "help.html", {"help.html"}, {}},
        {"Help", "/pages.htm/readme", {"/pages.htm/readme"}, {}},
        {"Help", " help.htm ", {" help.htm "}, {}},  // used as it stands, blanks and all
    };
    for (const Case& c : cases) {
        // The shell's records build up over the loop, so each case remembers the counts it starts
        // from and compares only what it added.
        const size_t opened = hp.ShellOpened().size(), chosen = hp.ShellOpenedWith().size();
        auto& link = MakeLink(c.caption, c.url);
        // A fixed width of 60 with AutoSize off leaves the click point inside the link even when
        // the caption is empty.
        link.SetWidth(60);  // something to click on, even without a caption
        link.SetAutoSize(false);
        ShowAndSettle(*form);
        ClickOn(link);
        EXPECT_EQ(Strings(hp.ShellOpened().begin() + opened, hp.ShellOpened().end()), c.opened) << c.url;
        EXPECT_EQ(Strings(hp.ShellOpenedWith().begin() + chosen, hp.ShellOpenedWith().end()), c.chosenFor) << c.url;
        EXPECT_FALSE(link.Visited()) << c.url;
        EXPECT_EQ(link.Font()->Color(), clBlue) << c.url;
        EXPECT_TRUE(hp.MessageBoxes().empty()) << c.url;
        // Freeing the link before the next case stops links stacked at the same position from
        // catching each other's clicks.
        link.Free();
    }
}

TEST_F(LinkTest, HoveringShowsTheHandAndLeavesTheColour)
{
    auto& link = MakeLink("Visit Tarnwick Software Website", "https://tarnwick.example/");
    ShowAndSettle(*form);
    const int blue = CountPixels(link, clBlue);
    hp.InjectMotion(NativeOf(*form), link.Left() + 4, link.Top() + 4);
    app->ProcessMessages();
    // Cursor 26000 is a cursor id that the screen's cursor table maps to the system hand cursor.
    EXPECT_EQ(link.Cursor(), 26000);
    EXPECT_EQ(Screen->Cursors(26000), LoadCursor(0, IDC_HAND));
    // The native window's pointer shape is checked as well, so the hand really reaches the
    // platform and is not only recorded on the control.
    EXPECT_EQ(hp.Window(NativeOf(*form))->pointer, platform::PointerShape::Hand);
    EXPECT_EQ(link.DisplayColor(), clBlue);
    // Hovering does not redraw the text in another colour: the count of blue pixels is the same as
    // before the motion.
    EXPECT_EQ(CountPixels(link, clBlue), blue);
    EXPECT_TRUE(hp.ShellOpened().empty());
}

TEST_F(LinkTest, TwoAmpersandsShowOneAndTheSizeFollowsTheText)
{
    auto& doubled = MakeLink("Tom && Jerry", "");
    auto& plain = MakeLink("Tom & Jerry", "");
    // With accelerator characters off, the plain link shows its single "&" as it stands. The
    // doubled link shows its "&&" as one "&", so both links should draw the same text.
    plain.SetShowAccelChar(false);
    plain.SetTop(22);
    ShowAndSettle(*form);
    // A canvas with a copy of the link's font measures the text that is expected on screen, so the
    // auto-sized link must match its width and height.
    TCanvas measure;
    measure.Font()->Assign(plain.Font());
    EXPECT_EQ(doubled.Width(), measure.TextWidth("Tom & Jerry"));
    EXPECT_EQ(doubled.Height(), measure.TextHeight("Tom & Jerry"));
    // ASSERT, so the pixel loop below never reads past the narrower of the two links.
    ASSERT_EQ(doubled.Width(), plain.Width());
    for (int y = 0; y < doubled.Height(); ++y)
        for (int x = 0; x < doubled.Width(); ++x)
            ASSERT_EQ(Pixel(*form, doubled.Left() + x, doubled.Top() + y), Pixel(*form, plain.Left() + x, plain.Top() + y))
                << x << ", " << y;
}

TEST_F(LinkTest, MatchesTheGoldenPicturesBeforeAndAfterAVisit)
{
    auto& link = MakeLink("Visit Tarnwick Software Website", "https://tarnwick.example/");
    ShowAndSettle(*form);
    // Growing the area by 2 pixels on each side puts the text's edges, and what surrounds them,
    // into the golden picture.
    const TRect area = InflateRect(link.BoundsRect(), 2, 2);
    // The same area is captured before and after the visit, each compared with its own named
    // golden picture.
    EXPECT_TRUE(MatchesGolden(ViewOf(*CaptureWindow(hp, NativeOf(*form), area)), "links_url_label"));
    ClickOn(link);
    ASSERT_TRUE(link.Visited());
    EXPECT_TRUE(MatchesGolden(ViewOf(*CaptureWindow(hp, NativeOf(*form), area)), "links_url_label_visited"));
}

}  // namespace
