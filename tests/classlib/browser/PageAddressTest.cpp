// Where the addresses of pages, links and resources lead.
#include "classlib/browser/PageAddress.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

TEST(PageAddress, LinksLeadToTheirTargets)
{
    // base is the folder that relative hrefs are joined to. page is the document being shown, so
    // an href naming it, such as index.htm#top, stays on the same page.
    const std::string base = "/help/", page = "/help/index.htm";
    // Path and Fragment are filled for pages on disk, and Address for external ones.
    struct TCase {
        const char* Href;
        TLinkTarget Target;
        const char* Path;
        const char* Fragment;
        const char* Address;
    };
    // In the expected results, query strings are dropped from local paths and percent escapes are
    // decoded. External hrefs are kept unchanged, including an upper-case scheme. Script links,
    // other hosts, an encoded NUL and an empty href lead nowhere.
    const std::vector<TCase> cases = {
        {"#modes", TLinkTarget::SamePage, "", "modes", ""},
        {"#caf%C3%A9", TLinkTarget::SamePage, "", "caf\xC3\xA9", ""},
        {"other.htm#part", TLinkTarget::LocalPage, "/help/other.htm", "part", ""},
        {" sub/../other.htm ", TLinkTarget::LocalPage, "/help/other.htm", "", ""},
        {"../up.htm?x=1", TLinkTarget::LocalPage, "/up.htm", "", ""},
        {"with%20space.htm", TLinkTarget::LocalPage, "/help/with space.htm", "", ""},
        {"/abs/page.htm", TLinkTarget::LocalPage, "/abs/page.htm", "", ""},
        {"file:///tmp/a%C3%A9.htm#x", TLinkTarget::LocalPage, "/tmp/a\xC3\xA9.htm", "x", ""},
        {"file://localhost/tmp/a.htm", TLinkTarget::LocalPage, "/tmp/a.htm", "", ""},
        {"index.htm#top", TLinkTarget::SamePage, "", "top", ""},
        {"https://example.org/a?b", TLinkTarget::External, "", "", "https://example.org/a?b"},
        {"HTTP://example.org/", TLinkTarget::External, "", "", "HTTP://example.org/"},
        {"mailto:help@example.org", TLinkTarget::External, "", "", "mailto:help@example.org"},
        {"ftp://example.org/f", TLinkTarget::External, "", "", "ftp://example.org/f"},
        {"javascript:alert(1)", TLinkTarget::None, "", "", ""},
        {"file://otherhost/a.htm", TLinkTarget::None, "", "", ""},
        {"bad%00name.htm", TLinkTarget::None, "", "", ""},
        {"", TLinkTarget::None, "", "", ""},
    };
    for (const TCase& c : cases) {
        // Each href is resolved against the same folder and current page.
        const TResolvedLink link = ResolveLink(c.Href, base, page);
        EXPECT_EQ(link.Target, c.Target) << c.Href;
        EXPECT_EQ(link.Path, c.Path) << c.Href;
        EXPECT_EQ(link.Fragment, c.Fragment) << c.Href;
        EXPECT_EQ(link.Address, c.Address) << c.Href;
    }
    // Relative to a base on the web, links are of the web.
    const TResolvedLink web = ResolveLink("a.htm", "https://example.org/docs/", page);
    EXPECT_EQ(web.Target, TLinkTarget::External);
    EXPECT_EQ(web.Address, "https://example.org/docs/a.htm");
}

TEST(PageAddress, NavigationTakesPathsAndFileAddresses)
{
    TTempFolder folder;
    // This file's name contains '#' and it exists. The case below expects its full path, while
    // "page.htm#sec" is split into a path and a fragment.
    const std::string hashed = folder / "C#.htm";
    WriteText(hashed, "x");
    struct TCase {
        std::string Address;
        TLinkTarget Target;
        std::string Path;
        std::string Fragment;
    };
    // A bare relative name is expected to resolve against the process's current directory.
    // "about:blank" and a string of only spaces lead nowhere.
    const std::vector<TCase> cases = {
        {folder / "page.htm#sec", TLinkTarget::LocalPage, folder / "page.htm", "sec"},
        {hashed, TLinkTarget::LocalPage, hashed, ""},
        {"file://" + folder.Path() + "/p%C3%A1gina.htm", TLinkTarget::LocalPage, folder / "p\xC3\xA1gina.htm", ""},
        {folder.Path() + "/./sub/../page.htm", TLinkTarget::LocalPage, folder / "page.htm", ""},
        {"relative.htm", TLinkTarget::LocalPage, (std::filesystem::current_path() / "relative.htm").string(), ""},
        {"https://example.org/", TLinkTarget::External, "", ""},
        {"about:blank", TLinkTarget::None, "", ""},
        {"  ", TLinkTarget::None, "", ""},
    };
    for (const TCase& c : cases) {
        const TResolvedLink link = ResolveNavigation(c.Address);
        EXPECT_EQ(link.Target, c.Target) << c.Address;
        EXPECT_EQ(link.Path, c.Path) << c.Address;
        EXPECT_EQ(link.Fragment, c.Fragment) << c.Address;
    }
}

TEST(PageAddress, ResourcesAreLocalFilesOnly)
{
    EXPECT_EQ(ResolveResource("img/a.png", "/help/"), "/help/img/a.png");
    // A base that ends in a file name resolves from that file's folder, as for images named in a
    // style sheet.
    EXPECT_EQ(ResolveResource("a.png", "/help/css/style.css"), "/help/css/a.png") << "from a style sheet's folder";
    EXPECT_EQ(ResolveResource("a.png", "file:///help/"), "/help/a.png");
    // The query and fragment are dropped and %20 becomes a space.
    EXPECT_EQ(ResolveResource("a%20b.png?v=2#x", "/help/"), "/help/a b.png");
    // Any address on the web, whether in the href or in the base, gives an empty result, so only
    // local files are ever loaded.
    EXPECT_EQ(ResolveResource("https://example.org/a.png", "/help/"), "");
    EXPECT_EQ(ResolveResource("a.png", "https://example.org/"), "");
    EXPECT_EQ(ResolveResource("", "/help/"), "");
    EXPECT_EQ(BaseFromHref("docs/", "/help/"), "/help/docs/");
    // Only the folder part of a base href that names a file is kept.
    EXPECT_EQ(BaseFromHref("docs/index.htm", "/help/"), "/help/docs/");
    EXPECT_EQ(BaseFromHref("https://example.org/", "/help/"), "https://example.org/");
}

}  // namespace
