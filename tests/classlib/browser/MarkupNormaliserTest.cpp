// The markup pass: what it writes for well-formed and malformed markup, and
// the limits it keeps to.
#include "classlib/browser/MarkupNormaliser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each call uses a fresh TStyleContext and returns only the rewritten markup. Limits default to
// those of TMarkupLimits.
std::string Normalised(const std::string& html, TMarkupLimits limits = {})
{
    TStyleContext styles;
    return NormaliseMarkup(html, limits, styles).Html;
}

std::string Repeat(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// Counts every place what starts, moving one character past each match, so overlapping matches
// count. For "aaa" in "aaaa" it finds index 0, then 1, then nothing from 2 on, which gives 2.
size_t Occurrences(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

struct TCase {
    const char* Name;
    const char* Input;
    const char* Expected;
};

TEST(MarkupNormaliser, WritesEveryElementClosedAndProperlyNested)
{
    // The expected outputs show the rules the pass keeps. Attribute values are written in double
    // quotes with inner quotes escaped, and a bare attribute becomes ="". Void elements get no end
    // tag. Comments, scripts and stray end tags leave nothing. A colspan outside a table is
    // dropped with its cell, while one inside a table is clamped to 100.
    const std::vector<TCase> cases = {
        {"doctype kept", "<!DOCTYPE html>\n<p>x", "<!DOCTYPE html>\n<p>x</p>"},
        {"a paragraph ends the open one", "<p>a<p>b", "<p>a</p><p>b</p>"},
        {"a block ends the open paragraph", "<p>a<div>b</div>", "<p>a</p><div>b</div>"},
        {"list items end each other", "<ul><li>a<li>b</ul>", "<ul><li>a</li><li>b</li></ul>"},
        {"nested list keeps its item open", "<ul><li>a<ul><li>b</ul><li>c</ul>",
         "<ul><li>a<ul><li>b</li></ul></li><li>c</li></ul>"},
        {"definitions", "<dl><dt>t<dd>d<dt>u</dl>", "<dl><dt>t</dt><dd>d</dd><dt>u</dt></dl>"},
        {"cells and rows", "<table><tr><td>a<td>b<tr><td>c</table>",
         "<table><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr></table>"},
        {"misnested bold and italic", "<b>1<i>2</b>3</i>", "<b>1<i>2</i></b><i>3</i>"},
        {"formatting opened again after a block ends it", "<div><b>x</div>y", "<div><b>x</b></div><b>y</b>"},
        {"a bold end with a block inside leaves it open", "<b>1<p>2</b>3</p>", "<b>1<p>23</p></b>"},
        {"a link ends an open link", "<a href=1>a<a href=2>b", "<a href=\"1\">a</a><a href=\"2\">b</a>"},
        {"stray end tags go", "</div>x</span>", "x"},
        {"an end of paragraph without one", "x</p>", "x<p></p>"},
        {"</br> is a line break", "a</br>b", "a<br>b"},
        {"void elements need no end", "a<br/>b<img src=x.png>c<hr>", "a<br>b<img src=\"x.png\">c<hr>"},
        {"a lone < is text", "a < b <3 <", "a &lt; b &lt;3 &lt;"},
        {"comments go", "a<!-- <div> -->b<!-->c<!--->d", "abcd"},
        {"processing instructions and bogus comments go", "<?xml x?>a<!x>b</ y>c", "abc"},
        {"scripts go with their text", "<script>if (a<b) document.write('<div>')</script>x", "x"},
        {"a title keeps its text", "<title>a<b</title>", "<title>a<b</title>"},
        {"unquoted, single-quoted, double-quoted and bare attributes",
         "<a href=x.htm title='it&apos;s' class=\"a>b\" hidden>", "<a href=\"x.htm\" title=\"it&apos;s\" class=\"a>b\" hidden=\"\"></a>"},
        {"a quote in a value", "<a title='say \"hi\"'>", "<a title=\"say &quot;hi&quot;\"></a>"},
        {"the first of repeated attributes counts", "<p id=a id=b>", "<p id=\"a\"></p>"},
        {"a slash ends an unquoted value only at >", "<img src=a.png/>", "<img src=\"a.png/\">"},
        {"a tag cut off by the end of the text goes", "a<div title=\"x", "a"},
        {"self-closing in foreign content", "<svg><path d=\"M0\"/></svg>", "<svg><path d=\"M0\"></path></svg>"},
        {"table parts outside a table go", "<tr><td>x</td></tr>", "x"},
        {"a table straight inside a table ends it", "<table><tr><td>a</td></tr><table><tr><td>b</table>",
         "<table><tr><td>a</td></tr></table><table><tr><td>b</td></tr></table>"},
        {"spans and list numbers clamped", "<td colspan=99999><ol start=2000000000 x=1>",
         "<ol start=\"9999\" x=\"1\"></ol>"},
        {"spans within a table", "<table><tr><td colspan=99999 rowspan=0>x</table>",
         "<table><tr><td colspan=\"100\" rowspan=\"1\">x</td></tr></table>"},
        {"sizes clamped", "<img width=123456789 height=50%>", "<img width=\"10000\" height=\"50%\">"},
        {"style attribute filtered", "<p style=\"width: 1e30px; color: red\">",
         "<p style=\"width:100000px;color:red;\"></p>"},
        {"style element filtered", "<style>/* c */ p { color: red }</style>", "<style>p{color:red;}\n</style>"},
        {"plaintext makes the rest preformatted text", "<plaintext><b>x", "<pre>&lt;b>x</pre>"},
    };
    // Each case is compared as a whole string and named on failure.
    for (const TCase& c : cases) EXPECT_EQ(Normalised(c.Input), c.Expected) << c.Name;
}

TEST(MarkupNormaliser, KeepsNestingWithinItsLimits)
{
    // 10,000 levels of blocks: 64 are written, the text stays, every tag is closed.
    const std::string deep = Normalised(Repeat("<div>", 10000) + "text" + Repeat("</div>", 10000) + "after");
    // Only 64 of the 10,000 div levels are written, and each written one is closed.
    EXPECT_EQ(Occurrences(deep, "<div>"), 64u);
    EXPECT_EQ(Occurrences(deep, "</div>"), 64u);
    // Each "<div>" is 5 characters and nothing comes before them, so the text starts at 64 * 5 =
    // 320.
    EXPECT_EQ(deep.find("text"), 64 * 5u);
    EXPECT_NE(deep.find("</div>after"), std::string::npos) << "the levels left out close where they were opened";

    // Misnested formatting that keeps blocks open, as the tree builder would nest them.
    const std::string misnested = Normalised(Repeat("<b><div></b>", 10000));
    // The tree builder's reopening of formatting may leave fewer divs than 64, but opens and
    // closes must still match.
    EXPECT_LE(Occurrences(misnested, "<div>"), 64u);
    EXPECT_EQ(Occurrences(misnested, "<div>"), Occurrences(misnested, "</div>"));

    // Tables inside more than three tables become plain blocks.
    const std::string tables = Normalised(Repeat("<table><tr><td>", 6) + "x" + Repeat("</td></tr></table>", 6));
    // Six nested tables: the outer three stay tables. Each of the inner three turns its table, tr
    // and td into divs, which gives 3 * 3 = 9 divs.
    EXPECT_EQ(Occurrences(tables, "<table>"), 3u);
    EXPECT_EQ(Occurrences(tables, "<td>"), 3u);
    EXPECT_EQ(Occurrences(tables, "<div>"), 9u);

    TMarkupLimits simple;
    simple.SimpleLayout = true;
    // Under SimpleLayout the table's three levels become three divs, and the align attributes are
    // dropped from both the table and the image.
    EXPECT_EQ(Normalised("<table align=left><tr><td>x</table><img align=right>", simple),
              "<div><div><div>x</div></div></div><img>");
}

TEST(MarkupNormaliser, StopsWritingTagsAfterTheElementLimit)
{
    TMarkupLimits limits;
    limits.MaxElements = 3;
    TStyleContext styles;
    const TNormalisedMarkup result = NormaliseMarkup("<p>a<p>b<p>c<p>d<b>e</b>", limits, styles);
    // After the third element no tags are written. The text of the fourth p and of the bold
    // element, "d" and "e", still goes into the third paragraph.
    EXPECT_EQ(result.Html, "<p>a</p><p>b</p><p>cde</p>");
    EXPECT_TRUE(result.Limited);
    // Markup well within the default limits reports nothing was cut.
    EXPECT_FALSE(NormaliseMarkup("<p>a", {}, styles).Limited);
}

TEST(MarkupNormaliser, RecordsHowDeepEachTagSits)
{
    TStyleContext styles;
    // The div and the outer span sit at level 2, the p at 3, and the inner span at 4.
    NormaliseMarkup("<div><p><span>x</span></p></div><span>y</span>", {}, styles);
    // Depths count from the body, which sits under the root: the first level is 2.
    ASSERT_TRUE(styles.Depths.ByTag.count("span"));
    const std::vector<int64_t>& spans = styles.Depths.ByTag.at("span");
    // ByTag is indexed by depth, so the deepest span at level 4 makes the vector 5 long.
    ASSERT_EQ(spans.size(), 5u);
    EXPECT_EQ(spans[2], 1);
    EXPECT_EQ(spans[4], 1);
    // Two elements sit at level 2: the div and the second span.
    EXPECT_EQ(styles.Depths.All[2], 2);
}

}  // namespace
