// What the loading thread hands over: a page laid out for the view asked for,
// so that the main thread only draws it.
#include "classlib/browser/PageLoader.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

TPageRequest RequestFor(const std::string& path, int viewWidth)
{
    TPageRequest request;
    request.Path = path;
    request.Requested = path;
    request.Environment.ViewWidth = viewWidth;
    request.Environment.ViewHeight = 217;
    return request;
}

TEST(PageLoader, HandsOverPagesLaidOutForTheView)
{
    TTempFolder folder;
    WriteText(folder / "page.htm", "<p>words enough to wrap at a narrow width, and some more words</p>");

    const TPageResult page = LoadPage(RequestFor(folder / "page.htm", 271), nullptr);
    ASSERT_TRUE(page.Page);
    EXPECT_FALSE(page.ErrorPage);
    EXPECT_EQ(page.Page->LaidOutWidth(), 271);
    EXPECT_GT(page.Page->Height(), 0);

    const TPageResult missing = LoadPage(RequestFor(folder / "missing.htm", 271), nullptr);
    ASSERT_TRUE(missing.Page);
    EXPECT_TRUE(missing.ErrorPage);
    EXPECT_EQ(missing.Page->LaidOutWidth(), 271) << "the error page too";

    // A view without width shows nothing: the layout waits for the control's size.
    const TPageResult unsized = LoadPage(RequestFor(folder / "page.htm", 0), nullptr);
    ASSERT_TRUE(unsized.Page);
    EXPECT_EQ(unsized.Page->LaidOutWidth(), -1);
}

}  // namespace
