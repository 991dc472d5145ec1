// Skinned check boxes and radio buttons: groups, OnClick following the state,
// clicks and keys, the mark of each state, automatic size and the focus look.
#include "classlib/controls/Panel.h"
#include "classlib/system/LoadingScope.h"
#include "skin/SkCheckBox.h"
#include "tests/skin/SkinControlFixture.h"

#include <string>
#include <vector>

namespace {

// Image index passed to StyleSlice when the test fetches the MacOS radio button's mark.
constexpr int kRadioButtonImage = 4;

// Gives each test marks that report their clicks by name, and borderless panels to hold them.
class CheckBoxTest : public SkinControlTest {
public:
    template <class T>
    T& AddMark(TWinControl& parent, const std::string& name, int left, int top = 10)
    {
        // Each mark is 80 x 21 at the given spot, named and captioned alike. OnClick appends the
        // sender's Name, so the tests compare clicks with lists of names.
        T& mark = Add<T>(parent, left, top, 80, 21);
        mark.SetName(name);
        mark.SetCaption(name);
        mark.SetUIStyle(TskUIStyle::MacOS);
        mark.OnClick = [this](TObject* sender) { clicks.push_back(static_cast<TComponent*>(sender)->Name()); };
        return mark;
    }
    TPanel& AddPanel(int top)
    {
        // A 320 x 60 panel across the form. Panels at tops 0 and 100 do not overlap, and they give
        // radio buttons different parents.
        TPanel& panel = Add<TPanel>(*form, 0, top, 320, 60);
        panel.SetBevelOuter(bvNone);
        return panel;
    }
    // Names in the order their OnClick fired. Tests clear it before the part they check.
    std::vector<std::string> clicks;
};

}  // namespace

TEST_F(CheckBoxTest, CheckingARadioButtonUnchecksItsGroupAndOnlyItRaisesOnClick)
{
    TPanel& motion = AddPanel(0);
    TPanel& other = AddPanel(100);
    auto& center = AddMark<TskRadioButton>(motion, "Center", 10);
    auto& moving = AddMark<TskRadioButton>(motion, "Moving", 100);
    auto& elsewhere = AddMark<TskRadioButton>(motion, "Elsewhere", 200);
    // Elsewhere shares Center's and Moving's parent but not their group index.
    elsewhere.SetGroupIndex(1);
    auto& beside = AddMark<TskRadioButton>(other, "Beside", 10);
    elsewhere.SetChecked(true);
    beside.SetChecked(true);
    center.SetChecked(true);
    // The checks above also raised OnClick, so they are dropped before the step being tested.
    clicks.clear();

    moving.SetChecked(true);
    EXPECT_FALSE(center.Checked());
    EXPECT_TRUE(elsewhere.Checked());  // another group
    EXPECT_TRUE(beside.Checked());     // another parent
    EXPECT_EQ(clicks, std::vector<std::string>{"Moving"});

    // By the mouse: a checked button stays as it is, an unchecked one is
    // checked with one OnClick.
    Show();
    clicks.clear();
    // Moving is already checked, so this click must change nothing and raise nothing.
    ClickAt(Center(moving));
    EXPECT_TRUE(clicks.empty());
    ClickAt(Center(center));
    EXPECT_TRUE(center.Checked());
    EXPECT_FALSE(moving.Checked());
    EXPECT_EQ(clicks, std::vector<std::string>{"Center"});
    EXPECT_EQ(Focused(), &center);
}

TEST_F(CheckBoxTest, ACheckBoxTogglesByMouseAndSpaceButARadioButtonIgnoresSpace)
{
    auto& box = AddMark<TskCheckBox>(*form, "Box", 10);
    auto& radio = AddMark<TskRadioButton>(*form, "Radio", 150);
    Show();
    ClickAt(Center(box));
    EXPECT_TRUE(box.Checked());
    Key(VK_SPACE);
    EXPECT_FALSE(box.Checked());
    radio.SetFocus();
    Key(VK_SPACE);
    EXPECT_FALSE(radio.Checked());
    // One Box from the mouse click and one from the space key. The radio button's ignored space
    // adds nothing.
    EXPECT_EQ(clicks, (std::vector<std::string>{"Box", "Box"}));

    // The caption's accelerator focuses and clicks.
    box.SetCaption("&Show");
    // The box is unchecked after the space key, so the accelerator's click checks it again.
    Key('S', SHIFT_STATE_ALT);
    EXPECT_TRUE(box.Checked());
    EXPECT_EQ(Focused(), &box);
}

