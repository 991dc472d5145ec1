// The title bar's mouse: hover and pressed pictures, button actions on
// release, dragging the window by the bar and double clicks.
#include "classlib/forms/Application.h"
#include "classlib/forms/Form.h"
#include "classlib/windowing/MessageQueue.h"
#include "classlib/windowing/WindowInput.h"
#include "classlib/windowing/WindowPaint.h"
#include "skin/SkForm.h"
#include "skin/SkPopupMenu.h"
#include "skin/SkTitleBar.h"

namespace {
// Sets the form's window state, also when the form's record of it is behind
// what its window did (a platform restore, a system command).
void SetFormState(TCustomForm& form, TWindowState state)
{
    if (form.WindowState() != state) {
        form.SetWindowState(state);
        return;
    }
    if (!form.HandleAllocated()) return;
    ShowWindow(form.Handle(), state == wsMaximized ? SW_SHOWMAXIMIZED : state == wsMinimized ? SW_MINIMIZE : SW_RESTORE);
}
}  // namespace

void TskTitleBarButton::DoClick()
{
    TskTitleBar* bar = TitleBar();
    if (!bar) return;
    TCustomForm* form = bar->ParentForm();
    if (!form) return;
    switch (FButtonType) {
    case skMax: {
        const bool maximized = form->HandleAllocated() && IsZoomed(form->Handle());
        SetFormState(*form, maximized ? wsNormal : wsMaximized);
        if (!maximized && !bar->OnSkinnedForm()) {
            // Placed as a skinned form's window procedure places its host.
            const TRect work = TskForm::GetWorkAreaRect();
            form->SetBounds(work.Left - 2, work.Top - 2, work.Width() + 4, work.Height() + 1);
        }
        bar->ProcessMaxBtn();
        break;
    }
    case skMin: bar->MinimizeForm(); break;
    case skClose: form->Close(); break;
    case skControlBox:
        if (FControlBoxMenu) {
            TPoint p = bar->ClientToScreen({0, bar->Height()});
            FControlBoxMenu->Popup(std::max(0, p.X), p.Y);
        }
        break;
    case skHelp:
    case skCustom: break;
    }
}

void TskTitleBar::MinimizeForm()
{
    TCustomForm* form = ParentForm();
    if (!form) return;
    if (Application && Application->MainForm() == form && form->HandleAllocated())
        SendMessage(form->Handle(), WM_SYSCOMMAND, SC_MINIMIZE);
    else
        SetFormState(*form, wsMinimized);
}

void TskTitleBar::ClickVisibleMax()
{
    for (int i = 0; i < FButtons.Count(); ++i) {
        TskTitleBarButton* b = FButtons.Items(i);
        if (b->Visible() && b->ButtonType() == skMax) {
            b->DoClick();
            return;
        }
    }
}

void TskTitleBar::RepaintButtons(int oldHot, int newHot)
{
    if (!HandleAllocated()) return;
    for (int i : {oldHot, newHot}) {
        const TRect r = ButtonRect(i);
        // The hot test includes the right and bottom edges: so does the area repainted.
        const TRect area{r.Left, r.Top, r.Right + 1, r.Bottom + 1};
        if (!IsRectEmpty(r)) InvalidateRect(Handle(), &area, false);
    }
}

void TskTitleBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomPanel::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft) return;
    FMouseDown = true;
    const int hot = HotButtonNow();
    RepaintButtons(FHotButton, hot);
    TCustomForm* form = ParentForm();
    if (hot >= 0 || !form || !form->HandleAllocated() || IsZoomed(form->Handle()) || (Shift & ssDouble)) return;
    // A press on the free part of the bar moves the window until the button is released.
    ReleaseCapture();
    SendMessage(form->Handle(), WM_NCLBUTTONDOWN, HTCAPTION, 0);
    FMouseDown = false;
}

void TskTitleBar::MouseMove(TShiftState Shift, int X, int Y)
{
    TCustomPanel::MouseMove(Shift, X, Y);
    const int hot = HotButtonNow();
    if (hot != FHotButton) RepaintButtons(FHotButton, hot);
}

void TskTitleBar::CMMouseLeave(TMessage& Message)
{
    TCustomPanel::CMMouseLeave(Message);
    RepaintButtons(FHotButton, -1);
}

void TskTitleBar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    const std::shared_ptr<bool> alive = FAlive;
    TCustomPanel::MouseUp(Button, Shift, X, Y);
    if (!*alive || Button != mbLeft) return;
    const int hot = HotButtonNow();
    const bool wasDown = FMouseDown;
    FMouseDown = false;
    RepaintButtons(FHotButton, hot);
    if (hot < 0 || !wasDown) return;
    TskTitleBarButton* button = FButtons.Items(hot);
    const TskTitleBarBtnType type = button->ButtonType();
    if (type == skControlBox && !button->ControlBoxMenu()) {
        const TPoint p = ClientToScreen({0, FHeight});
        PopupBarMenu(p.X, p.Y);
        return;
    }
    button->DoClick();
    if (!*alive) return;
    if (type == skCustom && OnCustomBtnsClick) OnCustomBtnsClick(this, hot);
    if (type == skHelp && OnHelpBtnClick) OnHelpBtnClick(this, hot);
}

void TskTitleBar::DblClick()
{
    TCustomPanel::DblClick();
    const int hot = HotButtonNow();
    if (hot < 0) {
        ClickVisibleMax();
    } else if (FButtons.Items(hot)->ButtonType() == skControlBox) {
        if (TCustomForm* form = ParentForm()) form->Close();
    }
}

void TskTitleBar::Dispatch(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCMOUSEMOVE:
        // Frame clicks that reach the bar belong to its form.
        if (TCustomForm* form = ParentForm(); form && form->HandleAllocated()) {
            Message.Result = SendMessage(form->Handle(), Message.Msg, Message.WParam, Message.LParam);
            return;
        }
        break;
    default: break;
    }
    TCustomPanel::Dispatch(Message);
}
