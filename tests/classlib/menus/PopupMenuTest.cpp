// The pop-up menu: choosing with the keyboard and the mouse, closing on
// Escape and on a click outside, and what a disabled item or separator does.
#include "classlib/forms/Form.h"
#include "classlib/menus/Menus.h"
#include "tests/support/HeadlessFixture.h"

#include <string>
#include <vector>

namespace {

class PopupMenuTest : public HeadlessTest {
public:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        form = &app->Create<TForm>();
        form->SetBounds(100, 100, 400, 300);
        ShowAndSettle(*form);
        menu = &form->Create<TPopupMenu>();
        for (const char* caption : {"&Open", "&Save", "-", "Save &As", "&Quit"})
            menu->Add(caption, [this, caption](TObject*) { chosen.push_back(caption); });
        menu->Items()->Items(3)->SetEnabled(false);
    }

    // Input for the menu is queued first: the menu's own loop handles it.
    void Keys(std::initializer_list<uint16_t> keys)
    {
        for (uint16_t key : keys) hp.InjectKeyPress(NativeOf(*form), key);
    }
    void PopupAt(int x, int y)
    {
        menu->Popup(x, y);
        app->ProcessMessages();
    }
    platform::WindowId MenuWindow() const
    {
        const std::vector<platform::WindowId> all = hp.Windows();
        return all.back();
    }

    TForm* form = nullptr;
    TPopupMenu* menu = nullptr;
    std::vector<std::string> chosen;
};

TEST_F(PopupMenuTest, ArrowKeysSkipSeparatorsAndDisabledItemsAndEnterChooses)
{
    struct Case {
        std::initializer_list<uint16_t> keys;
        std::vector<std::string> chosen;
    };
    const Case cases[] = {
        {{VK_DOWN, VK_RETURN}, {"&Open"}},
        {{VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, {"&Quit"}},         // past the line and "Save As"
        {{VK_UP, VK_RETURN}, {"&Quit"}},                             // from the bottom
        {{VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, {"&Open"}}, // round again
        {{'S'}, {"&Save"}},                                           // the accelerator
        {{'A'}, {}},                                                  // a disabled item's letter
        {{VK_DOWN, VK_ESCAPE}, {}},
        {{VK_RETURN, VK_ESCAPE}, {}},                                 // nothing highlighted
    };
    for (const Case& c : cases) {
        chosen.clear();
        Keys(c.keys);
        hp.InjectKeyPress(NativeOf(*form), VK_ESCAPE);  // ends a case that chose nothing
        PopupAt(150, 150);
        EXPECT_EQ(chosen, c.chosen);
        EXPECT_FALSE(menu->IsOpen());
        app->ProcessMessages();
    }
}

TEST_F(PopupMenuTest, AClickOnAnItemChoosesItAndAClickOutsideClosesTheMenu)
{
    // The form is at (100, 100); the menu at screen (150, 150).
    menu->Popup(-1000, -1000);  // measures the items (kept on the screen at 0, 0)
    const TRect save = menu->ItemRect(1);
    const TRect line = menu->ItemRect(2);
    ASSERT_FALSE(IsRectEmpty(save));
    auto click = [&](int screenX, int screenY) {
        hp.InjectMotion(NativeOf(*form), screenX - 100, screenY - 100);
        hp.InjectClick(NativeOf(*form), screenX - 100, screenY - 100);
    };
    chosen.clear();
    click(150 + save.Left + 30, 150 + (save.Top + save.Bottom) / 2);
    PopupAt(150, 150);
    EXPECT_EQ(chosen, std::vector<std::string>{"&Save"});
    EXPECT_EQ(menu->Selected(), -1);

    chosen.clear();
    click(150 + line.Left + 30, 150 + (line.Top + line.Bottom) / 2);  // a separator: stays open
    click(390, 290);                                                  // outside: closes
    PopupAt(150, 150);
    EXPECT_TRUE(chosen.empty());
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_FALSE(hp.Window(MenuWindow())->visible);
}

TEST_F(PopupMenuTest, TheMenuStaysOnTheScreenAndShowsTheHighlight)
{
    hp.SetScreenSize(640, 480);
    hp.InjectKeyPress(NativeOf(*form), VK_DOWN);
    hp.InjectKeyPress(NativeOf(*form), VK_ESCAPE);
    menu->Popup(630, 470);
    const platform::HeadlessPlatform::WindowState* w = hp.Window(MenuWindow());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->params.kind, platform::WindowKind::PopupList);
    EXPECT_EQ(w->params.bounds.right, 640);
    EXPECT_LE(w->params.bounds.bottom, 470);
    // The first item was highlighted in the selection colour before Escape.
    const TRect open = menu->ItemRect(0);
    EXPECT_EQ(hp.WindowPixel(MenuWindow(), open.Left + 3, open.Top + 2), Px(clHighlight));
    EXPECT_EQ(hp.WindowPixel(MenuWindow(), open.Left + 3, menu->ItemRect(1).Top + 2), Px(clMenu));
}

TEST_F(PopupMenuTest, AMenuFreedByItsOwnItemIsNoFault)
{
    menu->Items()->Items(0)->OnClick = [this](TObject*) { FreeAndNil(menu); };
    hp.InjectKeyPress(NativeOf(*form), VK_DOWN);
    hp.InjectKeyPress(NativeOf(*form), VK_RETURN);
    menu->Popup(150, 150);
    EXPECT_EQ(menu, nullptr);
    app->ProcessMessages();
}

}  // namespace