TEST_F(CheckBoxTest, StateGrayedUnchecksAndLoadingRaisesNoOnClick)
{
    auto& box = AddMark<TskCheckBox>(*form, "Box", 10);
    auto& radio = AddMark<TskRadioButton>(*form, "Radio", 150);
    box.SetState(cbChecked);
    radio.SetState(cbChecked);
    box.SetState(cbGrayed);
    radio.SetState(cbGrayed);
    EXPECT_EQ(box.State(), cbUnchecked);
    EXPECT_EQ(radio.State(), cbUnchecked);
    EXPECT_FALSE(radio.Checked());
    // Each SetState(cbChecked) raised one OnClick. Of the two grayed calls, only the box's raised
    // one, so the radio button's move from checked to unchecked is silent.
    EXPECT_EQ(clicks, (std::vector<std::string>{"Box", "Radio", "Box"}));

    clicks.clear();
    TForm& described = app->Create<TForm>();
    {
        // The radio button is created, parented and checked while its form is loading. Its OnClick
        // is set before SetChecked, so an empty log shows loading kept it silent.
        TLoadingScope loading(described);
        auto& loaded = described.Create<TskRadioButton>();
        loaded.SetParent(&described);
        loaded.OnClick = [this](TObject*) { clicks.push_back("loaded"); };
        loaded.SetChecked(true);
    }
    EXPECT_TRUE(clicks.empty());
}

namespace {

// One visible state of the mark: checked and enabled, and the 1-based slice, out of the 4 passed
// to StyleSlice, that it must show.
struct TMarkCase {
    bool checked;
    bool enabled;
    int slice;
};

const TMarkCase kMarkCases[] = {{true, true, 1}, {false, true, 2}, {true, false, 3}, {false, false, 4}};

}  // namespace

TEST_F(CheckBoxTest, TheMarkShowsTheSliceOfItsStateAndTheControlFitsIt)
{
    auto& radio = AddMark<TskRadioButton>(*form, "Moving", 10);
    radio.SetCaption("on the Move");
    radio.SetTabStop(false);
    Show();
    // The MacOS mark is 16 x 17; the caption is the form's font.
    TBitmap probe(1, 1);
    TCanvas& measure = *probe.Canvas();
    measure.Font()->Assign(form->Font());
    EXPECT_EQ(radio.Height(), 21);
    // Mark width, then caption width, then 8 more: a 50-pixel caption gives 16 + 50 + 8 = 74.
    EXPECT_EQ(radio.Width(), 16 + measure.TextWidth("on the Move") + 8);
    for (const TMarkCase& c : kMarkCases) {
        SCOPED_TRACE(c.slice);
        radio.SetChecked(c.checked);
        radio.SetEnabled(c.enabled);
        Settle();
        const auto slice = StyleSlice(TskUIStyle::MacOS, kRadioButtonImage, 4, c.slice);
        // The mark is drawn one pixel right of the control's left edge and two below its top.
        const auto screen = OnScreen(Bounds(OnForm(radio).X + 1, OnForm(radio).Y + 2, 16, 17));
        // The inner part; the corners are see-through magenta.
        EXPECT_TRUE(SameArea(*screen, *slice, TRect(4, 4, 12, 13)));
        EXPECT_EQ(CountOf(*screen, 0xFF00FF), 0);
    }
}

TEST_F(CheckBoxTest, AFocusedRadioButtonFramesItsCaption)
{
    auto& first = AddMark<TskRadioButton>(*form, "First", 10);
    auto& second = AddMark<TskRadioButton>(*form, "Second", 150);
    Show();
    // The second button takes the focus first, so the first is captured unfocused.
    second.SetFocus();
    Settle();
    const auto resting = OnScreen(first);
    first.SetFocus();
    Settle();
    const auto focused = OnScreen(first);
    // The dotted frame runs from just right of the mark to the right edge.
    TRect changed;
    // Grows a rectangle over every pixel that differs between the two captures.
    for (int y = 0; y < first.Height(); ++y)
        for (int x = 0; x < first.Width(); ++x)
            if (focused->ScanLine(y)[x] != resting->ScanLine(y)[x]) changed = UnionRect(changed, Bounds(x, y, 1, 1));
    EXPECT_EQ(changed.Left, 16 + 3);
    EXPECT_EQ(changed.Right, first.Width());
}
