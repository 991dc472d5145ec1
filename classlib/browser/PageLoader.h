// The browser's loading thread: it reads and builds the page asked for (or
// the error page) away from the main thread, keeps the finished page for the
// main thread to take, and posts a message to say it is ready.
//
// What runs here: reading the page, its style sheets and pictures; decoding
// and normalising the markup; the layout engine's parsing and styling; and
// the first layout, at the width the view had when the navigation began, so
// that even a page of many megabytes keeps the main thread for no more than
// the hand-over. The finished page is handed over whole and touched here no
// more; drawing it, input and any later layout (the view's width changed)
// are the main thread's.
#pragma once

#include "classlib/browser/HtmlPage.h"
#include "classlib/system/Threads.h"
#include "classlib/windowing/Messages.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

struct TPageRequest {
    uint64_t Generation = 0;
    std::string Path;       // the file to load
    std::string Requested;  // the address as asked for, for the error page
    std::string Fragment;
    // When set, the error page with this reason, without reading anything.
    std::string Failure;
    TPageEnvironment Environment;
};

struct TPageResult {
    uint64_t Generation = 0;
    std::unique_ptr<THtmlPage> Page;  // nullptr only when even the error page could not be built
    std::string Fragment;
    bool ErrorPage = false;
};

// Builds the page a request asks for, or the error page when it cannot be
// read, and lays it out for the request's view; the same path the loading
// thread takes. Throws TPageBuildCancelled when cancel is set meanwhile.
TPageResult LoadPage(const TPageRequest& request, const std::atomic<bool>* cancel);

// Lays page out for a view of width x height unless it already is at that
// width (or the view has no width: nothing of it shows). A page that cannot
// be laid out is replaced by the error page, laid out in its stead; returns
// true then.
bool LayOutPage(std::unique_ptr<THtmlPage>& page, int width, int height);

class TPageLoader : public TThread {
public:
    // Each finished page is announced by posting message (wParam: its generation) to window.
    TPageLoader(HWND window, UINT message);
    ~TPageLoader() override;

    // Replaces a request not yet started and abandons the page being built.
    void Request(TPageRequest request);
    // The finished page of this generation; nothing when it is not (or no longer) there.
    std::optional<TPageResult> Take(uint64_t generation);

protected:
    void Execute() override;

private:
    void Announce(uint64_t generation);

    HWND FWindow;
    UINT FMessage;
    std::mutex FLock;
    std::optional<TPageRequest> FPending;
    std::optional<TPageResult> FFinished;
    std::atomic<bool> FCancel{false};
    TEvent FWork{false, false};
};
