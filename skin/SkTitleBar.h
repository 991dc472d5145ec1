// The skinned title bar: picture sections that continue the window's top
// band, the caption and picture buttons (control box, close, maximise,
// minimise, help, custom) with hover and pressed pictures, a pop-up menu and
// dragging of the window by the bar.
#pragma once

#include "classlib/controls/Panel.h"
#include "classlib/graphics/Bitmap.h"
#include "classlib/graphics/Picture.h"
#include "skin/SkStyledControl.h"

#include <functional>
#include <memory>
#include <vector>

class TCustomForm;
class TPopupMenu;
class TskPopupMenu;
class TskTitleBar;

enum TskTitleBarBtnType : uint8_t { skMax, skMin, skClose, skHelp, skControlBox, skCustom };
enum TskTitleBarAlign : uint8_t { skLeft, skRight, skClient };

using TskTitleBarButtonClickEvent = std::function<void(TObject* Sender, int ButtonIndex)>;

class TskTitleBarButtons;
class TskTitleBarSections;

// One picture button of the bar.
class TskTitleBarButton : public TPersistent {
public:
    using TCollectionType = TskTitleBarButtons;
    explicit TskTitleBarButton(TskTitleBarButtons* collection);

    TskUIStyle UIStyle() const { return FUIStyle; }
    // Reloads the three pictures (unless skCustom), Transparent and Top from the style.
    void SetUIStyle(TskUIStyle value);
    TskTitleBarBtnType ButtonType() const { return FButtonType; }
    // A second skControlBox in the bar is refused with an error box; the old type stays.
    void SetButtonType(TskTitleBarBtnType value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    // Stored only: the bar draws every button at its own button top.
    int Top() const { return FTop; }
    void SetTop(int value);
    TPopupMenu* ControlBoxMenu() const { return FControlBoxMenu; }
    void SetControlBoxMenu(TPopupMenu* value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    TPicture* PicNormal() { return &FPicNormal; }
    TPicture* PicMouseOn() { return &FPicMouseOn; }
    TPicture* PicMouseDown() { return &FPicMouseDown; }
    int Index() const;

    // The button's action on the bar's form.
    void DoClick();
    void Assign(const TPersistent* source) override;
    TskTitleBar* TitleBar() const;
    TskTitleBarButtons* Collection() const { return FCollection; }

private:
    friend class TskTitleBar;
    friend class TskTitleBarButtons;
    void Changed();
    // Slices b-2, b-1, b of the style's button bitmap as the three pictures.
    void LoadPictures(int base);
    TskTitleBarButtons* FCollection;
    TskUIStyle FUIStyle = TskUIStyle::DeepBlue;
    TskTitleBarBtnType FButtonType = skCustom;
    bool FTransparent = false;
    int FTop = 2;
    TPopupMenu* FControlBoxMenu = nullptr;
    bool FVisible = true;
    TPicture FPicNormal;
    TPicture FPicMouseOn;
    TPicture FPicMouseDown;
};

// One picture section of the bar. The bar uses the sections by position:
// the first is its left piece, the second its right piece, the third its centre.
class TskTitleBarSection : public TPersistent {
public:
    using TCollectionType = TskTitleBarSections;
    explicit TskTitleBarSection(TskTitleBarSections* collection);

    bool AutoSize() const { return FAutoSize; }
    // True copies the picture's width into Width.
    void SetAutoSize(bool value);
    int Width() const { return FWidth; }
    void SetWidth(int value);
    TskTitleBarAlign Align() const { return FAlign; }
    // skClient forces Stretch; a second skClient section is refused with an error box.
    void SetAlign(TskTitleBarAlign value);
    TPicture* Picture() { return &FPicture; }
    bool Stretch() const { return FStretch; }
    void SetStretch(bool value);
    int Index() const;
    void Assign(const TPersistent* source) override;

private:
    friend class TskTitleBarSections;
    void Changed();
    TskTitleBarSections* FCollection;
    bool FAutoSize = false;
    int FWidth = 10;
    TskTitleBarAlign FAlign = skLeft;
    bool FStretch = false;
    TPicture FPicture;
};

// The bar's collections: items in order; a change to any item repaints the bar.
template <class TItem>
class TskTitleBarCollection : public TPersistent {
public:
    explicit TskTitleBarCollection(TskTitleBar* owner) : FOwner(owner) {}
    int Count() const { return static_cast<int>(FItems.size()); }
    TItem* Items(int index) const { return FItems.at(static_cast<size_t>(index)).get(); }
    TItem* Add();
    void Delete(int index);
    void Clear();
    int IndexOf(const TItem* item) const;
    // Item by item.
    void Assign(const TPersistent* source) override;
    TskTitleBar* Owner() const { return FOwner; }
    void Changed();

private:
    TskTitleBar* FOwner;
    std::vector<std::unique_ptr<TItem>> FItems;
};

class TskTitleBarButtons : public TskTitleBarCollection<TskTitleBarButton> {
public:
    using TskTitleBarCollection::TskTitleBarCollection;
};

class TskTitleBarSections : public TskTitleBarCollection<TskTitleBarSection> {
public:
    using TskTitleBarCollection::TskTitleBarCollection;
};

class TskTitleBar : public TCustomPanel, public TskStyledControl {
public:
    explicit TskTitleBar(TComponent* AOwner);
    ~TskTitleBar() override;

    bool Custom() const { return FCustom; }
    void SetCustom(bool value) { FCustom = value; }
    TskFileTheme* FileTheme() const override { return FFileTheme; }
    void SetFileTheme(TskFileTheme* value) override;
    TskUIStyle UIStyle() const override { return FUIStyle; }
    void SetUIStyle(TskUIStyle value) override;
    // Assigning any value applies the automatic height.
    void SetAutoSize(bool value) override;
    TskTitleBarSections* Sections() { return &FSections; }
    void SetSections(const TskTitleBarSections* value) { FSections.Assign(value); }
    TskTitleBarButtons* Buttons() { return &FButtons; }
    void SetButtons(const TskTitleBarButtons* value) { FButtons.Assign(value); }
    int ButtonInterval() const { return FButtonInterval; }
    void SetButtonInterval(int value);
    bool FormActive() const { return FFormActive; }
    // Sets FormActive and repaints.
    void SetActive(bool value);
    int LeftBtnXOffset() const { return FLeftBtnXOffset; }
    void SetLeftBtnXOffset(int value);
    int RightBtnXOffset() const { return FRightBtnXOffset; }
    void SetRightBtnXOffset(int value);
    bool DrawAppIcon() const { return FDrawAppIcon; }
    void SetDrawAppIcon(bool value);
    int RoundCorner() const { return FRoundCorner; }
    void SetRoundCorner(int value) { FRoundCorner = value; }
    int RoundCornerBottom() const { return FRoundCornerBottom; }
    void SetRoundCornerBottom(int value) { FRoundCornerBottom = value; }
    // The top of the buttons and the height of the style's button pictures.
    int ButtonTop() const { return FButtonTop; }
    int BtnPicHeight() const { return FBtnPicHeight; }

    // Gives the maximise buttons the restore pictures while the form is
    // maximised, the maximise pictures otherwise (not when Custom).
    void ProcessMaxBtn();
    // The bar's own menu ("Minimize", "Maximize/Restore", "Close"), enabled
    // by the visible buttons, popped up at a screen point.
    void PopupBarMenu(int X, int Y);
    TskPopupMenu* BarMenu() const { return FBarMenu; }

    // Where each visible button lies (bar coordinates), as the last paint
    // laid them out; the control box's rectangle is its picture's.
    TRect ButtonRect(int index) const;
    // The caption as the last paint drew it (shortened with "..." when it did not fit) and its place.
    const std::string& DrawnCaption() const { return FDrawnCaption; }
    TPoint CaptionOrigin() const { return FCaptionOrigin; }
    // The button under the pointer at the last paint, or -1.
    int HotButton() const { return FHotButton; }
    // The bar sits on a skinned form panel: its art starts 3 pixels higher, in the window's top band.
    bool OnSkinnedForm() const;
    // The form the bar's buttons act on.
    TCustomForm* ParentForm() const;

    TskTitleBarButtonClickEvent OnCustomBtnsClick;
    TskTitleBarButtonClickEvent OnHelpBtnClick;

    void Dispatch(TMessage& Message) override;

protected:
    void Paint() override;
    virtual void DrawSectionsTo(TBitmap& Bitmap);
    virtual void DrawButtons(TBitmap& Bitmap);
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DblClick() override;
    void CMMouseLeave(TMessage& Message) override;
    void WMEraseBkgnd(TMessage& Message) override { Message.Result = 1; }
    void Notification(TComponent* component, TOperation operation) override;
    void Resize() override;

private:
    template <class TItem>
    friend class TskTitleBarCollection;
    friend class TskTitleBarButton;
    friend class TskTitleBarSection;

    struct TLayout {
        std::vector<TRect> Buttons;  // per button; empty for invisible ones
        int ControlBox = -1;
        int CaptionLeft = 0;
        int CaptionRight = 0;  // the leftmost right-hand button's left edge
    };
    TLayout Layout(int width);
    int ButtonAt(const TLayout& layout, TPoint point) const;
    // The button under the current cursor position, or -1.
    int HotButtonNow();
    // Repaints only the buttons whose picture changes with the hot button.
    void RepaintButtons(int oldHot, int newHot);
    void ApplyAutoHeight();
    void BuildStyleSections();
    void BuildBarMenu();
    bool HasVisibleButton(TskTitleBarBtnType type) const;
    void ClickVisibleMax();
    void MinimizeForm();

    bool FCustom = false;
    TskFileTheme* FFileTheme = nullptr;
    TskUIStyle FUIStyle = TskUIStyle::DeepBlue;
    TskTitleBarSections FSections{this};
    TskTitleBarButtons FButtons{this};
    int FButtonInterval = 0;
    bool FFormActive = true;
    int FLeftBtnXOffset = 0;
    int FRightBtnXOffset = 0;
    bool FDrawAppIcon = false;
    int FRoundCorner = 0;
    int FRoundCornerBottom = 0;
    int FHotButton = -1;
    bool FMouseDown = false;
    int FButtonTop = 2;
    int FBtnPicHeight = 19;
    TskPopupMenu* FBarMenu = nullptr;
    bool FFontColorLocked = false;
    TBitmap FOffscreen;
    // Cleared when the bar is freed: a handler run from a button may free it.
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
    std::vector<TRect> FButtonRects;
    std::string FDrawnCaption;
    TPoint FCaptionOrigin;
};
