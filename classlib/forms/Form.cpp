// TCustomForm: a top-level window with border styles, placement, focus
// management, closing and modal showing.
#include "classlib/forms/Form.h"

#include "classlib/forms/Application.h"
#include "classlib/system/SysUtils.h"
#include "classlib/windowing/MessageQueue.h"
#include "classlib/windowing/SystemMetrics.h"

#include <algorithm>

TCustomForm::TCustomForm(TComponent* AOwner) : TWinControl(AOwner), FCanvas(this)
{
    // The form starts hidden with FCreating set, so a SetVisible during construction is only
    // recorded and AfterConstruction applies it.
    FVisible = false;
    FControlStyle |= csAcceptsControls;
    FColor = clBtnFace;
    FBrush.SetColor(FColor);
    FParentColor = false;
    FParentFont = false;
    FWidth = 320;
    FHeight = 240;
    FCreating = true;
    // Registers with Screen so ShowModal can find the form and disable it while another form is
    // modal.
    if (Screen) Screen->FForms.push_back(this);
}

TCustomForm::~TCustomForm()
{
    // Free what the form owns while the form part of it is still whole.
    MarkDestroying();
    DestroyComponents();
    // Takes the form out of Screen's list and clears the active-form pointer, so neither keeps a
    // pointer to the freed form.
    if (Screen) {
        std::erase(Screen->FForms, this);
        if (Screen->FActiveForm == this) Screen->FActiveForm = nullptr;
    }
    if (Application) Application->NotifyFormDestroyed(this);
}

void TCustomForm::AfterConstruction()
{
    // FCreating is cleared first so the SetVisible(true) below goes through to the control instead
    // of only being recorded.
    FCreating = false;
    try {
        DoCreate();
    } catch (...) {
        // A failing creation handler is reported; the form is still made.
        HandleEventException(this);
    }
    if (FVisible) {
        // Visibility recorded during creation is applied only after OnCreate, starting from the
        // hidden state.
        FVisible = false;
        SetVisible(true);
    }
}

void TCustomForm::BeforeDestruction()
{
    // OnDestroy runs only if destruction has not already begun. Its exceptions are ignored so
    // destruction continues.
    if (!Destroying()) {
        try {
            DoDestroy();
        } catch (...) {
            HandleEventException(this, TUnhandled::Ignore);
        }
    }
    TWinControl::BeforeDestruction();
    if (Screen) {
        std::erase(Screen->FForms, this);
        if (Screen->FActiveForm == this) Screen->FActiveForm = nullptr;
    }
    if (Application) Application->NotifyFormDestroyed(this);
}

// ---- Properties -------------------------------------------------------------

void TCustomForm::SetBorderStyle(TFormBorderStyle value)
{
    // The border style and icons are turned into window styles in CreateParams, so a change needs
    // the window made again.
    if (value == FBorderStyle) return;
    FBorderStyle = value;
    RecreateWnd();
}

void TCustomForm::SetBorderIcons(TBorderIcons value)
{
    if (value == FBorderIcons) return;
    FBorderIcons = value;
    RecreateWnd();
}

