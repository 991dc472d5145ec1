// TskPageControl: the page list, activating pages and keeping the strip's
// tabs in step with the pages.
#include "skin/SkPageControl.h"

#include "classlib/forms/Form.h"
#include "classlib/system/Exceptions.h"
#include "skin/SkStyleApply.h"

#include <algorithm>

namespace {

// Registers the shared tab properties under TskTab as well as the page control's own three, once
// for the whole program.
void RegisterPageControlProperties()
{
    static const bool registered = [] {
        RegisterPublishedProperties<TskTab>(
            {"Align", "FileTheme", "UIStyle", "LeftMargin", "BorderColor", "Color", "Font", "Visible",
             "TabPosition", "Anchors", "Constraints", "Enabled", "FullRepaint", "Locked", "ParentColor",
             "ParentFont", "ParentShowHint", "ShowHint", "TabOrder", "TabStop", "OnClick", "OnDblClick",
             "OnEnter", "OnExit", "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnResize", "OnTabActive", "OnChange",
             "OnChanging"});
        RegisterPublishedProperties<TskPageControl>({"ActivePage", "PageCount", "Pages"});
        return true;
    }();
    (void)registered;
}

}  // namespace

TskPageControl::TskPageControl(TComponent* AOwner) : TskTab(AOwner)
{
    RegisterPageControlProperties();
    // The strip starts with its default tabs removed, so the control shows no tabs until pages
    // join through InsertPage.
    CreateStrip();
    TopPanel()->Tabs()->Clear();
    TopPanel()->TabsChanged();
}

TskPageControl::~TskPageControl() = default;

TskTabControlTopPanel* TskPageControl::CreateTopPanel()
{
    // CreateStrip gets the page control's kind of strip here in place of the tab control's.
    return &Create<TskPageControlTopPanel>();
}

bool TskPageControl::LoadingNow() const
{
    return IsLoadingOrDestroying();
}

void TskPageControl::Loaded()
{
    TskTab::Loaded();
    // A pending active page only matters while pages are being loaded; clearing it stops later
    // insertions from jumping back to it.
    FPendingActivePage = nullptr;
}

TskTabSheet* TskPageControl::Pages(int Index) const
{
    // An index outside 0 to PageCount()-1, such as -1 or PageCount(), gives null rather than
    // failing.
    return Index >= 0 && Index < PageCount() ? FPages[static_cast<size_t>(Index)] : nullptr;
}

int TskPageControl::ActivePageIndex() const
{
    // With no active page this reports 0, the same value as the first page.
    return FActivePage ? FActivePage->PageIndex() : 0;
}

void TskPageControl::SetActivePageIndex(int Index)
{
    if (TskTabSheet* page = Pages(Index)) SetActivePage(page);
}

void TskPageControl::SetActivePage(TskTabSheet* Page)
{
    // A form description may name the active page before the page joins.
    if (Loading()) FPendingActivePage = Page;
    if (!Page || Page->FPageControl != this) return;
    ActivatePage(Page);
}

TskTabSheet* TskPageControl::FindNextPage(TskTabSheet* Page, bool GoForward) const
{
    const int count = PageCount();
    if (count == 0) return nullptr;
    const auto it = std::find(FPages.begin(), FPages.end(), Page);
    // For a page not in the list, the start is chosen so that the first step lands on an end. With
    // 4 pages, going back from start 0 gives ((0-1)%4+4)%4 = 3, and going forward from start 3
    // gives 0.
    int start = it == FPages.end() ? (GoForward ? count - 1 : 0) : static_cast<int>(it - FPages.begin());
    // The count steps reach every page, the start page last, so the start page itself comes back
    // when it is the only one with a visible tab; null means no tab is visible.
    for (int step = 1; step <= count; ++step) {
        const int i = ((start + (GoForward ? step : -step)) % count + count) % count;
        if (FPages[static_cast<size_t>(i)]->TabVisible()) return FPages[static_cast<size_t>(i)];
    }
    return nullptr;
}

void TskPageControl::SelectNextPage(bool GoForward)
{
    TskTabSheet* next = FindNextPage(FActivePage, GoForward);
    if (next && next != FActivePage) SetActivePage(next);
}

void TskPageControl::LoadPages(std::vector<std::string> Names)
{
    FPageNames = std::move(Names);
    // Sorting waits until at least as many pages as names are present; otherwise InsertPage sorts
    // when the counts become equal.
    if (!FPageNames.empty() && FPages.size() >= FPageNames.size()) SortLoadedPages();
}

