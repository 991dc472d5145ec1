// Pages that would crash or hang a layout engine taken as it is: very deep
// nesting, malformed markup, style sheets that recurse or backtrack, tables
// and floats whose layout explodes, names of missing files, and a 10 MB page.
// Each ends with a page built, laid out and drawn (or the error page).
#include "classlib/browser/HtmlPage.h"
#include "tests/classlib/browser/BrowserFixture.h"

#include <functional>

namespace {

// Returns text written times over, so Repeat("<div>", 3) is "<div><div><div>". The reserve sizes
// the buffer once, so the 100,000-copy inputs below are built without the string growing again and
// again.
std::string Repeat(const std::string& text, int times)
{
    std::string out;
    out.reserve(text.size() * static_cast<size_t>(times));
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// Builds, lays out at the Help page's width and draws the top and the end, as the control does.
std::unique_ptr<THtmlPage> BuildAndDraw(const std::string& html, const std::string& path = "")
{
    TPageEnvironment environment;
    // The view size given to Build, the Layout call and the bitmap are the same 271 x 217, so the
    // page is laid out for exactly the area it is drawn into.
    environment.ViewWidth = 271;
    environment.ViewHeight = 217;
    std::unique_ptr<THtmlPage> page = THtmlPage::Build(html, path, environment);
    page->Layout(271, 217);
    TBitmap view(271, 217);
    page->Draw(*view.Canvas(), 0, 0, TRect{0, 0, 271, 217});
    // The second draw moves the page up by Height - 217, so its last 217 pixels land in the view.
    // For a page 1,000 high the origin is -783. This means the end of a long or exploded layout is
    // drawn as well as the top.
    page->Draw(*view.Canvas(), 0, 217 - page->Height(), TRect{0, 0, 271, 217});
    return page;
}

// One named bad input. Html is a function, so each large string is built only when its own case
// runs and is freed before the next one.
struct TBadPage {
    const char* Name;
    std::function<std::string()> Html;
    // This is the value page->SimpleLayout() must report after the build.
    bool SimpleLayout;  // built again with tables as blocks and no floats
};

TEST(BadPages, DeepOrExplodingPagesAreBuiltWithinLimits)
{
    // SimpleLayout is expected true only for the style-made table cells, the 9,000 three-deep
    // tables and the 3,000 floats. Every other case, even those nested 10,000 deep, must keep the
    // normal layout.
    const std::vector<TBadPage> pages = {
        {"10,000 nested blocks", [] { return Repeat("<div>", 10000) + "x" + Repeat("</div>", 10000); }, false},
        {"10,000 nested inline elements", [] { return Repeat("<span>", 10000) + "x"; }, false},
        {"10,000 unclosed formatting elements", [] { return Repeat("<b><i><u>", 3400) + "x"; }, false},
        {"misnested formatting keeping blocks open", [] { return Repeat("<b><div></b>", 10000) + "x"; }, false},
        {"10,000 nested lists", [] { return Repeat("<ul><li>", 10000) + "x"; }, false},
        {"10,000 nested tables", [] { return Repeat("<table><tr><td>", 10000) + "x"; }, false},
        {"tables made by style", [] {
             // The markup holds no table tags. Only the style sheet turns the fifty nested divs
             // into table cells.
             return "<style>div { display: table-cell }</style>" + Repeat("<div>", 50) + "x";
         }, true},
        {"many tables three deep", [] {
             // Each of the 3,000 repeats nests three tables, which gives 9,000 tables in all, but
             // none of them deeper than three.
             return Repeat(Repeat("<table><tr><td>", 3) + "cell" + Repeat("</td></tr></table>", 3), 3000);
         }, true},
        {"3,000 floats", [] { return Repeat("<div style=\"float:left\">x</div>", 3000); }, true},
        {"a selector that backtracks", [] {
             // A descendant selector with five steps is matched against 200 spans that sit under
             // 60 nested divs.
             return "<style>x div div div div span { color: red }</style>" +
                    Repeat("<div>", 60) + Repeat("<span>s</span>", 200);
         }, false},
        {"style blocks nested 100,000 deep", [] {
             // 100,000 nested @media blocks wrap one rule, and the paragraph must still be built.
             return "<style>" + Repeat("@media screen {", 100000) + "p{color:red}" + Repeat("}", 100000) +
                    "</style><p>x</p>";
         }, false},
        {"selectors of 100,000 steps", [] {
             // One selector has 100,000 descendant steps. Another wraps p in :not( 100,000 times.
             return "<style>" + Repeat("div ", 100000) + "{color:red} " + Repeat(":not(", 100000) + "p" +
                    Repeat(")", 100000) + "{color:red}</style><p>x</p>";
         }, false},
        {"huge list numbers and spans", [] {
             // The list starts near the top of a 32-bit int and uses roman numbering. The cells
             // ask for spans of 100,000 and 99,999.
             return "<ol start=2000000000 style=\"list-style-type:upper-roman\">" + Repeat("<li>x", 50) +
                    "</ol><table><tr><td colspan=100000 rowspan=100000>a" + Repeat("<tr><td colspan=99999>b", 100) +
                    "</table>";
         }, false},
        {"numbers beyond any size", [] {
             // Sizes are far beyond any screen, one is negative, and the image names a file that
             // does not exist.
             return "<p style=\"font-size:1e30px; width:99999999999px; margin-left:-1e300px; line-height:1e9\">x</p>"
                    "<img width=99999999999 height=-5 src=none.png>";
         }, false},
    };
    for (const TBadPage& bad : pages) {
        // Any failed expectation is reported with this case's name.
        SCOPED_TRACE(bad.Name);
        const std::unique_ptr<THtmlPage> page = BuildAndDraw(bad.Html());
        // The built tree's depth must stay within 3 * 64 = 192 levels, even for inputs nested
        // 10,000 deep.
        EXPECT_LE(page->Depth(), 3 * 64) << "the elements nest within the limit";
        EXPECT_EQ(page->SimpleLayout(), bad.SimpleLayout);
        // Height must never be negative, even with a height of -5 on the image and a margin of
        // -1e300px.
        EXPECT_GE(page->Height(), 0);
    }
}

TEST(BadPages, MalformedMarkupStillShowsItsText)
{
    // Each string must still yield a page with a height above zero. The NUL case is built with an
    // explicit length of 14, so the bytes after each embedded NUL stay in the input.
    const std::vector<std::string> pages = {
        "<html><body><p>unclosed <b>bold <i>both</b> italic</i> end",
        "</p></div></body></html>text after stray ends",
        "<<<>>>text<<!>>&&&;&#;&#x;&#99999999;&nosuchentity;",
        "<div class=\"unterminated>text",
        "<!-- a comment that never ends <p>hidden",
        "<table><td>cell<td>cell<tr>row<caption>late</table>text",
        "<p>\xFF\xFE broken \xC3 UTF-8 \xED\xA0\x80 text",
        std::string("text\0with\0NULs", 14),
        "<html><html><head><body><body><frameset><title>t</title>text",
        "<select><option>x<div><table>text</select>",
        "<svg><foreignObject><p>text</foreignObject></svg>",
        "<xmp><b>shown as it is</b></xmp><textarea><p></textarea><title><p></title>text",
    };
    for (const std::string& html : pages) {
        SCOPED_TRACE(html);
        // No path is given, so nothing on these pages is loaded from a file.
        const std::unique_ptr<THtmlPage> page = BuildAndDraw(html);
        EXPECT_GT(page->Height(), 0) << "something shows";
    }
}

TEST(BadPages, MissingOrRecursiveResourcesAreLeftOut)
{
    TTempFolder folder;
    // self.css imports itself, while a.css and b.css import each other. Loading must stop on both
    // cycles.
    WriteText(folder / "self.css", "@import url(self.css); p { color: red }");
    WriteText(folder / "a.css", "@import \"b.css\"; p { margin: 1px }");
    WriteText(folder / "b.css", "@import \"a.css\"; p { margin: 2px }");
    // broken.png begins with a few header bytes followed by text, so it is not a whole image.
    // empty.jpg has no bytes at all.
    WriteText(folder / "broken.png", "\x89PNG\r\n\x1a\nnot really");
    WriteText(folder / "empty.jpg", "");
    // A folder named like an image is offered where an image file is expected.
    std::filesystem::create_directory(folder / "dir.png");
    // The page is written into the same folder as its style sheets and images. This lets the
    // relative hrefs resolve to the files above.
    const std::string page = folder / "page.htm";
    const std::string html = R"html(<link rel="stylesheet" href="self.css"><link rel="stylesheet" href="a.css">
<link rel="stylesheet" href="missing.css"><link rel="stylesheet" href="http://example.org/x.css">
<p style="background:url(missing.png)">x</p><img src="missing.png" width=10 height=10><img src="broken.png">
<img src="empty.jpg"><img src="dir.png"><img src="/dev/zero"><img src="http://example.org/a.png">)html";
    WriteText(page, html);
    // Passing the page's path makes relative links resolve against the temporary folder. The
    // missing, broken, remote and device resources must be left out while the paragraph still
    // shows.
    const std::unique_ptr<THtmlPage> built = BuildAndDraw(html, page);
    EXPECT_GT(built->Height(), 0);
}

// The help page grown to 10 MB, loaded as the dialog loads it.
TEST_F(BrowserTest, ATenMegabytePageIsShown)
{
    const std::string help = ReadText(std::string(VELMORA_SOURCE_DIR) + "/Quilldoc/Quilldoc.htm");
    // The + 6 skips the six characters of "<body>" itself, so body holds only what lies between
    // the two tags.
    const size_t bodyStart = help.find("<body>") + 6, bodyEnd = help.find("</body>");
    const std::string body = help.substr(bodyStart, bodyEnd - bodyStart);
    // big starts with everything up to and including <body>. Copies of the body are then appended
    // until the text reaches 10 << 20 bytes, which is 10 MB.
    std::string big = help.substr(0, bodyStart);
    while (big.size() < (size_t(10) << 20)) big += body;
    big += "</body></html>";
    // The style sheet is copied beside big.htm so the page's link to it resolves as it would in
    // the source folder.
    Write("Quilldoc.css", ReadText(std::string(VELMORA_SOURCE_DIR) + "/Quilldoc/Quilldoc.css"));
    ASSERT_TRUE(Show(Write("big.htm", big)));
    EXPECT_FALSE(browser->ShowingErrorPage());
    // The laid-out page must be over a million pixels high. Scrolling then reaches its very end.
    EXPECT_GT(browser->PageHeight(), 1000000);
    browser->SetScrollTop(browser->MaxScrollTop());
    app->ProcessMessages();
    // 217 is the fixture's view Height, so the last scroll position leaves exactly one view of
    // page below it.
    EXPECT_EQ(browser->ScrollTop(), browser->PageHeight() - 217);
}

TEST_F(BrowserTest, AControlDestroyedWhileItsPageLoadsEndsItsThread)
{
    // The input is 1 << 20 copies of "word " in one paragraph, about 5 MB. It is large enough that
    // loading is still under way when Busy is checked.
    Write("big.htm", "<p>" + Repeat("word ", 1 << 20) + "</p>");
    browser->Navigate(Utf8ToWide(folder / "big.htm"));
    // The page must still be loading when the control is destroyed.
    ASSERT_TRUE(browser->Busy());
    // The form is freed together with the browser it created while the loading thread runs. Both
    // pointers are then cleared because they no longer refer to live objects.
    form->Free();
    form = nullptr;
    browser = nullptr;
    app->ProcessMessages();  // the end-of-navigation message, if posted, finds no window
    // The test passes only by getting here without a crash or a hang.
    SUCCEED();
}

}  // namespace
