// TWebBrowser: the embedded web browser control. It shows local HTML pages
// with their style sheets and pictures, scrolls them with its own vertical
// scroll bar, the wheel and the keys, follows local links itself and hands
// links of the web and mail to the desktop's opener.
//
// Navigate returns at once: a thread of the control reads, parses and lays
// out the page while the main thread goes on. When the navigation ends (with
// the page or with the error page that says it could not be read) the
// control posts a message to its own message window; Busy reads true from
// Navigate until that message has been handled. A caller that must wait for
// the page (the settings dialog does) handles messages one at a time:
//     browser->Navigate(path, EmptyParam, EmptyParam, EmptyParam, EmptyParam);
//     while (browser->Busy()) Application->HandleMessage();
// HandleMessage sleeps on the queue when nothing is pending, and the posted
// message wakes it, so the wait takes no processor time; other messages
// (paints, clicks, another Navigate) are handled meanwhile. A loop of
// ProcessMessages, which returns at once when nothing is pending, would spin
// instead. Drawing, input and a layout for a changed width are the main
// thread's, as for every control.
#pragma once

#include "classlib/browser/BrowserScrollBar.h"
#include "classlib/browser/Variant.h"
#include "classlib/controls/CustomControl.h"
#include "classlib/graphics/Bitmap.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class THtmlPage;
class TPageLoader;
struct TPageResult;

using TDocumentCompleteEvent = std::function<void(TObject* Sender, const WideString& URL)>;

class TWebBrowser : public TCustomControl {
public:
    explicit TWebBrowser(TComponent* AOwner);
    ~TWebBrowser() override;

    // Starts showing the page at URL: a file's path (absolute, or relative to
    // the current folder) or a file: URL, optionally ending in "#anchor". The
    // optional arguments (navigation flags, target frame, post data, headers)
    // mean nothing for local pages; pass EmptyParam.
    void Navigate(const WideString& URL, const TVariant& Flags = EmptyParam, const TVariant& TargetFrameName = EmptyParam,
                  const TVariant& PostData = EmptyParam, const TVariant& Headers = EmptyParam);
    // True from Navigate until the control has handled the message that the
    // navigation ended; false again in every case, also for a missing page.
    bool Busy() const { return FBusy; }

    // The page shown: its file ("" for none or the error page) and its title.
    WideString LocationURL() const;
    WideString LocationName() const;
    // True while the error page is shown.
    bool ShowingErrorPage() const { return FShowingErrorPage; }

    // Scrolling, in pixels from the top of the page.
    int ScrollTop() const { return FScrollTop; }
    void SetScrollTop(int value);
    int MaxScrollTop();
    int PageHeight() const;
    // The part of the control the page shows in (the client area without the scroll bar).
    TRect ViewRect();
    const TBrowserScrollBar& ScrollBar() const { return FScrollBar; }

    // Raised when a navigation has ended, after Busy fell.
    TDocumentCompleteEvent OnDocumentComplete;

protected:
    void Paint() override;
    void Resize() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void WMGetDlgCode(TMessage& Message) override;
    void WMEraseBkgnd(TMessage& Message) override;
    void CMMouseLeave(TMessage& Message) override;

private:
    // ---- Navigation (WebBrowser.cpp) ----------------------------------
    void NavigateTo(const std::string& path, const std::string& fragment, const std::string& requested,
                    const std::string& failure);
    void MessageWindowProc(TMessage& Message);
    void NavigationEnded(uint64_t generation);
    void Show(TPageResult& result);
    void LayOut();
    void FollowLink(const std::string& href);
    void ScrollToAnchor(const std::string& name);

    // ---- Input (WebBrowserInput.cpp) ----------------------------------
    void ScrollBy(int delta);
    int LineStep() const;
    int PageStep();
    void UpdatePointer(int X, int Y);
    void InvalidatePageAreas(const std::vector<TRect>& areas);

    // ---- Painting (WebBrowserPaint.cpp) -------------------------------
    void UpdateScrollBar();

    HWND FMessageWindow = 0;
    std::unique_ptr<TPageLoader> FLoader;
    uint64_t FGeneration = 0;
    bool FBusy = false;
    std::unique_ptr<THtmlPage> FPage;
    bool FShowingErrorPage = false;
    int FScrollTop = 0;
    TBrowserScrollBar FScrollBar;
    TBitmap FBuffer;
    int FWheelRemainder = 0;
    bool FDraggingThumb = false;
    int FThumbGrab = 0;  // where the thumb was taken, from its top
    bool FPressedOnPage = false;
};
