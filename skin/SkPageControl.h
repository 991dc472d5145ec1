// The skinned page control: a strip of picture tabs over a stack of pages.
// The page whose tab is selected is in front and enabled; the others stay
// behind it, disabled. TskTab is the base with the strip; the strip draws
// the tabs with three-part drawing over the style's bar, and scroll buttons
// when the tabs do not fit.
#pragma once

#include "classlib/system/StringList.h"
#include "skin/SkControl.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

enum TskTabPosition : uint8_t { skTop, skBottom };

using TTabActiveNotify = std::function<void(TObject* Sender, int TabIndex)>;
using TTabChangingEvent = std::function<void(TObject* Sender, bool& AllowChange)>;

class TskTabControlTopPanel;

class TskTab : public TskControl<TCustomPanel> {
public:
    ~TskTab() override;

    // The strip's distance from the left edge to the first tab.
    int LeftMargin() const;
    void SetLeftMargin(int value);
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor value);
    TskTabPosition TabPosition() const { return FTabPosition; }
    void SetTabPosition(TskTabPosition value);
    // The selected tab (through the strip); -1 for none.
    int TabIndex() const;
    // The strip of tabs.
    TskTabControlTopPanel* TopPanel() const { return FTopPanel; }

    TTabActiveNotify OnTabActive;
    TNotifyEvent OnChange;
    // Asked before a tab chosen with the mouse is selected; false keeps the old one.
    TTabChangingEvent OnChanging;

protected:
    friend class TskTabControlTopPanel;

    // The strip is made by CreateTopPanel, which a C++ base constructor
    // cannot reach: the concrete class's constructor calls CreateStrip.
    explicit TskTab(TComponent* AOwner);
    void CreateStrip();
    virtual TskTabControlTopPanel* CreateTopPanel() = 0;
    virtual void SetTabIndex(int Index);
    virtual void BorderColorChanged();
    // A tab has been selected (by the mouse or by SetTabIndex).
    virtual void TabActive(int Index) {}
    // A plain tab control passes the style to its own children.
    virtual void UpdateUIStyle(TskUIStyle UIStyle, TskFileTheme* FileTheme);

    // Strip images and height, BorderColor and Color from the style, then UpdateUIStyle.
    void UIStyleChanged() override;
    // Fills the client area with Color and draws the border around the page area.
    void Paint() override;
    // Children (the pages) go inside the border, beside the strip.
    void AdjustClientRect(TRect& Rect) override;
    void AlignControls(TControl* AControl, TRect& Rect) override;
    void Notification(TComponent* component, TOperation operation) override;
    // The strip's place: the top (or bottom) edge, the control's width.
    TRect StripRect();
    void PlaceStrip();

private:
    TskTabControlTopPanel* FTopPanel = nullptr;
    TColor FBorderColor = clBlack;
    TskTabPosition FTabPosition = skTop;
};

// The strip of tabs of a TskTab.
class TskTabControlTopPanel : public TCustomPanel {
public:
    static constexpr int MaxTabs = 64;

    explicit TskTabControlTopPanel(TComponent* AOwner);

    // The tab captions.
    TStringList* Tabs() { return &FTabs; }
    int TabIndex() const { return FTabIndex; }
    // Selects a tab (see the class comment of TskTab); FromMouse asks OnChanging first.
    void SetTabIndex(int Index, bool FromMouse = false);
    int LeftMargin() const { return FLeftMargin; }
    void SetLeftMargin(int value);
    bool TabShown(int Index) const;
    void SetTabShown(int Index, bool value);
    int FirstVisibleTab() const { return FFirstVisibleTab; }
    bool ScrollButtonsNeeded() const { return FScrollButtonsNeeded; }
    // Where tab Index was drawn at the last paint; empty when it was not.
    TRect TabRect(int Index) const;
    // The scroll buttons, right (outer) and left (inner) of the two.
    TRect OuterScrollButtonRect() const;
    TRect InnerScrollButtonRect() const;
    // Active tab height + bar height.
    int StripHeight() const;

    // Reloads the images for the owner's style and tab position.
    void LoadImages();
    // The tabs were rebuilt: TabIndex is kept within them, nothing is selected.
    void TabsChanged();

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void Click() override;
    void DblClick() override;
    void CMMouseLeave(TMessage& Message) override;
    void WMEraseBkgnd(TMessage& Message) override { Message.Result = 1; }

private:
    TskTab& Tab() const;
    bool ScrollButtonsShown() const { return FScrollButtonsNeeded || FFirstVisibleTab > 0; }
    // Draws the bar and the tabs; the index before the first cut-off tab, or
    // the last index when none was cut off.
    int PaintTabs(TCanvas& Canvas);
    void PaintButtons(TCanvas& Canvas);
    // The strip's vertical range of a tab, mirrored for tabs at the bottom.
    int TabTop(bool active) const;
    int TabBottom(bool active) const;
    // The tab under a point, from the widths recorded at the last paint; -1 for none.
    int TabAt(int X, int Y) const;