// ---- Activation -------------------------------------------------------------

void TskPageControl::LeavePage(TskTabSheet* Page)
{
    // The old page is disabled and told it is hidden but stays visible; the new page is simply
    // brought to the front over it.
    if (!FActivePage || FActivePage == Page) return;
    TskTabSheet* old = FActivePage;
    old->SetEnabled(false);
    old->DoHide();
}

void TskPageControl::ShowPage(TskTabSheet* Page)
{
    Page->SetVisible(true);
    Page->SetEnabled(true);
    Page->BringToFront();
    Page->Invalidate();
}

void TskPageControl::FocusFirstControl(TskTabSheet* Page)
{
    // Non-windowed controls come first: a page starting with an image keeps the focus where it is.
    if (Page->ControlCount() == 0) return;
    // Only the first control in the page's list is tried; when it is not a windowed control, the
    // cast gives null and the focus does not move.
    auto* first = dynamic_cast<TWinControl*>(Page->Controls(0));
    TCustomForm* form = GetParentForm(this);
    if (!first || !form || !first->Visible() || !first->CanFocus()) return;
    try {
        form->SetActiveControl(first);
    } catch (const Exception&) {
        // It could not take the focus at this moment; the page is shown all the same.
    }
}

void TskPageControl::TabActive(int Index)
{
    TskTabSheet* page = Pages(Index);
    if (!page) return;
    LeavePage(page);
    FActivePage = page;
    ShowPage(page);
    // During loading the page is still shown and gets DoShow, but no focus is moved and no
    // OnTabActive or OnChange event fires.
    const bool loading = LoadingNow();
    if (!loading) FocusFirstControl(page);
    page->DoShow();
    if (loading) return;
    // OnTabActive fires before OnChange, and both fire after the page is shown and focused.
    if (OnTabActive) OnTabActive(this, Index);
    if (OnChange) OnChange(this);
}

void TskPageControl::ActivatePage(TskTabSheet* Page)
{
    // A null page, or one that belongs to another control, is ignored.
    if (!Page || Page->FPageControl != this) return;
    LeavePage(Page);
    FActivePage = Page;
    TskTabControlTopPanel* strip = TopPanel();
    if (strip && strip->TabIndex() != Page->PageIndex()) {
        // A new index selects the tab, which shows the page with focus and events.
        strip->SetTabIndex(Page->PageIndex());
        // Shown by then, unless the tab could not be selected; a handler may
        // also have moved on to another page meanwhile.
        if (strip->TabIndex() == Page->PageIndex() || FActivePage != Page) return;
    }
    // Reached when there is no strip, when the strip already has this index, or when selecting the
    // tab did not take.
    ShowPage(Page);
    Page->DoShow();
}

// ---- The page list ----------------------------------------------------------

void TskPageControl::PagesChanged()
{
    TskTabControlTopPanel* strip = TopPanel();
    // Page indices are renumbered on every change to the list, so PageIndex always matches the
    // position in FPages.
    for (size_t i = 0; i < FPages.size(); ++i) FPages[i]->FPageIndex = static_cast<int>(i);
    if (!strip) return;
    TStringList& tabs = *strip->Tabs();
    tabs.Clear();
    for (TskTabSheet* page : FPages) tabs.Add(page->Caption());
    // Slots past the last page are marked shown, so only a real page with a hidden tab hides its
    // slot.
    for (int i = 0; i < TskTabControlTopPanel::MaxTabs; ++i)
        strip->SetTabShown(i, i >= PageCount() || FPages[static_cast<size_t>(i)]->TabVisible());
    strip->TabsChanged();
}

void TskPageControl::InsertPage(TskTabSheet* Page)
{
    // A page already in the list is not added twice.
    if (std::find(FPages.begin(), FPages.end(), Page) != FPages.end()) return;
    Page->FPageControl = this;
    Page->SetColor(Color());
    FPages.push_back(Page);
    PagesChanged();
    // Each page that joins becomes active, so after a run of insertions the last one is active,
    // unless a pending page is restored just below.
    ActivatePage(Page);
    if (!FPageNames.empty() && FPages.size() == FPageNames.size()) SortLoadedPages();
    // The page a form description named active stays so while pages join.
    if (FPendingActivePage && FPendingActivePage != FActivePage && FPendingActivePage->FPageControl == this)
        ActivatePage(FPendingActivePage);
}

