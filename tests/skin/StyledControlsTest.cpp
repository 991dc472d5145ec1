// How styles reach the skinned controls: the form's skinned panel at
// construction, a container passing its style on by published properties,
// what each control takes from a style, and a theme file going away.
#include "classlib/controls/Panel.h"
#include "skin/SkButton.h"
#include "skin/SkCheckBox.h"
#include "skin/SkFileTheme.h"
#include "skin/SkImagePanel.h"
#include "skin/SkPageControl.h"
#include "skin/SkPanel.h"
#include "skin/SkStyleApply.h"
#include "tests/skin/SkinControlFixture.h"

namespace {

// Stands in for the skinned form panel, which is what GetSkFormStyle looks for.
class TFormSkin : public TCustomControl, public TskStyledControl {
public:
    using TCustomControl::TCustomControl;
    TskFileTheme* FileTheme() const override { return nullptr; }
    void SetFileTheme(TskFileTheme*) override {}
    TskUIStyle UIStyle() const override { return TskUIStyle::MacOS; }
    void SetUIStyle(TskUIStyle) override {}
    bool IsSkinnedForm() const override { return true; }
};

class StyledControls : public SkinControlTest {};

}  // namespace

TEST_F(StyledControls, ControlsMadeOnASkinnedFormStartInItsStyle)
{
    EXPECT_EQ(form->Create<TskButton>().UIStyle(), TskUIStyle::DeepBlue);
    Add<TFormSkin>(*form, 0, 0, 10, 10);
    TskButton& button = form->Create<TskButton>();
    TskPanel& panel = form->Create<TskPanel>();
    TskPageControl& pages = form->Create<TskPageControl>();
    EXPECT_EQ(button.UIStyle(), TskUIStyle::MacOS);
    EXPECT_TRUE(button.Transparent());  // MacOS buttons show their parent around the face
    EXPECT_EQ(panel.UIStyle(), TskUIStyle::MacOS);
    EXPECT_EQ(panel.CaptionFontColor(), clBlack);
    EXPECT_EQ(pages.UIStyle(), TskUIStyle::MacOS);
    EXPECT_EQ(pages.TopPanel()->StripHeight(), 34);  // MACOS_TAB 27 + MACOS_TAB_LINE 7

    panel.SetUIStyle(TskUIStyle::DeepBlue);
    EXPECT_EQ(panel.CaptionFontColor(), GetInsideThemeColor(TskUIStyle::DeepBlue, 20));
    EXPECT_EQ(panel.Color(), clWhite);
    button.SetUIStyle(TskUIStyle::Protein);
    EXPECT_FALSE(button.Transparent());
}

TEST_F(StyledControls, AContainerPassesItsStyleToTheChildrenThatPublishOne)
{
    TPanel& container = Add<TPanel>(*form, 0, 0, 300, 200);
    TskButton& button = Add<TskButton>(container, 0, 0, 80, 20);
    TskCustomButton& bare = Add<TskCustomButton>(container, 0, 30, 80, 20);
    TskRadioButton& radio = Add<TskRadioButton>(container, 0, 60, 80, 20);
    TskPanel& panel = Add<TskPanel>(container, 100, 0, 100, 100);
    TskButton& inPanel = Add<TskButton>(panel, 5, 30, 80, 20);
    TskPageControl& pages = Add<TskPageControl>(container, 0, 100, 200, 100);
    TskImagePanel& image = Add<TskImagePanel>(container, 200, 0, 50, 50);
    ContainerApplyUIStyle(&container, TskUIStyle::WinXP, nullptr);
    for (TskStyledControl* c : std::initializer_list<TskStyledControl*>{&button, &radio, &panel, &pages})
        EXPECT_EQ(c->UIStyle(), TskUIStyle::WinXP);
    EXPECT_EQ(bare.UIStyle(), TskUIStyle::DeepBlue);     // the base class publishes no style
    EXPECT_EQ(inPanel.UIStyle(), TskUIStyle::DeepBlue);  // a grandchild
    EXPECT_FALSE(IsHasProperty(&image, "UIStyle"));
    EXPECT_TRUE(IsHasProperty(&image, "Picture"));
}

TEST_F(StyledControls, AThemeFileThatGoesAwayLeavesDeepBlueAlsoOnAPanelsChildren)
{
    TskFileTheme& theme = form->Create<TskFileTheme>();
    TskPanel& panel = Add<TskPanel>(*form, 0, 0, 200, 100);
    TskButton& button = Add<TskButton>(panel, 5, 30, 80, 20);
    panel.SetUIStyle(TskUIStyle::MacOS);
    button.SetUIStyle(TskUIStyle::Protein);
    panel.SetFileTheme(&theme);
    theme.Free();
    EXPECT_EQ(panel.FileTheme(), nullptr);
    EXPECT_EQ(panel.UIStyle(), TskUIStyle::DeepBlue);
    EXPECT_EQ(button.UIStyle(), TskUIStyle::DeepBlue);
}
