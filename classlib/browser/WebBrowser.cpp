// TWebBrowser: navigation, the end-of-navigation message, showing a finished
// page and following links.
#include "classlib/browser/WebBrowser.h"

#include "classlib/browser/HtmlPage.h"
#include "classlib/browser/PageAddress.h"
#include "classlib/browser/PageLoader.h"
#include "classlib/browser/PageText.h"
#include "classlib/windowing/DefWindowProc.h"
#include "classlib/windowing/Shell.h"
#include "classlib/windowing/SystemMetrics.h"

#include <algorithm>

namespace {

// Posted by the loading thread to the control's message window when a
// navigation has ended; wParam is the navigation's generation.
constexpr UINT WM_NAVIGATIONENDED = WM_USER + 0x100;

}  // namespace

TWebBrowser::TWebBrowser(TComponent* AOwner) : TCustomControl(AOwner)
{
    FControlStyle |= csOpaque;
    FTabStop = true;
    // A page's canvas is the window colour, whatever the parent's.
    FColor = clWindow;
    FParentColor = false;
    SetBounds(0, 0, 300, 150);
    // A window of its own for the message, which lives as long as the control
    // whatever happens to the control's window (not made yet, or made again).
    FMessageWindow = AllocateHWnd([this](TMessage& Message) { MessageWindowProc(Message); });
}

TWebBrowser::~TWebBrowser()
{
    FLoader.reset();  // ends the loading thread before the window it posts to goes
    DeallocateHWnd(FMessageWindow);
}

void TWebBrowser::Navigate(const WideString& URL, const TVariant&, const TVariant&, const TVariant&, const TVariant&)
{
    const std::string address = WideToUtf8(URL);
    const TResolvedLink link = ResolveNavigation(address);
    switch (link.Target) {
    case TLinkTarget::LocalPage:
    case TLinkTarget::SamePage: NavigateTo(link.Path, link.Fragment, address, ""); break;
    case TLinkTarget::External: NavigateTo("", "", address, "Only pages on this computer can be shown here."); break;
    case TLinkTarget::None: NavigateTo("", "", address, "This is not the address of a page."); break;
    }
}

void TWebBrowser::NavigateTo(const std::string& path, const std::string& fragment, const std::string& requested,
                             const std::string& failure)
{
    TPageRequest request;
    request.Generation = ++FGeneration;
    request.Path = path;
    request.Requested = requested;
    request.Fragment = fragment;
    request.Failure = failure;
    const TRect view = ViewRect();
    request.Environment.ViewWidth = view.Width();
    request.Environment.ViewHeight = view.Height();
    request.Environment.ScreenWidth = GetSystemMetrics(SM_CXSCREEN);
    request.Environment.ScreenHeight = GetSystemMetrics(SM_CYSCREEN);
    FBusy = true;
    try {
        if (!FLoader) FLoader = TThread::Create<TPageLoader>(FMessageWindow, WM_NAVIGATIONENDED);
        FLoader->Request(std::move(request));
    } catch (...) {
        FBusy = false;  // nothing will announce this navigation
        throw;
    }
}

void TWebBrowser::MessageWindowProc(TMessage& Message)
{
    if (Message.Msg == WM_NAVIGATIONENDED) {
        NavigationEnded(static_cast<uint64_t>(Message.WParam));
        Message.Result = 0;
        return;
    }
    Message.Result = DefWindowProc(FMessageWindow, Message);
}

void TWebBrowser::NavigationEnded(uint64_t generation)
{
    std::optional<TPageResult> result = FLoader ? FLoader->Take(generation) : std::nullopt;
    if (generation != FGeneration) return;  // a later navigation announces itself
    if (result && !(ComponentState() & csDestroying)) {
        try {
            Show(*result);
        } catch (...) {
            FBusy = false;
            throw;
        }
    }
    FBusy = false;
    if (OnDocumentComplete) OnDocumentComplete(this, LocationURL());
}

void TWebBrowser::Show(TPageResult& result)
{
    FPage = std::move(result.Page);
    FShowingErrorPage = result.ErrorPage;
    FScrollTop = 0;
    FWheelRemainder = 0;
    FDraggingThumb = false;
    FPressedOnPage = false;
    SetCursor(crDefault);
    LayOut();
    if (!result.Fragment.empty()) ScrollToAnchor(result.Fragment);
    Invalidate();
}

void TWebBrowser::LayOut()
{
    // The loading thread lays a page out for the view it was asked for; this
    // lays it out again only when the view's width has changed since.
    const TRect view = ViewRect();
    if (LayOutPage(FPage, view.Width(), view.Height())) FShowingErrorPage = true;
    FScrollTop = std::clamp(FScrollTop, 0, MaxScrollTop());
    UpdateScrollBar();
}

void TWebBrowser::Resize()
{
    TCustomControl::Resize();
    LayOut();
    Invalidate();
}

void TWebBrowser::FollowLink(const std::string& href)
{
    if (!FPage) return;
    const TResolvedLink link = ResolveLink(href, FPage->Base(), FPage->Path());
    switch (link.Target) {
    case TLinkTarget::SamePage: ScrollToAnchor(link.Fragment); break;
    case TLinkTarget::LocalPage: NavigateTo(link.Path, link.Fragment, link.Path, ""); break;
    case TLinkTarget::External: {
        SHELLEXECUTEINFO info;
        info.fMask = SEE_MASK_FLAG_NO_UI;
        info.hwnd = HandleAllocated() ? Handle() : 0;
        info.lpVerb = "open";
        info.lpFile = link.Address;
        info.nShow = SW_SHOWNORMAL;
        ShellExecuteEx(&info);  // a failure to open leaves the page as it is
        break;
    }
    case TLinkTarget::None: break;
    }
}

void TWebBrowser::ScrollToAnchor(const std::string& name)
{
    if (!FPage) return;
    if (const std::optional<int> top = FPage->AnchorTop(name)) SetScrollTop(*top);
    else if (name.empty() || name == "top") SetScrollTop(0);  // the top of the page, as for every page
}

WideString TWebBrowser::LocationURL() const
{
    return FPage && !FShowingErrorPage ? Utf8ToWide(FPage->Path()) : WideString();
}

WideString TWebBrowser::LocationName() const
{
    return FPage ? Utf8ToWide(FPage->Title()) : WideString();
}
