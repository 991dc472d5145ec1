// The skinned form panel: taking over its host form, its properties and
// style, and giving the host back.
#include "skin/SkForm.h"

#include "classlib/forms/Application.h"
#include "classlib/forms/ApplicationEvents.h"
#include "classlib/forms/Form.h"
#include "classlib/menus/Menus.h"
#include "classlib/windowing/Regions.h"
#include "classlib/windowing/SystemMetrics.h"
#include "classlib/windowing/WindowPaint.h"
#include "classlib/windowing/WindowTree.h"
#include "skin/SkFileTheme.h"
#include "skin/SkStyleApply.h"
#include "skin/SkUtils.h"

namespace {
// Theme entry indices read through GetThemeInt and GetThemeColor.
constexpr int kFormRoundCornerInt = 14;
constexpr int kFormBackgroundColor = 15;
constexpr int kFormBorderColor = 16;
constexpr int kFormBorderWidthInt = 17;
constexpr int kMinHostHeight = 50;
constexpr int kMinHostWidth = 125;

// Registration runs while this file's static objects are set up; the bool only gives it a place to
// run.
const bool kPublished = (RegisterPublishedProperties<TskForm>(
                             {"TitleBarCustom", "FileTheme", "UIStyle", "UIStyleAutoUpdateSub", "BorderColor",
                              "BorderWidth", "TitleBarVisible", "BiDiMode", "Color", "Caption", "FormPanel",
                              "TitleBarButtons", "TitleBarSections", "TitleBarDrawAppIcon", "Font", "Menu",
                              "MenuBarColor", "MenuBarHeight", "RoundCorner", "RoundCornerBottom", "PopupMenu",
                              "Version", "OnTitleBarCustomBtnsClick", "OnTitleBarHelpBtnClick", "OnMouseDown",
                              "OnMouseMove", "OnClick", "OnMouseUp"}),
                         true);

bool HasSkinnedFormPanel(TCustomForm& host)
{
    // Only the first skinned panel of a form takes it over. Later ones keep a plain DeepBlue
    // style.
    for (int i = 0; i < host.ControlCount(); ++i)
        if (dynamic_cast<TskForm*>(host.Controls(i))) return true;
    return false;
}
}  // namespace

TskForm::TskForm(TComponent* AOwner) : TCustomPanel(AOwner)
{
    FControlStyle &= ~csSetCaption;
    FControlStyle |= csOpaque;
    FTitleBar = &Create<TskTitleBar>();
    FTitleBar->SetParent(this);
    // The title bar gets four buttons, added in this order.
    for (TskTitleBarBtnType type : {skControlBox, skClose, skMax, skMin}) FTitleBar->Buttons()->Add()->SetButtonType(type);
    auto* host = dynamic_cast<TCustomForm*>(AOwner);
    if (host && !HasSkinnedFormPanel(*host))
        TakeOver(*host);
    else
        SetUIStyle(TskUIStyle::DeepBlue);
}

void TskForm::TakeOver(TCustomForm& host)
{
    FHostForm = &host;
    host.FreeNotification(this);
    // Host and panel both get the same minimum of 125 x 50.
    host.Constraints()->SetMinHeight(kMinHostHeight);
    host.Constraints()->SetMinWidth(kMinHostWidth);
    Constraints()->SetMinHeight(kMinHostHeight);
    Constraints()->SetMinWidth(kMinHostWidth);
    FNormalBounds = host.BoundsRect();
    // The bounds and maximized state are recorded before the panel restyles the host.
    FStartMaximized = host.WindowState() == wsMaximized;
    FMenuBarColor = Color();
    FMenuBarHeight = 22;
    FUIStyleAutoUpdateSub = false;
    SetBevelInner(bvNone);
    SetBevelOuter(bvNone);
    TCustomPanel::SetBorderWidth(0);
    SetParent(&host);
    SetAlign(alClient);
    SetUIStyle(TskUIStyle::DeepBlue);
    SetCaption(host.Caption());
    FTitleBar->SetVisible(true);
    host.SetScaled(false);
    const TFormBorderStyle border = host.BorderStyle();
    // Borderless, single and tool-window hosts become dialogs; any other border style is left as
    // it is.
    if (border == bsNone || border == bsSingle || border == bsToolWindow) host.SetBorderStyle(bsDialog);
    // Messages go through our procedure first; a freed panel only passes them on.
    FOldWindowProc = host.WindowProc;
    // The lambda holds its own copy of the alive flag, so after the panel is destroyed the host's
    // messages go to the saved procedure, or to WndProc when none was saved.
    host.WindowProc = [this, alive = FAlive, old = FOldWindowProc, hostForm = &host](TMessage& m) {
        if (*alive) {
            NewParentWndProc(m);
        } else if (old) {
            old(m);
        } else {
            hostForm->WndProc(m);
        }
    };
    FHooked = true;
    // Before the host has a handle there is nothing to change; the frame is recalculated once at
    // the end either way.
    if (host.HandleAllocated()) ClearCaptionBits(false);
    FMessageHook = &Create<TApplicationEvents>();
    FMessageHook->OnMessage = [this](TMsg& msg, bool& handled) { OnApplicationMessage(msg, handled); };
    RecalcHostFrame();
}

