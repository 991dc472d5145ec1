// Application-events components: each sees the loop's messages before the
// application's OnMessage, the first to handle one stops it, and one freed
// by another's handler is skipped.
#include "classlib/forms/ApplicationEvents.h"
#include "classlib/windowing/MessageQueue.h"
#include "tests/support/HeadlessFixture.h"

#include <string>
#include <vector>

TEST_F(HeadlessTest, ApplicationEventsSeeMessagesInOrderUntilOneHandlesThem)
{
    std::vector<std::string> seen;
    // The hidden window sees each posted message last; only messages at WM_USER and above are
    // noted, because the loop can carry others.
    const HWND target = AllocateHWnd([&](TMessage& m) {
        if (m.Msg >= WM_USER) seen.push_back("window " + std::to_string(m.Msg - WM_USER));
    });
    auto& first = app->Create<TApplicationEvents>();
    // second is kept as a pointer so FreeAndNil can free it and null it from inside first's
    // handler.
    auto* second = &app->Create<TApplicationEvents>();
    auto& third = app->Create<TApplicationEvents>();
    first.OnMessage = [&](TMsg& msg, bool& handled) {
        if (msg.message < WM_USER) return;
        seen.push_back("first " + std::to_string(msg.message - WM_USER));
        if (msg.message == WM_USER + 1) handled = true;
        if (msg.message == WM_USER + 2) FreeAndNil(second);  // the next one in line goes
    };
    second->OnMessage = [&](TMsg& msg, bool&) {
        if (msg.message >= WM_USER) seen.push_back("second " + std::to_string(msg.message - WM_USER));
    };
    third.OnMessage = [&](TMsg& msg, bool&) {
        if (msg.message >= WM_USER) seen.push_back("third " + std::to_string(msg.message - WM_USER));
    };
    app->OnMessage = [&](TMsg& msg, bool&) {
        if (msg.message >= WM_USER) seen.push_back("application " + std::to_string(msg.message - WM_USER));
    };
    for (UINT i = 0; i < 3; ++i) PostMessage(target, WM_USER + i, 0, 0);
    app->ProcessMessages();
    // Message 0 passes through all three components, then the application, then the window.
    // Message 1 is handled by first and goes no further, not even to the window. Message 2 frees
    // second, which is skipped while third and the rest still see it.
    EXPECT_EQ(seen, (std::vector<std::string>{"first 0", "second 0", "third 0", "application 0", "window 0",  //
                                              "first 1",                                                        //
                                              "first 2", "third 2", "application 2", "window 2"}));
    // The handler refers to the local vector, so it is removed before that vector goes out of
    // scope.
    app->OnMessage = nullptr;
    DeallocateHWnd(target);
}
