// The help page we ship, as the settings dialog's Help page shows it (287 x
// 217), pixel for pixel against the reviewed pictures in tests/golden/: the
// top of the page, and the end after scrolling. A missing or differing
// picture fails; the actual one is then written beside the build for review.
#include "tests/classlib/browser/BrowserFixture.h"

namespace {

::testing::AssertionResult MatchesGolden(const std::vector<uint32_t>& pixels, int width, int height,
                                         const std::string& name)
{
    const TPixelSurface picture{const_cast<uint32_t*>(pixels.data()), width, height, width};
    const std::string golden = std::string(VELMORA_SOURCE_DIR) + "/tests/golden/" + name + ".png";
    const std::string actual = std::string(VELMORA_BINARY_DIR) + "/" + name + ".actual.png";
    if (!FileExists(golden)) {
        SavePng(picture, actual);
        return ::testing::AssertionFailure() << "no golden picture " << golden << "; the actual one is " << actual;
    }
    TBitmap expected;
    LoadPng(golden, expected);
    if (expected.Width() != width || expected.Height() != height) {
        SavePng(picture, actual);
        return ::testing::AssertionFailure() << "golden is " << expected.Width() << " x " << expected.Height()
                                             << "; actual in " << actual;
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (picture.Row(y)[x] != expected.ScanLine(y)[x]) {
                SavePng(picture, actual);
                return ::testing::AssertionFailure() << "first difference at (" << x << ", " << y << "): actual "
                                                     << Hex(picture.Row(y)[x]) << ", golden "
                                                     << Hex(expected.ScanLine(y)[x]) << "; actual in " << actual;
            }
    return ::testing::AssertionSuccess();
}

TEST_F(BrowserTest, HelpPageTopAndEndMatchTheirGoldenPictures)
{
    ASSERT_TRUE(Show(std::string(VELMORA_SOURCE_DIR) + "/Quilldoc/Quilldoc.htm"));
    ASSERT_FALSE(browser->ShowingErrorPage());
    EXPECT_EQ(browser->LocationName(), u"Velmora Screensaver Help");
    EXPECT_TRUE(MatchesGolden(Picture(), Width, Height, "browser_quilldoc_top"));

    browser->SetScrollTop(browser->MaxScrollTop());
    app->ProcessMessages();
    EXPECT_GT(browser->ScrollTop(), 0);
    EXPECT_TRUE(MatchesGolden(Picture(), Width, Height, "browser_quilldoc_end"));
}

}  // namespace