TskForm::~TskForm()
{
    *FAlive = false;
    ReleaseHost();
}

void TskForm::BeforeDestruction()
{
    FClosingDown = true;
    ReleaseHost();
    TCustomPanel::BeforeDestruction();
}

void TskForm::ReleaseHost()
{
    FClosingDown = true;
    TCustomForm* host = FHostForm;
    // FHooked makes repeated calls from BeforeDestruction and the destructor run only once.
    if (!host || !FHooked) return;
    FHooked = false;
    host->WindowProc = FOldWindowProc;
    if (host->Destroying() || !host->HandleAllocated()) return;
    // The host gets its caption, frame and plain shape back.
    const HWND h = host->Handle();
    SetWindowLong(h, GWL_STYLE, GetWindowLong(h, GWL_STYLE) | static_cast<int32_t>(WS_CAPTION));
    // A null region gives the host back its plain shape. SWP_FRAMECHANGED makes the restored
    // caption bit take effect.
    SetWindowRgn(h, 0, false);
    SetWindowPos(h, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void TskForm::Notification(TComponent* component, TOperation operation)
{
    TCustomPanel::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == FHostForm) {
        // The host goes first (its window procedure goes with it).
        FHooked = false;
        FHostForm = nullptr;
        FClosingDown = true;
    }
    if (component == FFileTheme) {
        FFileTheme = nullptr;
        if (!Destroying()) {
            SetUIStyle(TskUIStyle::DeepBlue);
            // Children are reset to DeepBlue as well, since they may have used the freed theme.
            ContainerApplyUIStyle(this, TskUIStyle::DeepBlue, nullptr);
        }
    }
    if (component == FFormPanel) FFormPanel = nullptr;
    if (component == FPopupMenu) FPopupMenu = nullptr;
    if (component == FMessageHook) FMessageHook = nullptr;
    if (component == FTitleBar) FTitleBar = nullptr;
}

bool TskForm::HostWindowExists() const
{
    return FHostForm && !FHostForm->Destroying() && FHostForm->HandleAllocated();
}

void TskForm::RecalcHostFrame()
{
    if (!HostWindowExists()) return;
    SetWindowPos(FHostForm->Handle(), 0, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void TskForm::ClearCaptionBits(bool recalcFrame)
{
    if (!FHostForm) return;
    const HWND h = FHostForm->Handle();
    const uint32_t style = static_cast<uint32_t>(GetWindowLong(h, GWL_STYLE));
    // When the caption bit is already clear, nothing is changed and the frame is not recalculated.
    if (!(style & WS_CAPTION)) return;
    SetWindowLong(h, GWL_STYLE, static_cast<int32_t>(style & ~WS_CAPTION));
    if (recalcFrame) RecalcHostFrame();
}

// ---- Properties -------------------------------------------------------------

void TskForm::SetFileTheme(TskFileTheme* value)
{
    if (value == FFileTheme) return;
    if (FFileTheme) FFileTheme->RemoveFreeNotification(this);
    FFileTheme = value;
    if (FFileTheme) FFileTheme->FreeNotification(this);
    // Reapplying the style rereads its values from the new theme.
    if (FUIStyle == TskUIStyle::FromThemeFile) SetUIStyle(FUIStyle);
}

void TskForm::SetUIStyle(TskUIStyle value)
{
    FUIStyle = value;
    FBorderColor = GetThemeColor(FFileTheme, value, kFormBorderColor);
    FFormBorderWidth = GetThemeInt(FFileTheme, value, kFormBorderWidthInt);
    SetColor(GetThemeColor(FFileTheme, value, kFormBackgroundColor));
    // The menu bar colour follows the new background colour.
    FMenuBarColor = Color();
    FRoundCornerBottom = 0;
    TskUIStyle table = value;
    UsingFileTheme(FFileTheme, value, table);
    // The pattern is cleared first, so only the MacOS and Protein tables end up with a background
    // pattern.
    FPattern.SetSize(0, 0);
    if (table == TskUIStyle::MacOS) FPattern.LoadFromResourceName("MACOS_FORM_BACKGROUND");
    if (table == TskUIStyle::Protein) FPattern.LoadFromResourceName("PROTEIN_FORM_BACKGROUND");
    if (FTitleBar) {
        // The title bar gets the theme before the style, so the style reads the new theme's
        // values.
        FTitleBar->SetFileTheme(FFileTheme);
        FTitleBar->SetUIStyle(value);
        FTitleBar->SetRoundCorner(GetThemeInt(FFileTheme, value, kFormRoundCornerInt));
    }
    if (FUIStyleAutoUpdateSub) ContainerApplyUIStyle(this, value, FFileTheme);
    RecalcHostFrame();
    Invalidate();
    // The host frame is redrawn because border colour and width changed.
    if (HostWindowExists()) RedrawWindow(FHostForm->Handle(), nullptr, 0, RDW_FRAME | RDW_INVALIDATE);
}

void TskForm::SetBorderColor(TColor value)
{
    FBorderColor = value;
    PaintFormBorder();
}

void TskForm::SetBorderWidth(int value)
{
    FFormBorderWidth = value;
    // The client insets depend on it.
    RecalcHostFrame();
    PaintFormBorder();
}

void TskForm::SetTitleBarVisible(bool value)
{
    if (!FTitleBar) return;
    FTitleBar->SetVisible(value);
    PaintFormBorder();
}

void TskForm::SetText(const std::string& value)
{
    TCustomPanel::SetText(value);
    if (FTitleBar) FTitleBar->SetCaption(value);
    if (FHostForm && !FHostForm->Destroying()) FHostForm->SetCaption(value);
}

void TskForm::SetFormPanel(TCustomPanel* value)
{
    if (value == this) {
        ShowSkinErrorBox("Sorry, you can't select the Form assign to FormPanel property");
        return;
    }
    if (value == FFormPanel) return;
    if (FFormPanel) FFormPanel->RemoveFreeNotification(this);
    FFormPanel = value;
    if (!FFormPanel) return;
    FFormPanel->FreeNotification(this);
    // A plain TPanel loses its bevels, border and caption so it blends into the form.
    FFormPanel->SetAlign(alClient);
    if (auto* plain = dynamic_cast<TPanel*>(FFormPanel)) {
        plain->SetBevelInner(bvNone);
        plain->SetBevelOuter(bvNone);
        plain->SetBorderWidth(0);
        plain->SetCaption("");
    }
}

void TskForm::SetRoundCorner(int value)
{
    if (FTitleBar) FTitleBar->SetRoundCorner(value);
    RegionWindow();
}

void TskForm::SetRoundCornerBottom(int value)
{
    FRoundCornerBottom = value;
    RegionWindow();
}

void TskForm::SetPopupMenu(TPopupMenu* value)
{
    if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
    FPopupMenu = value;
    if (FPopupMenu) FPopupMenu->FreeNotification(this);
}

void TskForm::Resize()
{
    TCustomPanel::Resize();
    // A top-aligned title bar needs the children laid out again after a size change.
    if (FTitleBar && FTitleBar->Align() == alTop) Realign();
}

TRect TskForm::GetWorkAreaRect()
{
    TCustomForm* main = Application ? Application->MainForm() : nullptr;
    // The main form's monitor is used when it has a window; otherwise the system work area is
    // returned.
    if (main && main->HandleAllocated()) return GetMonitorWorkAreaRect(main->Handle());
    return ::GetWorkAreaRect();
}
