// The skinned page control: tab clicks switching pages (enabled while shown,
// focus on the first control, events in order), hit testing, refusal,
// overflowing tabs, pages from a form description, hidden tabs, removal
// and the style reaching the pages.
#include "classlib/controls/Panel.h"
#include "classlib/system/LoadingScope.h"
#include "tests/skin/SettingsPageForm.h"
#include "tests/skin/SkinControlFixture.h"

#include <string>
#include <vector>

namespace {

// Adds tab-point helpers and an event log to the skin fixture.
class PageControlTest : public SkinControlTest {
public:
    TskTabControlTopPanel& Strip(TskPageControl& pages) { return *pages.TopPanel(); }
    // Form coordinates of a tab's centre, moved by dx and dy. A TabRect of (40, 2, 80, 26) gives
    // strip point (60 + dx, 14 + dy).
    TPoint TabPoint(TskPageControl& pages, int index, int dx = 0, int dy = 0)
    {
        const TRect r = Strip(pages).TabRect(index);
        return OnForm(Strip(pages), (r.Left + r.Right) / 2 + dx, (r.Top + r.Bottom) / 2 + dy);
    }
    void Watch(TskPageControl& pages)
    {
        // OnChange and OnClick log the active page's name at the moment they fire, so the log
        // shows whether the page had switched by then.
        pages.OnChange = [this, &pages](TObject*) { events.push_back("change " + pages.ActivePage()->Name()); };
        pages.OnTabActive = [this](TObject*, int index) { events.push_back("active " + std::to_string(index)); };
        pages.OnClick = [this, &pages](TObject*) { events.push_back("click " + pages.ActivePage()->Name()); };
    }
    std::vector<std::string> events;
};

// Enabled flags of the three sheets in tab order. The tests expect only the active sheet enabled.
std::vector<bool> Enabled(const TSettingsPage& p)
{
    return {p.SettingsSheet->Enabled(), p.HelpSheet->Enabled(), p.AboutSheet->Enabled()};
}

}  // namespace

