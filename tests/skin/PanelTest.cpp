// The captioned panel: rolling up and down by its button, what it hides,
// clicks it ignores, the full height, clicks and destruction during the roll,
// and the button's looks.
#include "classlib/system/Exceptions.h"
#include "skin/SkCheckBox.h"
#include "skin/SkPanel.h"
#include "tests/skin/SkinControlFixture.h"

#include <vector>

namespace {

class PanelTest : public SkinControlTest {
public:
    TskPanel& AddPanel()
    {
        TskPanel& panel = Add<TskPanel>(*form, 10, 16, 265, 81);
        panel.SetUIStyle(TskUIStyle::MacOS);
        panel.SetCaption("Change the Clock Motion");
        panel.OnResize = [this](TObject* sender) { heights.push_back(static_cast<TControl*>(sender)->Height()); };
        panel.OnPush = [this](TObject*) { ++pushes; };
        panel.OnPop = [this](TObject*) { ++pops; };
        return panel;
    }
    // The middle of the roll-up button (hit from width - 18 to width - 5, rows 4 to 16).
    TPoint Button(TskPanel& panel) { return OnForm(panel, panel.Width() - 12, 10); }

    std::vector<int> heights;
    int pushes = 0, pops = 0;
};

}  // namespace

TEST_F(PanelTest, TheButtonRollsThePanelUpToItsBarAndDownToItsFullHeight)
{
    TskPanel& panel = AddPanel();
    TskRadioButton& radio = Add<TskRadioButton>(panel, 32, 36, 55, 21);
    Show();
    radio.SetFocus();

    ClickAt(Button(panel));
    EXPECT_EQ(heights, (std::vector<int>{66, 51, 36, 21}));
    EXPECT_TRUE(panel.Pushed());
    EXPECT_EQ(panel.FullHeight(), 81);
    EXPECT_FALSE(radio.Visible());
    EXPECT_EQ(Focused(), &panel);  // the focus left the hidden radio button
    EXPECT_EQ(pushes, 1);

    heights.clear();
    MoveTo({300, 250});
    ClickAt(Button(panel));
    EXPECT_EQ(heights, (std::vector<int>{36, 51, 66, 81}));
    EXPECT_FALSE(panel.Pushed());
    EXPECT_TRUE(radio.Visible());
    EXPECT_EQ(pops, 1);
}

TEST_F(PanelTest, WithoutItsButtonOrAlignedToFillThePanelDoesNotRoll)
{
    TskPanel& panel = AddPanel();
    panel.SetShowButton(false);
    Show();
    ClickAt(Button(panel));
    EXPECT_FALSE(panel.Pushed());
    EXPECT_TRUE(heights.empty());

    panel.SetShowButton(true);
    panel.SetAlign(alClient);
    Settle();
    heights.clear();
    ClickAt(Button(panel));
    EXPECT_FALSE(panel.Pushed());
    try {
        panel.Push();
        ADD_FAILURE() << "Push of a filling panel went through";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Can't push when Align is alClient, alLeft or alRight.");
    }
    EXPECT_FALSE(panel.Pushed());
}

TEST_F(PanelTest, AHeightSetWhileCollapsedIsTheHeightItExpandsTo)
{
    TskPanel& panel = AddPanel();
    Show();
    panel.Push();
    panel.SetHeight(120);
    EXPECT_EQ(panel.Height(), 21);
    EXPECT_EQ(panel.FullHeight(), 120);
    panel.Pop();
    EXPECT_EQ(panel.Height(), 120);
    panel.SetHeight(90);  // expanded: the new height is the full height
    EXPECT_EQ(panel.FullHeight(), 90);
}

TEST_F(PanelTest, ClicksDuringTheRollAreIgnoredAndLeaveItUsable)
{
    TskPanel& panel = AddPanel();
    Show();
    const auto window = NativeOf(*form);
    const TPoint at = Button(panel);
    MoveTo(at);
    // The second click arrives while the first one's roll handles messages.
    for (int i = 0; i < 2; ++i) {
        hp.InjectButtonDown(window, at.X, at.Y);
        hp.InjectButtonUp(window, at.X, at.Y);
    }
    Settle();
    EXPECT_TRUE(panel.Pushed());
    EXPECT_EQ(panel.Height(), 21);
    EXPECT_EQ(pushes, 1);
    RunFor(1000);  // no double click with what follows
    ClickAt(at);
    EXPECT_FALSE(panel.Pushed());
    EXPECT_EQ(panel.Height(), 81);
}

TEST_F(PanelTest, APanelFreedWhileRollingEndsItsRollQuietly)
{
    // Its form asks to be freed as the roll starts; the roll's message loop frees it.
    TskPanel& panel = AddPanel();
    bool released = false;
    panel.OnResize = [&](TObject*) {
        if (!released) form->Release();
        released = true;
    };
    Show();
    const auto window = NativeOf(*form);
    const TPoint at = Button(panel);
    hp.InjectMotion(window, at.X, at.Y);
    hp.InjectButtonDown(window, at.X, at.Y);
    hp.InjectButtonUp(window, at.X, at.Y);
    Settle();
    EXPECT_TRUE(released);
    EXPECT_EQ(Screen->FormCount(), 0);

    // Freed by its own resize handler.
    form = &app->Create<TForm>();
    form->SetBounds(0, 0, 300, 200);
    TskPanel& second = AddPanel();
    second.OnResize = [](TObject* sender) { static_cast<TskPanel*>(sender)->Free(); };
    Show();
    second.Push();
    EXPECT_EQ(form->ControlCount(), 0);
}

TEST_F(PanelTest, TheButtonShowsWhetherThePointerIsOverItAndWhichWayItRolls)
{
    TskPanel& panel = AddPanel();
    Show();
    auto shows = [&](int slice) {
        const TPoint at = OnForm(panel, panel.Width() - 17, 4);
        const auto picture = OnScreen(Bounds(at.X, at.Y, 13, 12));
        TBitmap button, expected;
        button.LoadFromResourceName("PANEL_BUTTON");
        SpitBitmap(button, expected, 4, slice);
        return SameArea(*picture, expected, TRect(0, 0, 13, 12));
    };
    EXPECT_TRUE(shows(1));
    MoveTo(Button(panel));
    EXPECT_TRUE(shows(2));
    MoveTo(OnForm(panel, 100, 50));
    EXPECT_TRUE(shows(1));
    panel.Push();
    Settle();
    EXPECT_TRUE(shows(3));
    MoveTo(Button(panel));
    EXPECT_TRUE(shows(4));
}
