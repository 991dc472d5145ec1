// The pop-up menu's window and the input it handles while it is open.
#include "classlib/controls/ControlHooks.h"
#include "classlib/controls/ControlRegistry.h"
#include "classlib/menus/Menus.h"
#include "classlib/windowing/DefWindowProc.h"
#include "classlib/windowing/MessageQueue.h"
#include "classlib/windowing/SystemMetrics.h"
#include "classlib/windowing/WindowGeometry.h"
#include "classlib/windowing/WindowInput.h"
#include "classlib/windowing/WindowPaint.h"
#include "classlib/windowing/WindowTree.h"

#include <algorithm>

// The alive flag lives in shared storage so that a copy held by a running Popup can still be read
// after the menu is gone. FItems is a root item whose children are the entries, in display order.
TPopupMenu::TPopupMenu(TComponent* AOwner) : TComponent(AOwner), FAlive(std::make_shared<bool>(true))
{
    FItems = &Create<TMenuItem>();
}

TPopupMenu::~TPopupMenu()
{
    // A menu freed while it is open (by a handler run from its own loop)
    // tells the loop, which then touches nothing of it.
    *FAlive = false;
    // The window exists here only when the menu is freed while open. Capture is released only if
    // this window still holds it, so another window's capture is left alone.
    if (FWindow) {
        const HWND w = FWindow;
        FWindow = 0;
        if (GetCapture() == w) ReleaseCapture();
        DestroyWindow(w);
    }
}

// Appends a new entry at the end of the list and returns it, so the caller can set further
// properties.
TMenuItem& TPopupMenu::Add(const std::string& caption, TNotifyEvent onClick)
{
    TMenuItem& item = Create<TMenuItem>();
    item.SetCaption(caption);
    item.OnClick = std::move(onClick);
    FItems->Add(&item);
    return item;
}

// Returns an empty rectangle for -1 or any index outside the layout. Select can therefore pass
// FSelected unchecked when nothing is highlighted.
TRect TPopupMenu::ItemRect(int index)
{
    if (index < 0 || index >= static_cast<int>(FLayout.Rects.size())) return {};
    return FLayout.Rects[static_cast<size_t>(index)];
}

// Scans the rectangles of the last Measure in item order and returns the first one holding the
// client point, or -1. Hidden items carry empty rectangles from Measure.
int TPopupMenu::ItemAt(TPoint client) const
{
    for (size_t i = 0; i < FLayout.Rects.size(); ++i)
        if (PtInRect(FLayout.Rects[i], client)) return static_cast<int>(i);
    return -1;
}

