// The loading thread and the page it builds for a request.
#include "classlib/browser/PageLoader.h"

#include "classlib/browser/ErrorPage.h"
#include "classlib/browser/PageFiles.h"
#include "classlib/windowing/MessageQueue.h"

#include <new>

namespace {

std::string TrimmedMessage(const std::exception& e)
{
    std::string text = e.what();
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    return text;
}

// What the error page says for an exception.
std::string FailureOf(const std::exception& e)
{
    if (dynamic_cast<const std::bad_alloc*>(&e)) return "There is not enough memory to show it.";
    return TrimmedMessage(e);
}

}  // namespace

bool LayOutPage(std::unique_ptr<THtmlPage>& page, int width, int height)
{
    if (!page || width <= 0 || page->LaidOutWidth() == width) return false;
    try {
        page->Layout(width, height);
        return false;
    } catch (const std::exception& e) {
        const std::string path = page->Path();
        const std::string failure = "It could not be laid out: " + FailureOf(e);
        page.reset();  // its memory first: running out of it is one reason to be here
        TPageEnvironment environment;
        environment.ViewWidth = width;
        environment.ViewHeight = height;
        page = THtmlPage::Build(ErrorPageHtml(path, failure), "", environment, nullptr);
        page->Layout(width, height);
        return true;
    }
}

TPageResult LoadPage(const TPageRequest& request, const std::atomic<bool>* cancel)
{
    TPageResult result;
    result.Generation = request.Generation;
    result.Fragment = request.Fragment;
    std::string failure = request.Failure;
    if (failure.empty()) {
        try {
            const std::string bytes = ReadLocalFile(request.Path, MaxPageFileBytes);
            if (cancel && cancel->load()) throw TPageBuildCancelled{};
            result.Page = THtmlPage::Build(bytes, request.Path, request.Environment, cancel);
            result.ErrorPage = LayOutPage(result.Page, request.Environment.ViewWidth, request.Environment.ViewHeight);
            return result;
        } catch (const TPageBuildCancelled&) {
            throw;
        } catch (const std::exception& e) {
            failure = FailureOf(e);
        }
    }
    result.ErrorPage = true;
    try {
        result.Page = THtmlPage::Build(ErrorPageHtml(request.Requested, failure), "", request.Environment, nullptr);
        LayOutPage(result.Page, request.Environment.ViewWidth, request.Environment.ViewHeight);
    } catch (const std::exception&) {
        result.Page.reset();  // an empty view; the navigation still ends
    }
    return result;
}

TPageLoader::TPageLoader(HWND window, UINT message) : TThread(false), FWindow(window), FMessage(message)
{
}

TPageLoader::~TPageLoader()
{
    {
        std::lock_guard<std::mutex> lock(FLock);
        FPending.reset();
        FCancel = true;
    }
    Terminate();
    FWork.SetEvent();
    WaitFor();
}

void TPageLoader::Request(TPageRequest request)
{
    {
        std::lock_guard<std::mutex> lock(FLock);
        FPending = std::move(request);
        FCancel = true;  // the page being built, if any, is no longer wanted
    }
    FWork.SetEvent();
}

std::optional<TPageResult> TPageLoader::Take(uint64_t generation)
{
    std::lock_guard<std::mutex> lock(FLock);
    if (!FFinished || FFinished->Generation != generation) return std::nullopt;
    std::optional<TPageResult> result = std::move(FFinished);
    FFinished.reset();
    return result;
}

void TPageLoader::Execute()
{
    while (!Terminated()) {
        WaitForEvent(FWork, INFINITE);
        for (;;) {
            TPageRequest request;
            {
                std::lock_guard<std::mutex> lock(FLock);
                if (Terminated() || !FPending) break;
                request = std::move(*FPending);
                FPending.reset();
                FCancel = false;
            }
            TPageResult result;
            try {
                result = LoadPage(request, &FCancel);
            } catch (const TPageBuildCancelled&) {
                continue;  // a newer request (or the end) is waiting
            } catch (...) {
                // LoadPage gives the error page for every failure it knows; whatever
                // else went wrong, the navigation must still end.
                result = TPageResult{};
                result.Generation = request.Generation;
                result.ErrorPage = true;
            }
            if (result.Page) result.Page->StopWatching();
            {
                std::lock_guard<std::mutex> lock(FLock);
                if (FPending) continue;  // superseded: the newer request announces itself
                FFinished = std::move(result);
            }
            Announce(request.Generation);
        }
    }
}

void TPageLoader::Announce(uint64_t generation)
{
    // The queue may be full for a moment; the main thread empties it.
    while (!PostMessage(FWindow, FMessage, static_cast<WPARAM>(generation), 0)) {
        if (Terminated()) return;
        platform::GetPlatform().Sleep(5);
    }
}
