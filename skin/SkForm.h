// The skinned form panel: dropped on a form (its host), it takes the host's
// window over: the native caption and frame go, the panel fills the client
// area with a skinned title bar along its top, and the window's frame is
// painted in the style's colours.
#pragma once

#include "classlib/controls/Panel.h"
#include "classlib/graphics/Bitmap.h"
#include "skin/SkStyledControl.h"
#include "skin/SkTitleBar.h"

#include <memory>

class TCustomForm;
class TPopupMenu;

// The private message a skinned host answers with the width of a theme
// file's border picture (0 for the built-in styles).
constexpr UINT skThemeBorderMessage = 9923;

class TskForm : public TCustomPanel, public TskStyledControl {
public:
    // With a form as owner, takes that form over (one panel per form).
    explicit TskForm(TComponent* AOwner);
    ~TskForm() override;
    void BeforeDestruction() override;

    bool IsSkinnedForm() const override { return true; }

    bool TitleBarCustom() const { return FTitleBar->Custom(); }
    void SetTitleBarCustom(bool value) { FTitleBar->SetCustom(value); }
    TskFileTheme* FileTheme() const override { return FFileTheme; }
    void SetFileTheme(TskFileTheme* value) override;
    TskUIStyle UIStyle() const override { return FUIStyle; }
    void SetUIStyle(TskUIStyle value) override;
    bool UIStyleAutoUpdateSub() const { return FUIStyleAutoUpdateSub; }
    void SetUIStyleAutoUpdateSub(bool value) { FUIStyleAutoUpdateSub = value; }
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor value);
    // Width of the outer frame line (the panel's own border stays 0).
    int BorderWidth() const { return FFormBorderWidth; }
    void SetBorderWidth(int value);
    bool TitleBarVisible() const { return FTitleBar->Visible(); }
    void SetTitleBarVisible(bool value);
    // Also the host form's caption.
    void SetText(const std::string& value) override;
    TCustomPanel* FormPanel() const { return FFormPanel; }
    // Refused (with an error box) for the form panel itself.
    void SetFormPanel(TCustomPanel* value);
    TskTitleBarButtons* TitleBarButtons() { return FTitleBar->Buttons(); }
    void SetTitleBarButtons(const TskTitleBarButtons* value) { FTitleBar->SetButtons(value); }
    TskTitleBarSections* TitleBarSections() { return FTitleBar->Sections(); }
    void SetTitleBarSections(const TskTitleBarSections* value) { FTitleBar->SetSections(value); }
    bool TitleBarDrawAppIcon() const { return FTitleBar->DrawAppIcon(); }
    void SetTitleBarDrawAppIcon(bool value) { FTitleBar->SetDrawAppIcon(value); }
    // The title bar's font (the panel's own font is its children's parent font).
    TFont* Font() { return FTitleBar->Font(); }
    void SetFont(const TFont* value) { FTitleBar->Font()->Assign(value); }
    TColor MenuBarColor() const { return FMenuBarColor; }
    void SetMenuBarColor(TColor value) { FMenuBarColor = value; }
    int MenuBarHeight() const { return FMenuBarHeight; }
    void SetMenuBarHeight(int value) { FMenuBarHeight = value; }
    int RoundCorner() const { return FTitleBar->RoundCorner(); }
    void SetRoundCorner(int value);
    // -1 counts as 0.
    int RoundCornerBottom() const { return FRoundCornerBottom; }
    void SetRoundCornerBottom(int value);
    TPopupMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu* value);
    std::string Version() const { return "5.8"; }
    void SetVersion(const std::string&) {}
    TskTitleBarButtonClickEvent OnTitleBarCustomBtnsClick() const { return FTitleBar->OnCustomBtnsClick; }
    void SetOnTitleBarCustomBtnsClick(TskTitleBarButtonClickEvent value) { FTitleBar->OnCustomBtnsClick = std::move(value); }
    TskTitleBarButtonClickEvent OnTitleBarHelpBtnClick() const { return FTitleBar->OnHelpBtnClick; }
    void SetOnTitleBarHelpBtnClick(TskTitleBarButtonClickEvent value) { FTitleBar->OnHelpBtnClick = std::move(value); }

    TskTitleBar* TitleBar() const { return FTitleBar; }
    TCustomForm* HostForm() const { return FHostForm; }
    // The host window's frame (left, right and bottom lines, the inner bands
    // and the title bar art over the top band), on the host window.
    void PaintFormBorder();
    // The window's shape from RoundCorner and RoundCornerBottom.
    void RegionWindow();

    // The work area of the monitor that holds the application's main form,
    // else the desktop's.
    static TRect GetWorkAreaRect();

protected:
    void Paint() override;
    void Resize() override;
    void WMEraseBkgnd(TMessage& Message) override { Message.Result = 1; }
    void Notification(TComponent* component, TOperation operation) override;

private:
    void TakeOver(TCustomForm& host);
    void ReleaseHost();
    void NewParentWndProc(TMessage& Message);
    void CallOldWindowProc(TMessage& Message);
    void ClearCaptionBits(bool recalcFrame);
    void RecalcHostFrame();
    bool HostWindowExists() const;
    void OnApplicationMessage(TMsg& Msg, bool& Handled);

    TskTitleBar* FTitleBar = nullptr;
    TCustomForm* FHostForm = nullptr;
    TWndMethod FOldWindowProc;
    bool FHooked = false;
    class TApplicationEvents* FMessageHook = nullptr;
    bool FClosingDown = false;
    TRect FNormalBounds;
    bool FStartMaximized = false;
    TskFileTheme* FFileTheme = nullptr;
    TskUIStyle FUIStyle = TskUIStyle::DeepBlue;
    bool FUIStyleAutoUpdateSub = false;
    TColor FBorderColor = clBlack;
    int FFormBorderWidth = 1;
    TCustomPanel* FFormPanel = nullptr;
    TColor FMenuBarColor = clBtnFace;
    int FMenuBarHeight = 22;
    int FRoundCornerBottom = 0;
    TPopupMenu* FPopupMenu = nullptr;
    TBitmap FOffscreen;
    TBitmap FPattern;
    // Cleared when the panel is freed: the host's procedure may outlive it.
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};