// Blocks until the menu closes. It lays out, opens the window, runs the modal loop, then destroys
// the window, and only after that runs the chosen item's Click. The handler therefore finds the
// menu closed and may open it again. A call while the menu is already open returns at once.
void TPopupMenu::Popup(int X, int Y)
{
    if (FWindow || FTracking) return;
    if (OnPopup) OnPopup(this);
    FLayout = Measure();
    // A height of 2 is just the two frame pixels, as when every item is hidden: y starts at kFrame
    // and nothing is added.
    if (FLayout.Rects.empty() || FLayout.Height <= 2) return;
    // Kept on the screen: moved left (or up) by what would stick out, never past 0.
    const int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
    // Example: a 150-pixel-wide menu asked for at X 950 on a 1024-pixel screen moves to 874.
    // Vertically it flips above the point: height 200 at Y 700 on a 768-pixel screen opens at 500.
    // Height 700 at Y 150 cannot fit above (-550), so it is pushed to 68.
    if (X + FLayout.Width > screenW) X = screenW - FLayout.Width;
    if (Y + FLayout.Height > screenH) Y = Y - FLayout.Height >= 0 ? Y - FLayout.Height : screenH - FLayout.Height;
    // A menu larger than the screen still starts at 0 and hangs off the far edge.
    X = std::max(0, X);
    Y = std::max(0, Y);
    TCreateParams params;
    params.Style = WS_POPUP | WS_CLIPSIBLINGS;
    params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    params.X = X;
    params.Y = Y;
    params.Width = FLayout.Width;
    params.Height = FLayout.Height;
    params.WindowClassStyle = 0;
    // Reset before the window exists, since its first paint reads FSelected.
    FSelected = -1;
    FChosen = -1;
    FWindow = ::CreateWindowHandle(params, [this](TMessage& m) { WindowProcedure(m); });
    ShowWindow(FWindow, SW_SHOWNA);
    UpdateWindow(FWindow);
    // Capture routes all mouse input to the menu window in its client coordinates, so
    // WindowProcedure also sees clicks outside it.
    SetCapture(FWindow);
    // A local copy, so the flag can still be read after a handler run inside the loop has freed
    // the menu.
    const std::shared_ptr<bool> alive = FAlive;
    RunLoop(alive);
    // The menu was freed during the loop, so no member may be touched.
    if (!*alive) return;
    const HWND w = FWindow;
    FWindow = 0;
    if (w) {
        if (GetCapture() == w) ReleaseCapture();
        DestroyWindow(w);
    }
    // The choice is taken and cleared before Click. The index is checked again because handlers
    // run during the loop may have changed the item list.
    const int chosen = FChosen;
    FChosen = -1;
    FSelected = -1;
    if (chosen >= 0 && chosen < FItems->Count()) FItems->Items(chosen)->Click();
}

// Ends when the alive flag drops, FTracking is cleared or the window is gone. FTracking is cleared
// by Choose, CloseMenu, Escape, Alt, a click outside or lost capture. The loop also ends on a
// stalled queue, a quit message, capture moving elsewhere or a change of active window.
void TPopupMenu::RunLoop(const std::shared_ptr<bool>& alive)
{
    // The menu is modal, as a pop-up menu of the desktop is: keys go to it,
    // and everything else is handled as the main loop would.
    const HWND active = GetActiveWindow();
    FTracking = true;
    while (*alive && FTracking && FWindow) {
        TMsg msg;
        // PeekMessage fails on an empty queue, and the loop then waits instead of spinning.
        if (!PeekMessage(msg)) {
            if (WaitMessage() == TWaitOutcome::Stalled) break;  // nothing can ever arrive
            continue;
        }
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));  // for the loop that ends the program
            break;
        }
        // Key presses are not dispatched. Whatever window they were addressed to, they go to
        // KeyPressed, so the focused control never sees them while the menu is open.
        if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
            KeyPressed(static_cast<uint16_t>(msg.wParam));
            // The new highlight shows at once, even while keys keep arriving.
            if (*alive && FWindow && FTracking) UpdateWindow(FWindow);
            continue;
        }
        // The matching releases and characters are dropped for the same reason.
        if (msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP || msg.message == WM_CHAR ||
            msg.message == WM_SYSCHAR)
            continue;
        DispatchMessage(msg);
        FreeDeviceContexts();
        // Returns without writing FTracking, which belongs to a freed menu.
        if (!*alive) return;
        if (FWindow && GetCapture() != FWindow) break;         // someone else took the mouse
        // This check is skipped when no window was active at the start.
        if (active && GetActiveWindow() != active) break;      // the application was left
    }
    // Cleared on every exit that still has a live menu, so Popup can run again.
    if (*alive) FTracking = false;
}

void TPopupMenu::CloseMenu()
{
    FTracking = false;
}

// Selecting the current index does nothing. Otherwise only the old and new rows are invalidated,
// without erasing. With no window, the index is just stored.
void TPopupMenu::Select(int index)
{
    if (index == FSelected) return;
    const TRect old = ItemRect(FSelected), now = ItemRect(index);
    FSelected = index;
    if (!FWindow) return;
    if (!IsRectEmpty(old)) InvalidateRect(FWindow, &old, false);
    if (!IsRectEmpty(now)) InvalidateRect(FWindow, &now, false);
}

