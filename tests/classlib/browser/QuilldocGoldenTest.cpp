// The help page we ship, as the settings dialog's Help page shows it (287 x
// 217), pixel for pixel against the reviewed pictures in tests/golden/: the
// top of the page, and the end after scrolling. A missing or differing
// picture fails; the actual one is then written beside the build for review.
#include "tests/classlib/browser/BrowserFixture.h"
#include "tests/support/Golden.h"

namespace {

TEST_F(BrowserTest, HelpPageTopAndEndMatchTheirGoldenPictures)
{
    ASSERT_TRUE(Show(std::string(VELMORA_SOURCE_DIR) + "/Quilldoc/Quilldoc.htm"));
    ASSERT_FALSE(browser->ShowingErrorPage());
    EXPECT_EQ(browser->LocationName(), u"Velmora Screensaver Help");
    EXPECT_TRUE(MatchesGolden(ViewOf(Picture(), Width), "browser_quilldoc_top"));

    browser->SetScrollTop(browser->MaxScrollTop());
    app->ProcessMessages();
    EXPECT_GT(browser->ScrollTop(), 0);
    EXPECT_TRUE(MatchesGolden(ViewOf(Picture(), Width), "browser_quilldoc_end"));
}

}  // namespace
