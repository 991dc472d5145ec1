// The browser control on the headless backend: navigation and Busy, what a
// page looks like on screen, the error page, scrolling, links and the pointer.
#include "tests/classlib/browser/BrowserFixture.h"

#include <filesystem>

namespace {

// At and Hex values are plain 0xRRGGBB numbers, so each name is the exact colour that the style
// sheet, the picture or an expected pixel uses.
constexpr uint32_t White = 0xFFFFFF;
constexpr uint32_t Blue = 0x0000FF;
constexpr uint32_t Red = 0xFF0000;
constexpr uint32_t Green = 0x00FF00;
constexpr uint32_t Yellow = 0xFFFF00;
constexpr uint32_t Magenta = 0xFF00FF;

// Every element gets a fixed place and colour so that tests can count pixels in known rectangles.
// The heading is blue in the top band and the list marker red inside the 30-pixel indent. The box
// sits at 100,40 with a 3-pixel border and the picture at 200,40. A 600-pixel div makes the page
// taller than the view, so the scroll bar is enabled.
const char* const LookStyle = R"html(
body { margin: 0; font-family: "DejaVu Sans"; font-size: 12px; color: #000000; }
h1 { margin: 0; font-size: 24px; color: #0000ff; }
ul { margin: 0; padding-left: 30px; color: #ff0000; }
.box { position: absolute; left: 100px; top: 40px; width: 40px; height: 20px;
       border: 3px solid #00ff00; background-color: #ffff00; }
img.pic { position: absolute; left: 200px; top: 40px; }
.tall { height: 600px; }
)html";

// The page links its style sheet by the relative name style.css, which SetUp writes into the same
// folder; the title is what LocationName reports.
const char* const LookPage = R"html(<html><head><title>Look</title><link rel="stylesheet" href="style.css"></head><body>
<h1>Heading</h1>
<ul><li>item</li></ul>
<div class="box"></div>
<img class="pic" src="pic.png" width="20" height="10">
<div class="tall"></div>
</body></html>)html";

// Each test here starts from the look page already shown, and SetUp asserts that the real page
// loaded rather than the error page.
class WebBrowserLook : public BrowserTest {
public:
    void SetUp() override
    {
        BrowserTest::SetUp();
        Write("style.css", LookStyle);
        // The picture is 4 x 2, smaller than the 20 x 10 its img tag asks for, so counting magenta
        // pixels shows whether it was stretched.
        WriteSolidPng(folder / "pic.png", 4, 2, Magenta);
        ASSERT_TRUE(Show(Write("page.htm", LookPage)));
        ASSERT_FALSE(browser->ShowingErrorPage());
    }
};

// The box's outer edge starts at 100,40 and runs 40 + 2 x 3 = 46 pixels across and 20 + 2 x 3 = 26
// down, ending at 145,65. Yellow fills 103..142 by 43..62, and 146,66, 99,40 and 100,39 lie just
// outside.
TEST_F(WebBrowserLook, HeadingListMarkerBorderAndPictureShowWhereTheStyleSheetPutsThem)
{
    EXPECT_EQ(browser->LocationName(), u"Look");
    // The heading's strokes in its colour, in its band only.
    EXPECT_GT(Count(Blue, {0, 0, 150, 30}), 30);
    // There is no blue below row 30 anywhere across the 271-pixel view, which ends where the
    // scroll bar begins.
    EXPECT_EQ(Count(Blue, {0, 30, 271, 217}), 0);
    // The list's disc lies in its indent, left of the item's text.
    EXPECT_GT(Count(Red, {0, 28, 30, 48}), 3);
    // The box: a 3-pixel green border around yellow, exactly where it was placed.
    for (const auto& [x, y, colour] : std::vector<std::tuple<int, int, uint32_t>>{
             {100, 40, Green}, {102, 42, Green}, {103, 43, Yellow}, {142, 62, Yellow}, {143, 63, Green},
             {145, 65, Green}, {146, 66, White}, {99, 40, White}, {100, 39, White}})
        EXPECT_EQ(Hex(At(x, y)), Hex(colour)) << "at (" << x << ", " << y << ")";
    // The 4 x 2 picture stretched to the 20 x 10 its tag asks for.
    EXPECT_EQ(Count(Magenta, {200, 40, 220, 50}), 200);
    // A wider rectangle holding the same 200 = 20 x 10 pixels shows that none of the picture
    // spilled beyond its place.
    EXPECT_EQ(Count(Magenta, {190, 30, 230, 60}), 200);
}

TEST_F(WebBrowserLook, ScrollBarShowsTheVisibleShareOfThePage)
{
    const TBrowserScrollBar& bar = browser->ScrollBar();
    // The bar is 16 pixels wide, from 271 to 287, and spans the full 217-pixel height of the view.
    EXPECT_EQ(bar.Bounds(), (TRect{271, 0, 287, 217}));
    ASSERT_TRUE(bar.Enabled());
    const TRect thumb = bar.Thumb();
    // The thumb starts right under the 16-pixel up button because the page is shown from its top.
    EXPECT_EQ(thumb.Top, 16);
    // The thumb's length is the view's share of the page.
    EXPECT_NEAR(thumb.Height(), (217 - 32) * 217 / browser->PageHeight(), 1);
    EXPECT_EQ(Hex(At(271, 0)), Hex(0xD4D0C8)) << "the up button's light edge";
    EXPECT_EQ(Hex(At(286, 15)), Hex(0x404040)) << "its dark edge";
    EXPECT_EQ(Hex(At(279, thumb.Top + thumb.Height() / 2)), Hex(0xD4D0C8)) << "the thumb's face";
    EXPECT_EQ(Hex(At(279, thumb.Bottom + 10)), Hex(0xC8C8C8)) << "the track";
    EXPECT_EQ(Hex(At(286, 216)), Hex(0x404040)) << "the down button's dark edge";
    // More than four black pixels inside the up button's 16 x 16 square stand for its arrow.
    EXPECT_GT(Count(0x000000, {271, 0, 287, 16}), 4) << "the up arrow";
}

// Busy must be set once Navigate returns and already cleared inside OnDocumentComplete, so a
// handler that reads it sees a finished navigation.
TEST_F(BrowserTest, BusyFromNavigateUntilTheEndOfNavigationMessageHasBeenHandled)
{
    const std::string page = Write("page.htm", "<p>Hello</p>");
    int completed = 0;
    WideString completedUrl;
    browser->OnDocumentComplete = [&](TObject*, const WideString& url) {
        EXPECT_FALSE(browser->Busy()) << "Busy falls before the event";
        ++completed;
        completedUrl = url;
    };
    browser->Navigate(Utf8ToWide(page), EmptyParam, EmptyParam, EmptyParam, EmptyParam);
    // This is read before any message is handled, so Busy has to be raised by Navigate itself.
    EXPECT_TRUE(browser->Busy());
    EXPECT_TRUE(WaitWhileBusy()) << "the message never came: the wait stalled";
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(completedUrl, Utf8ToWide(page));
    EXPECT_EQ(browser->LocationURL(), Utf8ToWide(page));
    EXPECT_EQ(hp.StallCount(), 0);
}

// The wait of the settings dialog: each HandleMessage either handles a
// message or sleeps until one comes, so a page that takes long to build
// costs a few turns of the loop, not one per poll.
TEST_F(BrowserTest, AWaitWhileBusySleepsUntilTheEndOfNavigationMessage)
{
    std::string text;
    // 20000 paragraphs make a page slow enough to build that a polling wait would spin through
    // many turns.
    for (int i = 0; i < 20000; ++i) text += "<p>paragraph <b>" + std::to_string(i) + "</b></p>";
    const std::string page = Write("long.htm", text);
    browser->Navigate(Utf8ToWide(page));
    int turns = 0;
    // The 1000-turn cap and the stall check end the loop if the message never arrives, so a fault
    // fails the expectations below instead of hanging the test.
    while (browser->Busy() && !app->Stalled() && turns < 1000) {
        app->HandleMessage();
        ++turns;
    }
    EXPECT_FALSE(browser->Busy());
    // At most four turns are allowed, because each HandleMessage must block on the queue until a
    // message is there.
    EXPECT_LE(turns, 4) << "the wait polled instead of sleeping on the queue";
    EXPECT_EQ(hp.StallCount(), 0);
    EXPECT_FALSE(browser->ShowingErrorPage());
}

TEST_F(BrowserTest, ANavigationWhileBusyReplacesTheOneUnderWay)
{
    const std::string first = Write("first.htm", "<title>First</title><p>1</p>");
    const std::string second = Write("second.htm", "<title>Second</title><p>2</p>");
    int completed = 0;
    browser->OnDocumentComplete = [&](TObject*, const WideString&) { ++completed; };
    browser->Navigate(Utf8ToWide(first));
    // The second Navigate comes before any message is handled, so the first navigation is still
    // under way when it is replaced.
    browser->Navigate(Utf8ToWide(second));
    EXPECT_TRUE(WaitWhileBusy());
    EXPECT_EQ(browser->LocationName(), u"Second");
    // The count includes every completion, so 1 means the replaced navigation never reported one.
    EXPECT_EQ(completed, 1);
    // Whatever the first navigation left in the queue changes nothing.
    app->ProcessMessages();
    // Leftover messages must neither bring the first page back nor raise Busy again.
    EXPECT_EQ(browser->LocationName(), u"Second");
    EXPECT_FALSE(browser->Busy());
}

TEST_F(BrowserTest, APageThatCannotBeReadShowsTheErrorPageAndBusyFalls)
{
    const std::string gone = folder / "gone";
    // The folder is created, shown and then deleted, so one case is an address that loaded
    // successfully a moment earlier.
    std::filesystem::create_directory(gone);
    WriteText(gone + "/page.htm", "<p>soon gone</p>");
    ASSERT_TRUE(Show(gone + "/page.htm"));
    ASSERT_FALSE(browser->ShowingErrorPage());
    std::filesystem::remove_all(gone);

    struct TCase {
        const char* Name;
        std::string Address;
    };
    // Each case cannot be shown as a local page: an absent file, a file in a removed folder, a
    // folder, a web address and an empty string.
    const std::vector<TCase> cases = {
        {"missing file", folder / "missing.htm"},
        {"folder that was deleted", gone + "/page.htm"},
        {"a folder", folder.Path()},
        {"a web address", "https://example.org/"},
        {"nothing", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Show is expected to succeed because showing the error page is itself a completed
        // navigation, with an empty LocationURL and a fixed title.
        EXPECT_TRUE(Show(c.Address));
        EXPECT_TRUE(browser->ShowingErrorPage());
        EXPECT_EQ(browser->LocationURL(), u"");
        EXPECT_EQ(browser->LocationName(), u"Page not available");
        // A few pixels of 0xA01010 in the top 40 rows are taken as the error page's heading having
        // been drawn.
        EXPECT_GT(Count(0xA01010, {0, 0, 271, 40}), 10) << "the error page's heading";
    }
}

TEST_F(BrowserTest, APathWithCharactersBeyondAsciiIsFound)
{
    // The folder name mixes spaces with characters beyond ASCII, given as UTF-8 byte escapes; the
    // picture and the page inside are named with such characters too.
    const std::string dir = folder / "Hilfe \xC3\x9C" "bersicht \xE2\x80\x93 \xE6\x97\xA5\xE6\x9C\xAC";
    std::filesystem::create_directory(dir);
    WriteSolidPng(dir + "/\xC3\xBC.png", 2, 2, Magenta);
    // The img src names the picture in percent-escaped form, so finding the file needs the escape
    // turned back into the file name's bytes.
    WriteText(dir + "/p\xC3\xA1gina.htm", "<title>\xC3\x9C" "ber</title><img src=\"%C3%BC.png\" width=10 height=10>");
    const WideString path = Utf8ToWide(dir + "/p\xC3\xA1gina.htm");
    browser->Navigate(path);
    ASSERT_TRUE(WaitWhileBusy());
    EXPECT_FALSE(browser->ShowingErrorPage());
    // The URL must come back exactly as given, with no re-encoding of the path.
    EXPECT_EQ(browser->LocationURL(), path);
    EXPECT_EQ(browser->LocationName(), u"\u00DCber");
    // The count of 100 is the 10 x 10 size set by the tag; zero would mean the picture was not
    // found.
    EXPECT_EQ(Count(Magenta, {0, 0, 271, 40}), 100) << "the picture named with an escaped character";
}

// The loading thread lays a page out for the view the control had when the
// navigation began; a control resized since lays it out again at its width.
TEST_F(BrowserTest, APageIsLaidOutAgainForTheWidthTheControlHasNow)
{
    std::string words;
    for (int i = 0; i < 400; ++i) words += "word ";
    // Four hundred words in one paragraph with no margins make the page height depend directly on
    // how many lines the width allows.
    const std::string page = Write("words.htm", "<body style=\"margin:0\"><p style=\"margin:0\">" + words + "</p></body>");
    ASSERT_TRUE(Show(page));
    const int fullHeight = browser->PageHeight();

    browser->Navigate(Utf8ToWide(page));
    // The resize comes after Navigate but before its message is handled, so a layout made at full
    // width must be redone at half width.
    browser->SetBounds(0, 0, Width / 2, Height);
    ASSERT_TRUE(WaitWhileBusy());
    const int halfHeight = browser->PageHeight();
    // Half the width roughly doubles the line count; requiring more than 1.5 times the full-width
    // height leaves room for rounding at line ends.
    EXPECT_GT(halfHeight, fullHeight * 3 / 2) << "laid out for the narrower view";

    // Scrolling to the bottom of the tall half-width layout and then widening shrinks the page,
    // leaving the old scroll position past its new end.
    browser->SetScrollTop(browser->MaxScrollTop());
    browser->SetBounds(0, 0, Width, Height);
    app->ProcessMessages();
    EXPECT_EQ(browser->PageHeight(), fullHeight);
    // The scroll position must be clamped to the new, smaller maximum.
    EXPECT_EQ(browser->ScrollTop(), browser->MaxScrollTop()) << "the view keeps within the page";
}

// The settings dialog started from a folder that has since been deleted (as
// a screensaver manager may do): the help page's address, relative or made
// from what is left of the current folder, leads to the error page.
TEST_F(BrowserTest, ADeletedCurrentFolderShowsTheErrorPage)
{
    const std::string gone = folder / "gone";
    std::filesystem::create_directories(gone + "/Quilldoc");
    WriteText(gone + "/Quilldoc/Quilldoc.htm", "<p>help</p>");
    const std::filesystem::path before = std::filesystem::current_path();
    // TRestore's destructor puts the starting folder back even when an assertion returns early,
    // and the error_code overload keeps a failure there from throwing inside a destructor.
    struct TRestore {
        std::filesystem::path Folder;
        ~TRestore()
        {
            std::error_code ec;
            std::filesystem::current_path(Folder, ec);
        }
    } restore{before};
    // Entering the folder before deleting it leaves the process with a current folder that no
    // longer exists.
    std::filesystem::current_path(gone);
    std::filesystem::remove_all(gone);

    // One address is relative and one is built from GetCurrentDir after the deletion; both must
    // end on the error page.
    for (const std::string& address : {std::string("Quilldoc/Quilldoc.htm"), GetCurrentDir() + "/Quilldoc/Quilldoc.htm"}) {
        SCOPED_TRACE(address);
        EXPECT_TRUE(Show(address));
        EXPECT_TRUE(browser->ShowingErrorPage());
    }
}

class WebBrowserScroll : public BrowserTest {
public:
    void SetUp() override
    {
        BrowserTest::SetUp();
        // The black 20 x 20 square at 10,100 is a landmark showing that drawing follows the scroll
        // position.
        ASSERT_TRUE(Show(Write("tall.htm", R"html(<body style="margin:0">
<div style="position:absolute; left:10px; top:100px; width:20px; height:20px; background:#000000"></div>
<div style="height:1000px"></div></body>)html")));
        ASSERT_EQ(browser->PageHeight(), 1000);
        // The browser gets the focus so injected keys reach its scrolling, and messages are
        // processed once so that focus has settled before any test runs.
        browser->SetFocus();
        app->ProcessMessages();
    }
    void Key(uint16_t key, uint32_t shift = 0)
    {
        hp.InjectKeyPress(Native(), key, shift);
        app->ProcessMessages();
    }
    void Wheel(int delta)
    {
        hp.InjectWheel(Native(), 100, 100, delta);
        app->ProcessMessages();
    }
};

TEST_F(WebBrowserScroll, WheelAndKeysMoveTheViewAndStopAtTheEnds)
{
    // The largest scroll position is the 1000-pixel page minus the 217-pixel view = 783.
    const int last = 1000 - 217;
    EXPECT_EQ(At(15, 110), 0x000000u);
    Wheel(-120);
    // -120 is one notch down, and 48 = three lines of 16 pixels.
    EXPECT_EQ(browser->ScrollTop(), 48) << "three lines a notch";
    EXPECT_EQ(At(15, 110 - 48), 0x000000u) << "the view moved with it";
    EXPECT_EQ(At(15, 110 + 15), White);
    // Partial deltas add up: the first -60 scrolls nothing, and the second completes a notch.
    Wheel(-60);
    EXPECT_EQ(browser->ScrollTop(), 48) << "half a notch waits for the other half";
    Wheel(-60);
    EXPECT_EQ(browser->ScrollTop(), 96);

    struct TStep {
        uint16_t Key;
        int Expected;
    };
    // Arrow keys move 16 pixels and page keys 201 = 217 - 16, so 96 + 16 = 112, + 201 = 313, - 16
    // = 297, - 201 = 96. End and Home go to 783 and 0, and keys pressed past either end stay
    // clamped there.
    for (const TStep& step : std::vector<TStep>{{VK_DOWN, 112}, {VK_NEXT, 313}, {VK_UP, 297}, {VK_PRIOR, 96},
                                                {VK_END, last}, {VK_DOWN, last}, {VK_NEXT, last}, {VK_HOME, 0},
                                                {VK_UP, 0}, {VK_PRIOR, 0}}) {
        Key(step.Key);
        EXPECT_EQ(browser->ScrollTop(), step.Expected) << "after key " << step.Key;
    }
    Wheel(120);
    EXPECT_EQ(browser->ScrollTop(), 0) << "the wheel stops at the top";
    Key(VK_END);
    Wheel(-120);
    EXPECT_EQ(browser->ScrollTop(), last) << "and at the end";
    // At the end, the thumb's bottom meets the top of the 16-pixel down button: 217 - 16 = 201.
    EXPECT_EQ(browser->ScrollBar().Thumb().Bottom, 217 - 16) << "the thumb at the end of its track";
}

TEST_F(WebBrowserScroll, TheScrollBarScrollsByLineByPageAndByItsThumb)
{
    // y 210 falls inside the down button, rows 201 to 217, so the view scrolls one line of 16.
    hp.InjectClick(Native(), 279, 210);  // the down arrow
    app->ProcessMessages();
    EXPECT_EQ(browser->ScrollTop(), 16);
    // After one line the thumb is still near the top of the track, so y 150 lies below it and one
    // page of 201 is added.
    hp.InjectClick(Native(), 279, 150);  // the track below the thumb
    app->ProcessMessages();
    EXPECT_EQ(browser->ScrollTop(), 16 + 201);
    // Dragging the thumb to the bottom of the track scrolls to the end.
    const TRect thumb = browser->ScrollBar().Thumb();
    // The thumb is pressed and dragged to y 400, well below the bar, which must pin it at the end
    // rather than past it.
    hp.InjectButtonDown(Native(), 279, thumb.Top + 2);
    hp.InjectMotion(Native(), 279, 400, SHIFT_STATE_LEFT);
    hp.InjectButtonUp(Native(), 279, 400);
    app->ProcessMessages();
    EXPECT_EQ(browser->ScrollTop(), 1000 - 217);
}

class WebBrowserLinks : public BrowserTest {
public:
    // other.htm puts #part 400 pixels down. Each link is an absolute 100 x 20 block at x 10, so
    // clicks at x 40 and y 20, 50, 80, 110 and 140 hit local, web, down, mail and script in turn.
    // #sec sits 900 pixels down the links page.
    void SetUp() override
    {
        BrowserTest::SetUp();
        Write("other.htm", R"html(<title>Other</title><body style="margin:0">
<div style="height:400px"></div><p id="part" style="margin:0">Part</p><div style="height:900px"></div></body>)html");
        ASSERT_TRUE(Show(Write("links.htm", R"html(<title>Links</title><style>
body { margin: 0; font-family: "DejaVu Sans"; font-size: 12px; }
a { display: block; position: absolute; left: 10px; width: 100px; height: 20px; }
#local { top: 10px; } #web { top: 40px; } #down { top: 70px; } #mail { top: 100px; } #script { top: 130px; }
</style>
<a id="local" href="other.htm#part">Local</a>
<a id="web" href="https://example.org/help?x=1">Web</a>
<a id="down" href="#sec">Down</a>
<a id="mail" href="mailto:help@example.org">Mail</a>
<a id="script" href="javascript:alert(1)">Script</a>
<div style="height:900px"></div><h2 id="sec" style="margin:0">Section</h2><div style="height:400px"></div>)html")));
    }
    void Click(int x, int y)
    {
        hp.InjectClick(Native(), x, y);
        app->ProcessMessages();
    }
};

TEST_F(WebBrowserLinks, ALocalLinkOpensItsPageAtItsAnchor)
{
    // The small page may finish loading while the click is handled, so Busy
    // is not read here; where the browser ends up shows the link was followed.
    Click(40, 20);
    ASSERT_TRUE(WaitWhileBusy());
    EXPECT_EQ(browser->LocationName(), u"Other");
    EXPECT_EQ(browser->LocationURL(), Utf8ToWide(folder / "other.htm"));
    // 400 is the height of the div before #part, so the browser scrolled to the anchor after
    // loading.
    EXPECT_EQ(browser->ScrollTop(), 400);
    // A local file link navigates in place and hands nothing to the shell.
    EXPECT_TRUE(hp.ShellOpened().empty());
}

TEST_F(WebBrowserLinks, AnAnchorOfThePageScrollsToItWithoutNavigating)
{
    Click(40, 80);
    // A same-page anchor scrolls without starting a navigation, so Busy stays false and the title
    // is unchanged.
    EXPECT_FALSE(browser->Busy());
    EXPECT_EQ(browser->ScrollTop(), 900);
    EXPECT_EQ(browser->LocationName(), u"Links");
}

TEST_F(WebBrowserLinks, WebAndMailLinksGoToTheShellAndOtherSchemesNowhere)
{
    Click(40, 50);
    Click(40, 110);
    Click(40, 140);
    // The https and mailto addresses are passed on unchanged and in click order; the javascript
    // link adds nothing.
    EXPECT_EQ(hp.ShellOpened(), (std::vector<std::string>{"https://example.org/help?x=1", "mailto:help@example.org"}));
    EXPECT_FALSE(browser->Busy());
    EXPECT_EQ(browser->LocationName(), u"Links");
}

TEST_F(WebBrowserLinks, ThePointerIsAHandOverLinksOnly)
{
    const auto pointerAt = [&](int x, int y) {
        hp.InjectMotion(Native(), x, y);
        app->ProcessMessages();
        return hp.Window(Native())->pointer;
    };
    EXPECT_EQ(pointerAt(40, 20), platform::PointerShape::Hand);
    // x 200 is past the links, which span x 10 to 110.
    EXPECT_EQ(pointerAt(200, 20), platform::PointerShape::Arrow);
    EXPECT_EQ(pointerAt(40, 50), platform::PointerShape::Hand);
    // x 279 lies in the scroll bar, which spans 271 to 287.
    EXPECT_EQ(pointerAt(279, 50), platform::PointerShape::Arrow) << "over the scroll bar";
}

}  // namespace