    TStringList FTabs;
    int FTabIndex = 0;
    int FLeftMargin = 10;
    TBitmap FActiveTabImage;
    TBitmap FInactiveTabImage;
    TBitmap FStripPicture;
    std::array<int, MaxTabs> FTabWidths;
    std::array<bool, MaxTabs> FTabShown;
    int FActiveTabHeight = 0;
    int FFirstVisibleTab = 0;
    bool FScrollButtonsNeeded = false;
    int FHotScrollButton = 0;  // -1 the inner button, 1 the outer one, 0 none
    int FScrollButtonWidth = 0;
    int FScrollButtonHeight = 0;
    bool FSelectingByMouse = false;
    bool FEnsureActiveVisible = false;
    TskOffscreen FOffscreen;
};

// The page control's strip.
class TskPageControlTopPanel : public TskTabControlTopPanel {
public:
    using TskTabControlTopPanel::TskTabControlTopPanel;
};

class TskTabSheet;

class TskPageControl : public TskTab {
public:
    explicit TskPageControl(TComponent* AOwner);
    ~TskPageControl() override;

    TskTabSheet* ActivePage() const { return FActivePage; }
    // Activates the page (a page of another control, or none, is ignored).
    // While loading, a page not yet attached is activated once it attaches.
    void SetActivePage(TskTabSheet* Page);
    // The active page's index, 0 without one; setting activates an existing page.
    int ActivePageIndex() const;
    void SetActivePageIndex(int Index);
    // The page at Index; nullptr outside 0..PageCount()-1.
    TskTabSheet* Pages(int Index) const;
    int PageCount() const { return static_cast<int>(FPages.size()); }
    // Activates the next (or previous) page whose tab is visible, wrapping around.
    void SelectNextPage(bool GoForward);
    // The next (or previous) page with a visible tab after Page, wrapping
    // around; the first (or last) one for a page not in the control; nullptr when none.
    TskTabSheet* FindNextPage(TskTabSheet* Page, bool GoForward) const;
    // The stored "Pages" list of a form description: the pages' names in page
    // order. Once that many pages are attached they are put in this order.
    void LoadPages(std::vector<std::string> Names);

protected:
    friend class TskTabSheet;

    TskTabControlTopPanel* CreateTopPanel() override;
    void BorderColorChanged() override;
    // Activates the page of a selected tab, with focus and events.
    void TabActive(int Index) override;
    // Each page passes the style to its children and takes Color and the page area.
    void UpdateUIStyle(TskUIStyle UIStyle, TskFileTheme* FileTheme) override;
    void Dispatch(TMessage& Message) override;
    void CMColorChanged(TMessage& Message) override;
    void Loaded() override;

private:
    bool LoadingNow() const;
    void InsertPage(TskTabSheet* Page);
    void RemovePage(TskTabSheet* Page);
    // Activation by a path other than a tab selection.
    void ActivatePage(TskTabSheet* Page);
    // Disables and hides the active page when Page is another one.
    void LeavePage(TskTabSheet* Page);
    // Visible, enabled, in front, repainted.
    void ShowPage(TskTabSheet* Page);
    void FocusFirstControl(TskTabSheet* Page);
    // Page indices, tab captions and tab visibility from the page list.
    void PagesChanged();
    void MovePage(TskTabSheet* Page, int Index);
    void TabVisibleChanged(TskTabSheet* Page);
    void SortLoadedPages();

    std::vector<TskTabSheet*> FPages;
    std::vector<std::string> FPageNames;
    TskTabSheet* FActivePage = nullptr;
    TskTabSheet* FPendingActivePage = nullptr;
};

// One page of a TskPageControl. Its Caption is its tab's text.
class TskTabSheet : public TCustomPanel {
public:
    explicit TskTabSheet(TComponent* AOwner);
    ~TskTabSheet() override;

    // The page's position in its page control; -1 outside one. Setting moves
    // the page; an index outside the pages leaves it where it is.
    int PageIndex() const { return FPageIndex; }
    void SetPageIndex(int value);
    bool TabVisible() const { return FTabVisible; }
    void SetTabVisible(bool value);
    TskPageControl* PageControl() const { return FPageControl; }
    // Attaches the page: the page control becomes its parent.
    void SetPageControl(TskPageControl* value);

    TNotifyEvent OnShow;
    TNotifyEvent OnHide;

protected:
    friend class TskPageControl;

    void Paint() override;
    void CMTextChanged(TMessage& Message) override;
    void WMEraseBkgnd(TMessage& Message) override { Message.Result = 1; }
    void DoShow();
    void DoHide();

private:
    TskPageControl* FPageControl = nullptr;
    int FPageIndex = -1;
    bool FTabVisible = true;
    TskOffscreen FOffscreen;
};