// Ignores -1, hidden items, separators and disabled items. A valid choice stops the loop, and
// Popup clicks the item after the window is closed.
void TPopupMenu::Choose(int index)
{
    if (index < 0 || index >= FItems->Count()) return;
    TMenuItem* item = FItems->Items(index);
    if (!item->Visible() || item->IsLine() || !item->Enabled()) return;
    FChosen = index;
    FTracking = false;
}

// Steps from the selection, wrapping at either end and skipping hidden, separator and disabled
// items. With 5 items, 4 stepping +1 gives (4+1+5)%5 = 0, and 0 stepping -1 gives 4; adding count
// keeps the sum non-negative. From -1 the first candidate is item 0 or the last item. At most
// count tries are made, so if nothing can be selected the highlight stays.
void TPopupMenu::MoveSelection(int step)
{
    const int count = FItems->Count();
    if (count == 0) return;
    int i = FSelected;
    for (int tries = 0; tries < count; ++tries) {
        i = i < 0 ? (step > 0 ? 0 : count - 1) : (i + step + count) % count;
        TMenuItem* item = FItems->Items(i);
        if (item->Visible() && !item->IsLine() && item->Enabled()) {
            Select(i);
            return;
        }
    }
}

void TPopupMenu::KeyPressed(uint16_t key)
{
    switch (key) {
    case VK_ESCAPE:
    case VK_MENU: FTracking = false; return;
    case VK_DOWN: MoveSelection(1); return;
    case VK_UP: MoveSelection(-1); return;
    // Home and End clear the selection first, so the step lands on the first or last selectable
    // item.
    case VK_HOME:
        FSelected = -1;
        MoveSelection(1);
        return;
    case VK_END:
        FSelected = -1;
        MoveSelection(-1);
        return;
    case VK_RETURN:
    // With nothing highlighted, FSelected is -1, which Choose ignores.
    case VK_SPACE: Choose(FSelected); return;
    default: break;
    }
    // Any other key chooses the first usable item, in list order, whose Accelerator equals the key
    // code.
    for (int i = 0; i < FItems->Count(); ++i) {
        TMenuItem* item = FItems->Items(i);
        if (item->Visible() && item->Enabled() && !item->IsLine() && item->Accelerator() == key) {
            Choose(i);
            return;
        }
    }
}

void TPopupMenu::WindowProcedure(TMessage& message)
{
    try {
        switch (message.Msg) {
        // Reporting the background as erased leaves all drawing to Paint, which covers the whole
        // client area.
        case WM_ERASEBKGND: message.Result = 1; return;
        case WM_PAINT:
            if (HDC dc = MessageDC(message)) Paint(dc);
            return;
        case WM_MOUSEMOVE: {
            const int at = ItemAt(LParamToPoint(message.LParam));
            // Separators take no highlight, and moving off every row keeps the last highlight.
            if (at >= 0 && !FItems->Items(at)->IsLine()) Select(at);
            return;
        }
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDBLCLK: {
            TRect client;
            GetClientRect(FWindow, client);
            // Under capture the point is in client coordinates even outside the window, and may be
            // negative.
            if (!PtInRect(client, LParamToPoint(message.LParam))) FTracking = false;  // a click outside closes it
            return;
        }
        case WM_LBUTTONUP:
        case WM_RBUTTONUP: {
            const int at = ItemAt(LParamToPoint(message.LParam));
            // A release over a row chooses it; a release elsewhere leaves the menu open.
            if (at >= 0) Choose(at);
            return;
        }
        case WM_CAPTURECHANGED:
        // Another window taking capture, or a cancel, closes the menu without a choice.
        case WM_CANCELMODE: FTracking = false; return;
        default: DefWindowProc(FWindow, message); return;
        }
    } catch (...) {
        // Exceptions from handlers stop here instead of leaving through message dispatch.
        HandleEventException(this);
    }
}
