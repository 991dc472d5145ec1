// The image panel: its background without a picture, the About banner from
// its JPEG resource, the draw styles and automatic size.
#include "classlib/controls/Panel.h"
#include "classlib/graphics/JpegImage.h"
#include "classlib/system/Streams.h"
#include "skin/SkImagePanel.h"
#include "tests/skin/SettingsPageForm.h"
#include "tests/skin/SkinControlFixture.h"

namespace {

class ImagePanelTest : public SkinControlTest {
public:
    TPanel& Backdrop(TColor color)
    {
        TPanel& backdrop = Add<TPanel>(*form, 0, 0, 300, 200);
        backdrop.SetBevelOuter(bvNone);
        backdrop.SetColor(color);
        return backdrop;
    }
};

}  // namespace

TEST_F(ImagePanelTest, WithoutAPictureItShowsColorOrWhenTransparentItsParent)
{
    TPanel& backdrop = Backdrop(clNavy);
    TskImagePanel& panel = Add<TskImagePanel>(backdrop, 10, 10, 40, 30);
    panel.SetColor(clYellow);
    Show();
    EXPECT_EQ(CountOf(*OnScreen(panel), Px(clYellow)), 40 * 30);
    panel.SetTransparent(true);
    Settle();
    EXPECT_EQ(CountOf(*OnScreen(panel), Px(clNavy)), 40 * 30);
}

TEST_F(ImagePanelTest, TheAboutBannerSitsAtTheTopLeftOverThePagesWhite)
{
    const TSettingsPage p = BuildSettingsPage(*form);
    Show();
    p.PageControl->SetActivePage(p.AboutSheet);
    Settle();
    TJPEGImage banner;
    TResourceStream stream("ABOUTBANNER", "RCDATA");
    banner.LoadFromStream(stream);
    ASSERT_EQ(banner.Width(), 275);
    ASSERT_EQ(banner.Height(), 67);
    const auto shown = OnScreen(*p.Banner);
    EXPECT_TRUE(SameArea(*shown, banner.Bitmap(), TRect(0, 0, 275, 67)));
    // The page's white in the 5-pixel strip at the right and the 6 at the bottom.
    EXPECT_EQ(CountOf(*shown, 0xFFFFFF) - CountOf(banner.Bitmap(), 0xFFFFFF), 280 * 73 - 275 * 67);
}

TEST_F(ImagePanelTest, DrawStylesAndAutoSize)
{
    TskImagePanel& panel = Add<TskImagePanel>(*form, 10, 10, 40, 30);
    auto picture = std::make_unique<TBitmap>(10, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) picture->ScanLine(y)[x] = 0x010000u | uint32_t(x) << 8 | uint32_t(y);
    panel.Picture()->SetGraphic(std::move(picture));
    Show();
    auto at = [&](int x, int y) { return OnScreen(panel)->ScanLine(y)[x]; };
    EXPECT_EQ(at(3, 4), 0x010304u);
    EXPECT_EQ(at(12, 4), Px(panel.Color()));  // skNormal: once, at its size
    panel.SetDrawStyle(skTile);
    Settle();
    EXPECT_EQ(at(23, 14), 0x010304u);
    panel.SetDrawStyle(skStretch);
    Settle();
    EXPECT_EQ(at(39, 29), 0x010909u);

    panel.SetAutoSize(true);
    EXPECT_EQ(panel.BoundsRect(), Bounds(10, 10, 10, 10));
    panel.SetAlign(alTop);
    panel.Picture()->Bitmap()->SetSize(20, 15);
    EXPECT_EQ(panel.Height(), 15);
    EXPECT_EQ(panel.Width(), form->ClientWidth());  // aligned to the top: the width is the parent's
}
