// TskTabSheet: one page of a skinned page control.
#include "skin/SkPageControl.h"

#include "classlib/system/PublishedProperties.h"

namespace {

// Registers the published property names once: the static local is initialized by the lambda on
// the first call only, so constructing more pages does no further work.
void RegisterTabSheetProperties()
{
    static const bool registered = [] {
        RegisterPublishedProperties<TskTabSheet>(
            {"PageIndex", "Caption", "TabVisible", "Color", "Constraints", "Enabled", "FullRepaint", "Font", "Locked",
             "ParentColor", "ParentFont", "ParentShowHint", "ShowHint", "TabOrder", "TabStop", "Visible", "OnShow",
             "OnHide", "OnClick", "OnDblClick", "OnEnter", "OnExit", "OnMouseDown", "OnMouseMove", "OnMouseUp",
             "OnResize", "PageControl"});
        return true;
    }();
    (void)registered;
}

}  // namespace

// The page has no bevels and no border, and its caption starts as one space. With alClient it
// fills the area its parent leaves for children, which TskTab insets inside its border.
TskTabSheet::TskTabSheet(TComponent* AOwner) : TCustomPanel(AOwner)
{
    RegisterTabSheetProperties();
    SetBevelOuter(bvNone);
    SetBevelInner(bvNone);
    SetBorderWidth(0);
    FText.assign(1, ' ');
    FAlign = alClient;
}

TskTabSheet::~TskTabSheet() = default;

void TskTabSheet::SetPageControl(TskPageControl* value)
{
    // Returns early when already parented to this page control, or when detaching a page that has
    // no page control. Only the parent is changed here; FPageControl itself is not assigned in
    // this method.
    if (value == FPageControl && (!value || Parent() == value)) return;
    SetParent(value);
}

void TskTabSheet::SetPageIndex(int value)
{
    // Outside a page control this does nothing, so PageIndex stays -1.
    if (FPageControl) FPageControl->MovePage(this, value);
}

void TskTabSheet::SetTabVisible(bool value)
{
    if (value == FTabVisible) return;
    FTabVisible = value;
    // The page control updates the strip so that the tab hides or shows.
    if (FPageControl) FPageControl->TabVisibleChanged(this);
}

void TskTabSheet::CMTextChanged(TMessage& Message)
{
    TCustomPanel::CMTextChanged(Message);
    // The base handler runs first, so the page control rebuilds the tab captions from the new
    // text.
    if (FPageControl) FPageControl->PagesChanged();
}

void TskTabSheet::DoShow()
{
    if (OnShow) OnShow(this);
}

void TskTabSheet::DoHide()
{
    if (OnHide) OnHide(this);
}

void TskTabSheet::Paint()
{
    // Background erasing is suppressed, so every pixel comes from this off-screen fill in Color.
    TCanvas& canvas = FOffscreen.Prepare(Width(), Height());
    canvas.Brush()->SetColor(Color());
    canvas.FillRect(TRect(0, 0, Width(), Height()));
    FOffscreen.CopyTo(*Canvas());
}