TEST_F(PageControlTest, ATabClickShowsItsPageFocusesItsFirstControlAndThenRaisesOnClick)
{
    const TSettingsPage p = BuildSettingsPage(*form);
    // The help page holds a windowed control filling it, as the browser does.
    TPanel& browser = form->Create<TPanel>();
    // The panel fills the Help sheet and is its first windowed control, so it should take the
    // focus when Help is shown.
    browser.SetParent(p.HelpSheet);
    browser.SetAlign(alClient);
    int helpEntered = 0;
    p.HelpSheet->OnEnter = [&](TObject*) { ++helpEntered; };
    Watch(*p.PageControl);
    Show();
    p.OnTheMove->SetFocus();

    TskTabControlTopPanel& strip = Strip(*p.PageControl);
    EXPECT_FALSE(strip.ScrollButtonsNeeded());
    EXPECT_EQ(strip.FirstVisibleTab(), 0);
    TBitmap probe(1, 1);
    probe.Canvas()->Font()->Assign(p.PageControl->Font());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(strip.TabRect(i).Width(), probe.Canvas()->TextWidth(p.PageControl->Pages(i)->Caption()) + 20);
    // The builder disables Help and About, and the active Settings sheet stays enabled.
    EXPECT_EQ(Enabled(p), (std::vector<bool>{true, false, false}));

    // The page switches on the press, OnClick follows on the release.
    MoveTo(TabPoint(*p.PageControl, 1));
    Press(TabPoint(*p.PageControl, 1));
    EXPECT_EQ(p.PageControl->ActivePage(), p.HelpSheet);
    EXPECT_EQ(Enabled(p), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(Focused(), &browser);
    EXPECT_EQ(helpEntered, 1);
    Release(TabPoint(*p.PageControl, 1));
    // OnTabActive carries the new index, OnChange follows on the press, and OnClick comes only
    // with the release.
    EXPECT_EQ(events, (std::vector<std::string>{"active 1", "change skTabSheet2", "click skTabSheet2"}));

    // The About page starts with an image: the focus stays where it was.
    p.Ok->SetFocus();
    ClickAt(TabPoint(*p.PageControl, 2));
    EXPECT_EQ(Enabled(p), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(Focused(), p.Ok);
    ClickAt(TabPoint(*p.PageControl, 0));
    // Settings gives the focus to MotionPanel, its first control by tab order, not to OnTheMove,
    // which held it before.
    EXPECT_EQ(Focused(), p.MotionPanel);

    // A click on the tab already shown changes nothing but still clicks.
    events.clear();
    ClickAt(TabPoint(*p.PageControl, 0, 10));  // away from the last click: not a double click
    // Neither OnTabActive nor OnChange fires, because the page does not change.
    EXPECT_EQ(events, std::vector<std::string>{"click skTabSheet1"});
}

TEST_F(PageControlTest, ClicksOnTheEdgeBetweenTabsOrOnTheTopRowSelectNothing)
{
    const TSettingsPage p = BuildSettingsPage(*form);
    Show();
    TskTabControlTopPanel& strip = Strip(*p.PageControl);
    const TRect help = strip.TabRect(1);
    struct TCase {
        const char* name;
        TPoint at;  // in the strip
        TskTabSheet* shown;
    };
    // The tab edges are shared pixels that belong to neither tab. Row 0 and row 27 lie outside the
    // tabs, and one pixel in from both gets Help.
    const TCase cases[] = {
        {"the pixel Settings and Help share", {help.Left, 10}, p.SettingsSheet},
        {"the pixel Help and About share", {help.Right, 10}, p.SettingsSheet},
        {"the strip's top row", {help.Left + 5, 0}, p.SettingsSheet},
        {"below the tabs", {help.Left + 5, 27}, p.SettingsSheet},
        {"just inside Help", {help.Left + 1, 1}, p.HelpSheet},
    };
    for (const TCase& c : cases) {
        // Each case starts from Settings, so only a hit on Help changes the page.
        p.PageControl->SetActivePage(p.SettingsSheet);
        ClickAt(OnForm(strip, c.at.X, c.at.Y));
        EXPECT_EQ(p.PageControl->ActivePage(), c.shown) << c.name;
    }
}

TEST_F(PageControlTest, OnChangingCanRefuseATabClickButOnClickStillFollows)
{
    const TSettingsPage p = BuildSettingsPage(*form);
    Watch(*p.PageControl);
    p.PageControl->OnChanging = [this](TObject*, bool& allow) {
        events.push_back("changing");
        allow = false;
    };
    Show();
    ClickAt(TabPoint(*p.PageControl, 2));
    EXPECT_EQ(p.PageControl->ActivePage(), p.SettingsSheet);
    // Refusal skips OnTabActive and OnChange. OnClick still logs the unchanged page, Settings.
    EXPECT_EQ(events, (std::vector<std::string>{"changing", "click skTabSheet1"}));
}

namespace {

// Pages named Page0.. with the given captions on a page control of that width.
std::vector<TskTabSheet*> AddPages(TForm& form, TskPageControl& pages, const std::vector<std::string>& captions)
{
    // Each page is owned by the form and named by its index. It joins the control before its
    // caption is set, and the result keeps the captions' order.
    std::vector<TskTabSheet*> made;
    for (size_t i = 0; i < captions.size(); ++i) {
        TskTabSheet& page = form.Create<TskTabSheet>();
        page.SetName("Page" + std::to_string(i));
        page.SetPageControl(&pages);
        page.SetCaption(captions[i]);
        made.push_back(&page);
    }
    return made;
}

}  // namespace

TEST_F(PageControlTest, TabsThatDoNotFitGetScrollButtonsAndTheActiveTabIsScrolledIntoView)
{
    TskPageControl& pages = Add<TskPageControl>(*form, 0, 0, 480, 120);
    pages.SetUIStyle(TskUIStyle::MacOS);
    const auto made = AddPages(*form, pages, {"First page", "Second page", "", "Fourth page", "Fifth"});
    pages.SetActivePage(made[0]);
    Show();
    TskTabControlTopPanel& strip = Strip(pages);
    // At width 480 all five tabs, the empty one included, fit without scrolling.
    EXPECT_EQ(strip.TabRect(2).Width(), 80);  // an empty caption
    EXPECT_FALSE(strip.ScrollButtonsNeeded());

    pages.SetWidth(200);
    Settle();
    EXPECT_TRUE(strip.ScrollButtonsNeeded());
    const TRect outer = strip.OuterScrollButtonRect(), inner = strip.InnerScrollButtonRect();
    // The outer scroll button ends 2 pixels in from the right edge, and the inner one sits
    // directly to its left.
    EXPECT_EQ(outer.Right, 200 - 2);
    EXPECT_EQ(inner.Right, outer.Left);

    ClickAt(OnForm(strip, outer.Left + 3, outer.Top + 3));
    EXPECT_EQ(strip.FirstVisibleTab(), 1);
    EXPECT_EQ(pages.ActivePage(), made[0]);  // scrolling selects nothing
    // Two clicks on the inner button at different points leave FirstVisibleTab at 0, not below it.
    ClickAt(OnForm(strip, inner.Left + 3, inner.Top + 3));
    ClickAt(OnForm(strip, inner.Left + 12, inner.Top + 12));
    EXPECT_EQ(strip.FirstVisibleTab(), 0);

    // Selecting a tab that is cut off scrolls until it shows whole.
    pages.SetActivePage(made[3]);
    Settle();
    EXPECT_GT(strip.FirstVisibleTab(), 0);
    const TRect shown = strip.TabRect(3);
    EXPECT_FALSE(IsRectEmpty(shown));
    // After scrolling, tab 3 must be whole and must end before the scroll buttons begin.
    EXPECT_LE(shown.Right, inner.Left);
}

TEST_F(PageControlTest, PagesOfAFormDescriptionTakeTheStoredOrderAndActivePageWithoutEvents)
{
    TskPageControl* pages = nullptr;
    std::vector<TskTabSheet*> made;
    std::vector<std::string> shown;
    {
        TLoadingScope loading(*form);
        pages = &form->Create<TskPageControl>();
        pages->SetParent(form);
        pages->SetBounds(0, 0, 300, 200);
        Watch(*pages);
        // The stored order is given before the pages exist. Each page takes its place from its
        // name when it joins, not from when it joins.
        pages->LoadPages({"Page2", "Page0", "Page1"});
        for (int i = 0; i < 3; ++i) {
            TskTabSheet& page = form->Create<TskTabSheet>();
            page.SetName("Page" + std::to_string(i));
            page.OnShow = [&shown, &page](TObject*) { shown.push_back(page.Name()); };
            made.push_back(&page);
        }
        // ActivePage is set while made[0] belongs to no control yet; the page control keeps it
        // once the page joins.
        pages->SetActivePage(made[0]);  // named before it joins
        for (TskTabSheet* page : made) {
            page->SetPageControl(pages);
            page->SetCaption(page->Name());
        }
    }
    EXPECT_EQ(pages->Pages(0), made[2]);
    EXPECT_EQ(pages->Pages(1), made[0]);
    EXPECT_EQ(pages->Pages(2), made[1]);
    EXPECT_EQ(made[1]->PageIndex(), 2);
    EXPECT_EQ(pages->TopPanel()->Tabs()->Strings(0), "Page2");
    EXPECT_EQ(pages->ActivePage(), made[0]);
    // Page0 sits second in the stored order, so its index is 1.
    EXPECT_EQ(pages->ActivePageIndex(), 1);
    EXPECT_EQ(pages->TabIndex(), 1);
    EXPECT_TRUE(made[0]->Enabled());
    EXPECT_FALSE(made[1]->Enabled());
    EXPECT_FALSE(made[2]->Enabled());
    // Watch's handlers were set inside the loading scope and none fired.
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "Page0");

    // Moving a page keeps it active at its new index.
    made[0]->SetPageIndex(0);
    EXPECT_EQ(pages->Pages(0), made[0]);
    EXPECT_EQ(pages->TabIndex(), 0);
    // An index past the last page leaves the page where it is.
    made[0]->SetPageIndex(7);
    EXPECT_EQ(made[0]->PageIndex(), 0);
}

TEST_F(PageControlTest, HiddenTabsAreSkippedAndRemovingTheActivePageShowsTheOneBefore)
{
    TskPageControl& pages = Add<TskPageControl>(*form, 0, 0, 300, 200);
    const auto made = AddPages(*form, pages, {"A", "B", "C", "D"});
    Show();
    pages.SetActivePage(made[1]);

    made[1]->SetTabVisible(false);
    // Hiding the active tab moves to the nearest visible page before it; with none before, as on
    // the next line, to the nearest after.
    EXPECT_EQ(pages.ActivePage(), made[0]);  // the nearest visible before
    EXPECT_TRUE(Strip(pages).TabRect(1) == TRect());
    made[0]->SetTabVisible(false);
    EXPECT_EQ(pages.ActivePage(), made[2]);  // none before: the nearest after

    pages.SelectNextPage(true);
    EXPECT_EQ(pages.ActivePage(), made[3]);
    pages.SelectNextPage(true);
    // Forward from D wraps to the start and skips hidden A and B, landing on C. Backward from C
    // wraps the same way to D.
    EXPECT_EQ(pages.ActivePage(), made[2]);  // wrapped around, past the hidden ones
    pages.SelectNextPage(false);
    EXPECT_EQ(pages.ActivePage(), made[3]);
    // With no current page, the forward search returns the first visible page.
    EXPECT_EQ(pages.FindNextPage(nullptr, true), made[2]);

    // D is active when freed, so the page before it, C, becomes active and enabled.
    made[3]->Free();
    EXPECT_EQ(pages.ActivePage(), made[2]);
    EXPECT_EQ(pages.PageCount(), 3);
    // An index past the last page gives nullptr.
    EXPECT_EQ(pages.Pages(3), nullptr);
    EXPECT_TRUE(made[2]->Enabled());
}

TEST_F(PageControlTest, AStyleReachesThePagesDirectChildrenButNoFurther)
{
    const TSettingsPage p = BuildSettingsPage(*form);
    p.PageControl->SetUIStyle(TskUIStyle::WinXP);
    EXPECT_EQ(p.MotionPanel->UIStyle(), TskUIStyle::WinXP);
    // ChangeColor is inside ColorPanel, a grandchild of its sheet, so it keeps the Protein style
    // ProteinButton gave it; Center, inside MotionPanel, keeps MacOS.
    EXPECT_EQ(p.ChangeColor->UIStyle(), TskUIStyle::Protein);
    EXPECT_EQ(p.Center->UIStyle(), TskUIStyle::MacOS);
    EXPECT_EQ(p.PageControl->Color(), clWhite);  // WinXP pages are white
    EXPECT_EQ(p.AboutSheet->Color(), clWhite);
    EXPECT_EQ(p.SettingsSheet->Color(), clWhite);
    EXPECT_EQ(p.PageControl->BorderColor(), GetInsideThemeColor(TskUIStyle::WinXP, 25));
}

TEST_F(PageControlTest, TheStripGoesToTheBottomWithTheTabs)
{
    TskPageControl& pages = Add<TskPageControl>(*form, 0, 0, 300, 200);
    pages.SetUIStyle(TskUIStyle::MacOS);
    const auto made = AddPages(*form, pages, {"A", "B"});
    EXPECT_EQ(Strip(pages).BoundsRect(), TRect(0, 0, 300, 34));
    // Pages sit 3 pixels in from the sides and 3 below the 34-pixel strip (37 = 34 + 3), ending 3
    // above the bottom (197).
    EXPECT_EQ(made[0]->BoundsRect(), TRect(3, 37, 297, 197));
    pages.SetTabPosition(skBottom);
    EXPECT_EQ(Strip(pages).BoundsRect(), TRect(0, 166, 300, 200));
    // At the bottom the strip spans 166 to 200, and the page ends 3 above it at 163.
    EXPECT_EQ(made[0]->BoundsRect(), TRect(3, 3, 297, 163));
    Show();
    ClickAt(OnForm(Strip(pages), Strip(pages).TabRect(0).Left + 5, 20));
    EXPECT_EQ(pages.ActivePage(), made[0]);
}