void TCustomForm::SetFormStyle(TFormStyle value)
{
    if (value == FFormStyle) return;
    FFormStyle = value;
    // Stay-on-top is changed on a live window without recreating it. A form with no window yet
    // gets WS_EX_TOPMOST from CreateParams.
    if (HandleAllocated())
        SetWindowPos(FHandle, value == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TCustomForm::SetWindowState(TWindowState value)
{
    if (value == FWindowState) return;
    FWindowState = value;
    // Without a shown window, the state is only stored; CMShowingChanged picks its show command
    // from it.
    if (!HandleAllocated() || !FShowing) return;
    switch (value) {
    case wsMinimized: ShowWindow(FHandle, SW_MINIMIZE); break;
    case wsMaximized: ShowWindow(FHandle, SW_SHOWMAXIMIZED); break;
    case wsNormal: ShowWindow(FHandle, SW_RESTORE); break;
    }
}

namespace {
// The client size of the form's frame, before its window exists.
TRect EstimatedClient(TCustomForm& form, int width, int height)
{
    // Uses the same style bits CreateParams gives each border style, so the estimate matches the
    // frame the window will get.
    uint32_t style = 0, exStyle = 0;
    switch (form.BorderStyle()) {
    case bsNone: style = WS_POPUP; break;
    case bsSingle:
    case bsToolWindow: style = WS_CAPTION | WS_BORDER; break;
    case bsSizeable:
    case bsSizeToolWin: style = WS_CAPTION | WS_THICKFRAME; break;
    case bsDialog:
        style = WS_POPUP | WS_CAPTION;
        exStyle = WS_EX_DLGMODALFRAME;
        break;
    }
    return CalcClientRect(style, exStyle, form.ParentWindow() == 0, {0, 0, width, height});
}
}  // namespace

void TCustomForm::SetClientWidth(int value)
{
    // While loading, the value is kept for Loaded because the border style may still change. For a
    // 320-wide form whose estimated client width is 304, a value of 200 sets the width to 200 +
    // 320 - 304 = 216.
    if (Loading()) {
        // Applied once loaded, with the border style the description ends with.
        FPendingClientWidth = value;
        const TRect c = EstimatedClient(*this, FWidth, FHeight);
        SetWidth(value + FWidth - c.Width());
        return;
    }
    // The client area is the window's: the window is made here if need be.
    HandleNeeded();
    TWinControl::SetClientWidth(value);
}

void TCustomForm::SetClientHeight(int value)
{
    if (Loading()) {
        FPendingClientHeight = value;
        const TRect c = EstimatedClient(*this, FWidth, FHeight);
        SetHeight(value + FHeight - c.Height());
        return;
    }
    HandleNeeded();
    TWinControl::SetClientHeight(value);
}

void TCustomForm::Loaded()
{
    TWinControl::Loaded();
    // The client sizes are worked out again with the final border style; -1 means none was set.
    if (FPendingClientWidth >= 0) {
        const TRect c = EstimatedClient(*this, FWidth, FHeight);
        SetWidth(FPendingClientWidth + FWidth - c.Width());
    }
    if (FPendingClientHeight >= 0) {
        const TRect c = EstimatedClient(*this, FWidth, FHeight);
        SetHeight(FPendingClientHeight + FHeight - c.Height());
    }
    // Cleared so a later Loaded does not apply old sizes again.
    FPendingClientWidth = FPendingClientHeight = -1;
}

TCanvas* TCustomForm::Canvas()
{
    // The canvas needs the form's window, so asking for it may create the window.
    FCanvas.RequireHandle();
    return &FCanvas;
}

// ---- The window -------------------------------------------------------------

void TCustomForm::CreateParams(TCreateParams& Params)
{
    TWinControl::CreateParams(Params);
    Params.WndParent = FParentWindow;
    // A form with no parent window drops the child styles and becomes a top-level window; bsNone
    // and bsDialog get WS_POPUP only then.
    if (!FParentWindow) Params.Style &= ~(WS_CHILD | WS_GROUP | WS_TABSTOP);
    const bool child = FParentWindow != 0;
    switch (FBorderStyle) {
    case bsNone:
        if (!child) Params.Style |= WS_POPUP;
        break;
    case bsSingle:
    case bsToolWindow: Params.Style |= WS_CAPTION | WS_BORDER; break;
    case bsSizeable:
    case bsSizeToolWin: Params.Style |= WS_CAPTION | WS_THICKFRAME; break;
    case bsDialog:
        if (!child) Params.Style |= WS_POPUP;
        Params.Style |= WS_CAPTION;
        Params.ExStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
        break;
    }
    if (FBorderStyle == bsToolWindow || FBorderStyle == bsSizeToolWin) Params.ExStyle |= WS_EX_TOOLWINDOW;
    if (FBorderStyle != bsNone && (FBorderIcons & biSystemMenu)) {
        Params.Style |= WS_SYSMENU;
        // A dialog border gets a system menu but never minimize or maximize boxes.
        if (FBorderStyle != bsDialog) {
            if (FBorderIcons & biMinimize) Params.Style |= WS_MINIMIZEBOX;
            if (FBorderIcons & biMaximize) Params.Style |= WS_MAXIMIZEBOX;
        }
    }
    if (FFormStyle == fsStayOnTop) Params.ExStyle |= WS_EX_TOPMOST;
    // Placement comes last because it centres using Params.Width and Params.Height.
    PlaceWindow(Params);
}

void TCustomForm::PlaceWindow(TCreateParams& Params)
{
    // The area is the screen unless the main form's window replaces it below.
    TRect area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    switch (FPosition) {
    case poDefault:
    case poDefaultPosOnly:
        Params.X = 0;
        Params.Y = 0;
        break;
    case poMainFormCenter:
    case poOwnerFormCenter: {
        TCustomForm* main = Application ? Application->MainForm() : nullptr;
        // The main form's window is used only when there is one, it is not this form and it has a
        // handle; otherwise the form centres on the screen.
        if (main && main != this && main->HandleAllocated()) GetWindowRect(main->FHandle, area);
        [[fallthrough]];
    }
    case poScreenCenter:
    case poDesktopCenter:
        // For a 1920 by 1080 screen and a 320 by 240 form: X = (1920 - 320) / 2 = 800 and Y =
        // (1080 - 240) / 2 = 420. Other positions keep Params.X and Params.Y.
        Params.X = area.Left + (area.Width() - Params.Width) / 2;
        Params.Y = area.Top + (area.Height() - Params.Height) / 2;
        break;
    default: break;
    }
    // The form's own position follows where the window is placed.
    FLeft = Params.X;
    FTop = Params.Y;
}

void TCustomForm::CreateWnd()
{
    TWinControl::CreateWnd();
}

void TCustomForm::SetVisible(bool value)
{
    if (FCreating) {
        FVisible = value;
        return;
    }
    TWinControl::SetVisible(value);
}

void TCustomForm::CMShowingChanged(TMessage&)
{
    if (FShowing) {
        try {
            // OnShow runs before the window appears, and OnHide runs before it is hidden. Handler
            // exceptions are ignored, so the window is still shown or hidden.
            DoShow();
        } catch (...) {
            HandleEventException(this, TUnhandled::Ignore);
        }
        int command = SW_SHOWNORMAL;
        if (FWindowState == wsMaximized) command = SW_SHOWMAXIMIZED;
        if (FWindowState == wsMinimized) command = SW_SHOWMINIMIZED;
        // The show command follows FWindowState, so a state set while hidden takes effect here.
        ShowWindow(FHandle, command);
    } else {
        try {
            DoHide();
        } catch (...) {
            HandleEventException(this, TUnhandled::Ignore);
        }
        ShowWindow(FHandle, SW_HIDE);
    }
}

// ---- Events -----------------------------------------------------------------

void TCustomForm::DoCreate()
{
    if (OnCreate) OnCreate(this);
}

void TCustomForm::DoDestroy()
{
    if (OnDestroy) OnDestroy(this);
}

void TCustomForm::DoShow()
{
    if (OnShow) OnShow(this);
}

void TCustomForm::DoHide()
{
    if (OnHide) OnHide(this);
}

void TCustomForm::DoClose(TCloseAction& Action)
{
    if (OnClose) OnClose(this, Action);
}

void TCustomForm::Activate()
{
    if (OnActivate) OnActivate(this);
}

void TCustomForm::Deactivate()
{
    if (OnDeactivate) OnDeactivate(this);
}

void TCustomForm::Paint()
{
    if (OnPaint) OnPaint(this);
}

void TCustomForm::PaintWindow(HDC dc)
{
    // Paint runs with the canvas bound to the window's device context for this paint only.
    FCanvas.PaintOn(dc, [this] { Paint(); });
}

// ---- Closing ----------------------------------------------------------------

bool TCustomForm::CloseQuery()
{
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    return canClose;
}

void TCustomForm::Close()
{
    // Inside ShowModal, closing only sets mrCancel, which ends the modal loop; CloseQuery and
    // OnClose are not run.
    if (FInModal) {
        FModalResult = mrCancel;
        return;
    }
    if (!CloseQuery()) return;
    // OnClose starts with caHide and may change it; caNone keeps the form open.
    TCloseAction action = caHide;
    DoClose(action);
    if (action == caNone) return;
    // For the main form, any action other than caNone ends the application.
    if (Application && Application->MainForm() == this) {
        Application->Terminate();
    } else if (action == caHide) {
        Hide();
    } else if (action == caMinimize) {
        SetWindowState(wsMinimized);
    } else {
        Release();
    }
}

void TCustomForm::Release()
{
    // Release frees nothing itself: it posts CM_RELEASE to the application's window with the form
    // as the lParam.
    if (Application) PostMessage(Application->Handle(), CM_RELEASE, 0, reinterpret_cast<LPARAM>(this));
}

void TCustomForm::CMRelease(TMessage&)
{
    Release();
}

int TCustomForm::ShowModal()
{
    // Throws if the form is visible, disabled or already modal.
    if (FVisible || !FEnabled || FInModal) throw EInvalidOperation("Cannot make a visible window modal");
    std::vector<TCustomForm*> disabled;
    if (Screen) {
        for (TCustomForm* f : Screen->FForms) {
            // Only forms whose windows are currently enabled are disabled and remembered, so
            // restore re-enables just those.
            if (f == this || !f->HandleAllocated() || !IsWindowEnabled(f->FHandle)) continue;
            EnableWindow(f->FHandle, false);
            disabled.push_back(f);
        }
    }
    auto restore = [&] {
        for (TCustomForm* f : disabled)
            if (Screen && std::find(Screen->FForms.begin(), Screen->FForms.end(), f) != Screen->FForms.end() && f->HandleAllocated())
                EnableWindow(f->FHandle, true);
    };
    FInModal = true;
    FModalResult = mrNone;
    if (Application) Application->ModalStarted();
    try {
        Show();
        // Pumps messages one at a time until a modal result is set. If the application is
        // terminating or stalled, or the window is gone, the result is forced to mrCancel.
        while (FModalResult == mrNone) {
            Application->HandleMessage();
            if (Application->Terminated() || Application->Stalled() || !HandleAllocated()) FModalResult = mrCancel;
        }
    } catch (...) {
        // On an exception, the modal state and the other forms are put back before rethrowing.
        FInModal = false;
        if (Application) Application->ModalFinished();
        restore();
        throw;
    }
    const TModalResult result = FModalResult;
    restore();
    Hide();
    FInModal = false;
    if (Application) Application->ModalFinished();
    return result;
}

// ---- Focus ------------------------------------------------------------------

void TCustomForm::SetActiveControl(TWinControl* control)
{
    if (control == FActiveControl) return;
    // The control must be inside this form and not the form itself. It must also be able to take
    // focus, except while loading.
    if (control && !(control != this && GetParentForm(control) == this && (Loading() || control->CanFocus())))
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    FActiveControl = control;
    // Focus moves only when the form is active and not loading; otherwise WMActivate focuses
    // FActiveControl later.
    if (!Loading() && FActive && control) ::SetFocus(control->Handle());
}

void TCustomForm::FocusControl(TWinControl* control)
{
    SetActiveControl(control);
    // Unlike SetActiveControl, this also focuses the control when the form is inactive but visible
    // and enabled.
    if (!FActive && control && FVisible && FEnabled) ::SetFocus(control->Handle());
}

void TCustomForm::SetFocus()
{
    if (!FVisible || !FEnabled) throw EInvalidOperation("Cannot focus a disabled or invisible window");
    ::SetFocus(FActiveControl && FActiveControl->CanFocus() ? FActiveControl->Handle() : Handle());
}

bool TCustomForm::SetFocusedControl(TWinControl* control)
{
    if (!control) return false;
    FActiveControl = control == this ? nullptr : control;
    if (Screen) Screen->FActiveForm = this;
    // The csFocusing flag stops a CM_ENTER or CM_EXIT handler from focusing the same control again
    // while this walk runs; such a nested call returns false.
    if (control->ControlState() & csFocusing) return false;
    control->SetControlState(control->ControlState() | csFocusing);
    try {
        if (!FFocusedControl) FFocusedControl = this;
        // Leave the controls that do not hold the new one, then enter down to it.
        while (FFocusedControl && !FFocusedControl->ContainsControl(control)) {
            TWinControl* leaving = FFocusedControl;
            FFocusedControl = FFocusedControl->Parent();
            leaving->Perform(CM_EXIT);
        }
        // For example, moving from Panel1.Edit1 to Panel2.Edit2 exits Edit1 and then Panel1, stops
        // at the form, and enters Panel2 and then Edit2. The inner loop finds the child of
        // FFocusedControl on the path to control.
        while (FFocusedControl && FFocusedControl != control) {
            TWinControl* step = control;
            while (step->Parent() != FFocusedControl) step = step->Parent();
            FFocusedControl = step;
            step->Perform(CM_ENTER);
        }
        if (!FFocusedControl) FFocusedControl = control;
    } catch (...) {
        // The flag is cleared on both paths, so a throwing handler does not leave the control
        // blocked.
        control->SetControlState(control->ControlState() & ~csFocusing);
        throw;
    }
    control->SetControlState(control->ControlState() & ~csFocusing);
    // Controls that act on where the focus is (a default button) look again.
    Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(control));
    return true;
}

void TCustomForm::FocusedControlGone(TWinControl* control)
{
    // When a control leaves, the focused pointer moves up to its parent and the active control is
    // cleared, so neither points inside it.
    if (control->ContainsControl(FFocusedControl)) FFocusedControl = control->Parent();
    if (control->ContainsControl(FActiveControl)) FActiveControl = nullptr;
}

// ---- Messages ---------------------------------------------------------------

void TCustomForm::Dispatch(TMessage& Message)
{
    // Only these four messages get form handling; everything else goes to TWinControl.
    switch (Message.Msg) {
    case WM_ACTIVATE: WMActivate(Message); break;
    case WM_CLOSE: WMClose(Message); break;
    case WM_SYSCOMMAND: WMSysCommand(Message); break;
    case CM_RELEASE: CMRelease(Message); break;
    default: TWinControl::Dispatch(Message); break;
    }
}

void TCustomForm::WMActivate(TMessage& Message)
{
    const bool active = LOWORD(Message.WParam) != WA_INACTIVE;
    // Repeated activation messages that do not change the state are ignored.
    if (active == FActive) return;
    FActive = active;
    if (active) {
        if (Screen) Screen->FActiveForm = this;
        // With no active control, the first tab-order control is taken. One that cannot take focus
        // is dropped, and then the form's own window takes focus.
        if (!FActiveControl) FActiveControl = FindNextControl(nullptr, true, true, false);
        if (FActiveControl && !FActiveControl->CanFocus()) FActiveControl = nullptr;
        ::SetFocus(FActiveControl ? FActiveControl->Handle() : FHandle);
        Activate();
    } else {
        Deactivate();
    }
}

void TCustomForm::WMClose(TMessage&)
{
    Close();
}

void TCustomForm::WMSysCommand(TMessage& Message)
{
    DefaultHandler(Message);
}

void TCustomForm::WMSetFocus(TMessage& Message)
{
    TWinControl::WMSetFocus(Message);
}

void TCustomForm::WMNCDestroy(TMessage& Message)
{
    // Decided before the base handler runs: the window's end came from outside when neither the
    // form's own handle destruction nor the component's destruction is under way.
    const bool fromOutside = !(FControlState & csDestroyingHandle) && !Destroying();
    TWinControl::WMNCDestroy(Message);
    FActive = false;
    // The window went away under us (its foreign parent was destroyed): a
    // main form without a window can never close, so the program ends.
    if (fromOutside && Application && Application->MainForm() == this) Application->Terminate();
}

void TCustomForm::CMDialogKey(TMessage& Message)
{
    // Keys pressed with Alt go straight to the base handler.
    if (!(GetShiftState() & ssAlt)) {
        switch (Message.WParam) {
        case VK_TAB:
            if (!(GetShiftState() & ssCtrl)) {
                // Only a control to move to makes Tab a dialog key.
                if (TWinControl* next = FindNextControl(FActiveControl, !(GetShiftState() & ssShift), true, false)) {
                    next->SetFocus();
                    Message.Result = 1;
                    return;
                }
            }
            break;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
            if (FActiveControl && FActiveControl->Parent()) {
                // The arrows move among the active control's siblings inside its parent; right and
                // down go forward.
                FActiveControl->Parent()->SelectNext(FActiveControl, Message.WParam == VK_RIGHT || Message.WParam == VK_DOWN, false);
                Message.Result = 1;
                return;
            }
            break;
        default: break;
        }
    }
    TWinControl::CMDialogKey(Message);
}

TCustomForm* GetParentForm(const TControl* control)
{
    // Returns null for a null control or when its host form is not a TCustomForm.
    return control ? dynamic_cast<TCustomForm*>(control->HostForm()) : nullptr;
}
