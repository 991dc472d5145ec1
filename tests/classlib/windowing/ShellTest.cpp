// ShellExecuteEx: its verbs, and the wait for the shell's answer, during
// which the main thread goes on handling messages.
#include "classlib/system/OSError.h"
#include "classlib/windowing/Shell.h"
#include "tests/support/HeadlessFixture.h"

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Builds a request for one verb on one file, asking to keep the process handle, to wait for the
// shell's DDE exchange to finish and to show no error UI.
SHELLEXECUTEINFO Request(const std::string& verb, const std::string& file)
{
    SHELLEXECUTEINFO info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_DDEWAIT | SEE_MASK_FLAG_NO_UI;
    info.lpVerb = verb;
    info.lpFile = file;
    return info;
}

TEST_F(HeadlessTest, EachVerbReachesItsPartOfTheShell)
{
    struct Case {
        const char* verb;
        const char* file;
        bool ok;
        int error;
        Strings opened, openedWith;
    } cases[] = {
        {"Open", "https://example.invalid/", true, 0, {"https://example.invalid/"}, {}},
        {"", "/tmp/page.htm", true, 0, {"/tmp/page.htm"}, {}},
        {"openas", "/tmp/page.htm", true, 0, {}, {"/tmp/page.htm"}},
        {"print", "/tmp/page.htm", false, platform::kErrorNoAssociation, {}, {}},
        {"Open", "", false, platform::kErrorFileNotFound, {}, {}},
    };
    for (const Case& c : cases) {
        // The shell's logs only grow, so their sizes are taken first and only the entries this
        // call appended are compared; an empty verb opens like "Open", and success also shows as
        // an hInstApp above 32.
        const size_t opened = hp.ShellOpened().size(), openedWith = hp.ShellOpenedWith().size();
        SHELLEXECUTEINFO info = Request(c.verb, c.file);
        EXPECT_EQ(ShellExecuteEx(&info), c.ok) << c.verb << " " << c.file;
        if (!c.ok) {
            EXPECT_EQ(GetLastError(), c.error) << c.verb << " " << c.file;
        }
        EXPECT_EQ(info.hInstApp > 32, c.ok);
        EXPECT_EQ(Strings(hp.ShellOpened().begin() + opened, hp.ShellOpened().end()), c.opened);
        EXPECT_EQ(Strings(hp.ShellOpenedWith().begin() + openedWith, hp.ShellOpenedWith().end()), c.openedWith);
    }
}

TEST_F(HeadlessTest, MessagesAreHandledWhileTheShellIsAsked)
{
    // Holding the answers means ShellExecuteEx can only return after the WM_USER posted below is
    // dispatched, which happens only if the wait keeps pumping messages; the handler then releases
    // the hold, so a return with handled true proves the wait ran the loop.
    hp.HoldShellAnswers(true);
    bool handled = false;
    // The message that arrives while the opener runs is what lets it answer.
    const HWND window = AllocateHWnd([&](TMessage& m) {
        if (m.Msg != WM_USER) return;
        handled = true;
        hp.HoldShellAnswers(false);
    });
    PostMessage(window, WM_USER);
    SHELLEXECUTEINFO info = Request("Open", "https://example.invalid/");
    EXPECT_TRUE(ShellExecuteEx(&info));
    EXPECT_TRUE(handled);
    EXPECT_EQ(hp.ShellOpened(), Strings{"https://example.invalid/"});
    DeallocateHWnd(window);
}

}  // namespace