void TskPageControl::RemovePage(TskTabSheet* Page)
{
    const auto it = std::find(FPages.begin(), FPages.end(), Page);
    if (it == FPages.end()) return;
    const int index = static_cast<int>(it - FPages.begin());
    const bool wasActive = Page == FActivePage;
    FPages.erase(it);
    Page->FPageControl = nullptr;
    Page->FPageIndex = -1;
    if (FPendingActivePage == Page) FPendingActivePage = nullptr;
    if (wasActive) FActivePage = nullptr;
    // While the control is being destroyed, the tabs are not rebuilt and no other page is
    // activated.
    if (Destroying()) return;
    PagesChanged();
    if (FPages.empty()) return;
    // When the active page goes, the page before it takes over, or the new first page. For
    // example, removing index 2 activates index 1, and removing index 0 activates the new index 0.
    ActivatePage(wasActive ? FPages[static_cast<size_t>(std::max(index - 1, 0))] : FActivePage);
}

void TskPageControl::MovePage(TskTabSheet* Page, int Index)
{
    const auto it = std::find(FPages.begin(), FPages.end(), Page);
    // A page not in the list, an index out of range, or the page's current position leaves the
    // list unchanged.
    if (it == FPages.end() || Index < 0 || Index >= PageCount() || Index == Page->PageIndex()) return;
    FPages.erase(it);
    FPages.insert(FPages.begin() + Index, Page);
    PagesChanged();
    // Re-activating brings the strip's tab index back in line with the active page's new position.
    ActivatePage(FActivePage);
}

void TskPageControl::SortLoadedPages()
{
    // Named pages come first in name order, each page used once; pages with no name match keep
    // their order after them. For example, the names B, A with pages A, B, C give B, A, C.
    std::vector<TskTabSheet*> sorted;
    for (const std::string& name : FPageNames)
        for (TskTabSheet* page : FPages)
            if (page->Name() == name && std::find(sorted.begin(), sorted.end(), page) == sorted.end()) {
                sorted.push_back(page);
                break;
            }
    for (TskTabSheet* page : FPages)
        if (std::find(sorted.begin(), sorted.end(), page) == sorted.end()) sorted.push_back(page);
    FPages = std::move(sorted);
    // The names are cleared so the sort happens only once per LoadPages call.
    FPageNames.clear();
    PagesChanged();
    ActivatePage(FActivePage);
}

void TskPageControl::TabVisibleChanged(TskTabSheet* Page)
{
    PagesChanged();
    // Something only needs to change when it is the active page whose tab was hidden.
    if (Page != FActivePage || Page->TabVisible()) return;
    // The nearest page with a visible tab before the hidden one, else after it.
    const int index = Page->PageIndex();
    for (int i = index - 1; i >= 0; --i)
        if (FPages[static_cast<size_t>(i)]->TabVisible()) return ActivatePage(FPages[static_cast<size_t>(i)]);
    for (int i = index + 1; i < PageCount(); ++i)
        if (FPages[static_cast<size_t>(i)]->TabVisible()) return ActivatePage(FPages[static_cast<size_t>(i)]);
}

// ---- Messages and style -----------------------------------------------------

void TskPageControl::Dispatch(TMessage& Message)
{
    if (Message.Msg == CM_CONTROLCHANGE) {
        // A control change message carries the control in WParam and a non-zero LParam for one
        // joining; the page list is updated before the base class sees the message.
        if (auto* page = dynamic_cast<TskTabSheet*>(reinterpret_cast<TControl*>(Message.WParam))) {
            if (Message.LParam)
                InsertPage(page);
            else
                RemovePage(page);
        }
    }
    TskTab::Dispatch(Message);
}

void TskPageControl::CMColorChanged(TMessage& Message)
{
    TskTab::CMColorChanged(Message);
    for (TskTabSheet* page : FPages) page->SetColor(Color());
}

void TskPageControl::BorderColorChanged()
{
    TskTab::BorderColorChanged();
}

void TskPageControl::UpdateUIStyle(TskUIStyle UIStyle, TskFileTheme* FileTheme)
{
    // Each page takes the style, the control's colour and client alignment, so every page fills
    // the area below the strip.
    for (TskTabSheet* page : FPages) {
        ContainerApplyUIStyle(page, UIStyle, FileTheme);
        page->SetColor(Color());
        page->SetAlign(alClient);
    }
}
