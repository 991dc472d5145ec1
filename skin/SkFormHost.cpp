// The host window's procedure while a skinned form panel holds it: the client
// area inside our frame, the frame painted by us, activation for the title
// bar, maximising onto the work area, and the window's shape.
#include "classlib/forms/Application.h"
#include "classlib/forms/Form.h"
#include "classlib/windowing/Regions.h"
#include "classlib/windowing/SystemMetrics.h"
#include "classlib/windowing/WindowPaint.h"
#include "classlib/windowing/WindowTree.h"
#include "skin/SkForm.h"

void TskForm::CallOldWindowProc(TMessage& Message)
{
    if (FOldWindowProc)
        FOldWindowProc(Message);
    else if (FHostForm)
        FHostForm->WndProc(Message);
}

void TskForm::NewParentWndProc(TMessage& Message)
{
    if (FClosingDown || !FHostForm) {
        CallOldWindowProc(Message);
        return;
    }
    switch (Message.Msg) {
    case WM_NCCREATE:
        // A new window of the host (first or re-created) starts without the
        // native caption and frame.
        ClearCaptionBits(false);
        break;
    case WM_NCCALCSIZE:
        if (Message.WParam) {
            auto* params = reinterpret_cast<NCCALCSIZE_PARAMS*>(Message.LParam);
            TRect r = params->rgrc[0];
            r.Bottom = FFormBorderWidth == 3 ? r.Bottom : r.Bottom - FFormBorderWidth + 2;
            params->rgrc[0] = r;
            params->rgrc[1] = r;
            // The default procedure then takes the 3-pixel dialog frame off it.
            CallOldWindowProc(Message);
            Message.Result = WVR_VALIDRECTS;
            return;
        }
        CallOldWindowProc(Message);
        Message.Result = 0;
        return;
    case skThemeBorderMessage: Message.Result = 0; return;
    case WM_NCPAINT:
        if (FHostForm->HandleAllocated() && IsIconic(FHostForm->Handle())) break;
        PaintFormBorder();
        Message.Result = 0;
        return;
    case WM_ACTIVATE:
        if (FTitleBar) FTitleBar->SetActive(LOWORD(Message.WParam) != WA_INACTIVE);
        break;
    case CM_RECREATEWND: {
        const std::shared_ptr<bool> alive = FAlive;
        CallOldWindowProc(Message);
        if (*alive && HostWindowExists()) ClearCaptionBits(true);
        return;
    }
    case WM_SIZE: {
        const std::shared_ptr<bool> alive = FAlive;
        const HWND h = FHostForm->Handle();
        if (IsZoomed(h) && FHostForm->FormStyle() != fsMDIChild) {
            // On the work area of the host's own monitor; our frame's outer
            // lines lie just outside it, as a native frame's would.
            const TRect work = GetMonitorWorkAreaRect(h);
            const TRect target{work.Left - 2, work.Top - 2, work.Right + 2, work.Bottom - 1};
            TRect now;
            GetWindowRect(h, now);
            if (now != target)
                SetWindowPos(h, 0, target.Left, target.Top, target.Width(), target.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
            if (!*alive || !HostWindowExists()) return;
        }
        RedrawWindow(h, nullptr, 0, RDW_FRAME | RDW_INVALIDATE);
        if (FTitleBar) FTitleBar->ProcessMaxBtn();
        RegionWindow();
        CallOldWindowProc(Message);
        // Our frame changes the client area without changing the window's
        // size: the panel follows the client area, not only the window.
        if (*alive && HostWindowExists()) FHostForm->Realign();
        return;
    }
    default: break;
    }
    CallOldWindowProc(Message);
}

void TskForm::OnApplicationMessage(TMsg& Msg, bool& Handled)
{
    if (FClosingDown || !HostWindowExists() || !FTitleBar) return;
    // Alt+Space in the host's window opens the title bar's menu, as it opens a window's system menu.
    if (Msg.message != WM_SYSCHAR || Msg.wParam != ' ') return;
    if (GetAncestorRoot(Msg.hwnd) != FHostForm->Handle()) return;
    TCustomForm* main = Application ? Application->MainForm() : nullptr;
    if (!main) main = FHostForm;
    TRect r;
    if (!main->HandleAllocated() || !GetWindowRect(main->Handle(), r)) return;
    Handled = true;
    FTitleBar->PopupBarMenu(r.Left, r.Top + FTitleBar->Height());
}

void TskForm::RegionWindow()
{
    if (FClosingDown || !HostWindowExists()) return;
    const HWND h = FHostForm->Handle();
    TRect wr;
    if (!GetWindowRect(h, wr)) return;
    const int W = wr.Width(), H = wr.Height(), half = H / 2;
    const int R = std::max(0, RoundCorner()), RB = std::max(0, FRoundCornerBottom);
    auto addRect = [](HRGN into, int l, int t, int r, int b) {
        const HRGN piece = CreateRectRgn(l, t, r, b);
        CombineRgn(into, into, piece, RGN_OR);
        DeleteObject(piece);
    };
    // The upper half with rounded top corners, the lower half with rounded
    // bottom corners; the corners where the halves meet are square.
    const HRGN region = CreateRoundRectRgn(0, 0, W + 1, half + 1, R, R);
    if (R > 0) {
        addRect(region, 0, std::max(0, half - 2 * R), 2 * R, half);
        addRect(region, W - 2 * R, std::max(0, half - 2 * R), W, half);
    }
    const HRGN lower = CreateRoundRectRgn(0, half, W + 1, H + 1, RB, RB);
    if (RB > 0) {
        addRect(lower, 0, half, 2 * RB, std::min(H, half + 2 * RB));
        addRect(lower, W - 2 * RB, half, W, std::min(H, half + 2 * RB));
    }
    CombineRgn(region, region, lower, RGN_OR);
    DeleteObject(lower);
    // Only a new shape is handed to the platform.
    const std::vector<TRect> now = GetWindowRegionRects(h);
    const std::vector<TRect> next = GetRegionRects(region);
    if (now == next) {
        DeleteObject(region);
        return;
    }
    SetWindowRgn(h, region, true);
}
