// The title bar's properties, its style and its collections of buttons and sections.
#include "skin/SkTitleBar.h"

#include "classlib/forms/Form.h"
#include "skin/SkFileTheme.h"
#include "skin/SkForm.h"
#include "skin/SkPopupMenu.h"
#include "skin/SkStyleApply.h"
#include "skin/SkUtils.h"

namespace {
// Indices of theme entries. kButtonSlices is the number of equal slices the button bitmap is cut
// into.
constexpr int kTitleBarButtonImage = 5;
constexpr int kTitleBarButtonTransparentBool = 6;
constexpr int kTitleBarButtonLeftOffsetInt = 7;
constexpr int kTitleBarButtonRightOffsetInt = 8;
constexpr int kTitleBarButtonTopInt = 9;
constexpr int kTitleBarLeftImage = 10;
constexpr int kTitleBarClientImage = 11;
constexpr int kTitleBarRightImage = 12;
constexpr int kFormMinWidthInt = 13;
constexpr int kFormRoundCornerInt = 14;
constexpr int kButtonSlices = 18;
// The rows of the art that lie in the skinned window's top band.
constexpr int kTopBand = 3;

// Registration runs at static initialisation. The comma operator keeps a bool to hold the result.
const bool kPublished = (RegisterPublishedProperties<TskTitleBar>(
                             {"Height", "Custom", "FileTheme", "UIStyle", "AutoSize", "BiDiMode", "Sections",
                              "Buttons", "ButtonInterval", "Caption", "Font", "FormActive", "LeftBtnXOffset",
                              "RightBtnXOffset", "DrawAppIcon", "RoundCorner", "RoundCornerBottom",
                              "OnCustomBtnsClick", "OnHelpBtnClick", "OnResize"}),
                         true);

// The slice whose three pictures (normal, mouse over, pressed) end a button type's run.
int PictureBase(TskTitleBarBtnType type)
{
    // A base b means slices b-2, b-1 and b. For skMax (9) those are 7, 8 and 9; ProcessMaxBtn uses
    // 12 (slices 10 to 12) for the restore look. skCustom yields 0, but its callers never load
    // pictures for it.
    switch (type) {
    case skControlBox: return 3;
    case skHelp: return 6;
    case skMax: return 9;
    case skMin: return 15;
    case skClose: return 18;
    case skCustom: break;
    }
    return 0;
}
}  // namespace

// ---- Collections ------------------------------------------------------------

template <class TItem>
TItem* TskTitleBarCollection<TItem>::Add()
{
    // Each item is built with its collection, so its own Changed calls repaint the bar.
    FItems.push_back(std::make_unique<TItem>(static_cast<typename TItem::TCollectionType*>(this)));
    Changed();
    return FItems.back().get();
}

template <class TItem>
void TskTitleBarCollection<TItem>::Delete(int index)
{
    // An out-of-range index is ignored, without a repaint.
    if (index < 0 || index >= Count()) return;
    FItems.erase(FItems.begin() + index);
    Changed();
}

template <class TItem>
void TskTitleBarCollection<TItem>::Clear()
{
    // Clearing an empty collection does not repaint.
    if (FItems.empty()) return;
    FItems.clear();
    Changed();
}

template <class TItem>
int TskTitleBarCollection<TItem>::IndexOf(const TItem* item) const
{
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == item) return static_cast<int>(i);
    return -1;
}

template <class TItem>
void TskTitleBarCollection<TItem>::Assign(const TPersistent* source)
{
    const auto* other = dynamic_cast<const TskTitleBarCollection<TItem>*>(source);
    // A source of another type, or the collection itself, leaves it unchanged. Otherwise every
    // item is replaced by a fresh one copied from the source's item at the same position.
    if (!other || other == this) return;
    FItems.clear();
    for (int i = 0; i < other->Count(); ++i) {
        FItems.push_back(std::make_unique<TItem>(static_cast<typename TItem::TCollectionType*>(this)));
        FItems.back()->Assign(other->Items(i));
    }
    Changed();
}

template <class TItem>
void TskTitleBarCollection<TItem>::Changed()
{
    // A bar being destroyed is not invalidated.
    if (FOwner && !FOwner->Destroying()) FOwner->Invalidate();
}

template class TskTitleBarCollection<TskTitleBarButton>;
template class TskTitleBarCollection<TskTitleBarSection>;

// ---- Buttons ----------------------------------------------------------------

TskTitleBarButton::TskTitleBarButton(TskTitleBarButtons* collection) : FCollection(collection)
{
}

TskTitleBar* TskTitleBarButton::TitleBar() const
{
    // A button without a collection has no bar, so its style lookups get a null theme.
    return FCollection ? FCollection->Owner() : nullptr;
}

int TskTitleBarButton::Index() const
{
    return FCollection ? FCollection->IndexOf(this) : -1;
}

void TskTitleBarButton::Changed()
{
    if (FCollection) FCollection->Changed();
}

void TskTitleBarButton::LoadPictures(int base)
{
    TskTitleBar* bar = TitleBar();
    TskFileTheme* theme = bar ? bar->FileTheme() : nullptr;
    TPicture* pictures[3] = {&FPicNormal, &FPicMouseOn, &FPicMouseDown};
    for (int i = 0; i < 3; ++i)
        GetThemeBitmap(theme, FUIStyle, kTitleBarButtonImage, pictures[i]->Bitmap(), kButtonSlices, base - 2 + i);
}

void TskTitleBarButton::SetUIStyle(TskUIStyle value)
{
    FUIStyle = value;
    TskTitleBar* bar = TitleBar();
    TskFileTheme* theme = bar ? bar->FileTheme() : nullptr;
    // Custom buttons keep their own pictures. Transparent and Top are reloaded for every type.
    if (FButtonType != skCustom) LoadPictures(PictureBase(FButtonType));
    FTransparent = GetThemeBool(theme, FUIStyle, kTitleBarButtonTransparentBool);
    FTop = GetThemeInt(theme, FUIStyle, kTitleBarButtonTopInt);
    // A maximise button gets the restore pictures at once if the form is already maximised.
    if (FButtonType == skMax && bar) bar->ProcessMaxBtn();
    Changed();
}

void TskTitleBarButton::SetButtonType(TskTitleBarBtnType value)
{
    if (value == FButtonType) return;
    // Only other buttons count, so setting skControlBox on the one that already has it is allowed.
    if (value == skControlBox && FCollection) {
        for (int i = 0; i < FCollection->Count(); ++i) {
            if (FCollection->Items(i) != this && FCollection->Items(i)->ButtonType() == skControlBox) {
                ShowSkinErrorBox("Sorry, only one button's ButtonType property can be \"skControlBox\"");
                return;
            }
        }
    }
    FButtonType = value;
    // Non-custom types reload their pictures through SetUIStyle, which also repaints.
    if (FButtonType != skCustom)
        SetUIStyle(FUIStyle);
    else
        Changed();
}

void TskTitleBarButton::SetTransparent(bool value)
{
    FTransparent = value;
    Changed();
}

void TskTitleBarButton::SetTop(int value)
{
    FTop = value;
    Changed();
}

void TskTitleBarButton::SetControlBoxMenu(TPopupMenu* value)
{
    FControlBoxMenu = value;
    TskTitleBar* bar = TitleBar();
    // The bar, not the button, registers for the menu's free notification, and its Notification
    // clears this pointer.
    if (value && bar) value->FreeNotification(bar);
}

void TskTitleBarButton::SetVisible(bool value)
{
    FVisible = value;
    Changed();
}

void TskTitleBarButton::Assign(const TPersistent* source)
{
    const auto* other = dynamic_cast<const TskTitleBarButton*>(source);
    if (!other) return;
    FUIStyle = other->FUIStyle;
    FButtonType = other->FButtonType;
    FTransparent = other->FTransparent;
    FTop = other->FTop;
    // Goes through the setter so the bar also registers for the copied menu's free notification.
    SetControlBoxMenu(other->FControlBoxMenu);
    FVisible = other->FVisible;
    FPicNormal.Assign(&other->FPicNormal);
    FPicMouseOn.Assign(&other->FPicMouseOn);
    FPicMouseDown.Assign(&other->FPicMouseDown);
    Changed();
}

// ---- Sections ---------------------------------------------------------------

TskTitleBarSection::TskTitleBarSection(TskTitleBarSections* collection) : FCollection(collection)
{
}

int TskTitleBarSection::Index() const
{
    return FCollection ? FCollection->IndexOf(this) : -1;
}

void TskTitleBarSection::Changed()
{
    if (FCollection) FCollection->Changed();
}

void TskTitleBarSection::SetAutoSize(bool value)
{
    FAutoSize = value;
    // The width is copied once; a later change to the picture leaves Width as it was.
    if (FAutoSize) FWidth = FPicture.Width();
    Changed();
}

void TskTitleBarSection::SetWidth(int value)
{
    FWidth = value;
    Changed();
}

void TskTitleBarSection::SetAlign(TskTitleBarAlign value)
{
    // Only other sections count, so a section that already has skClient may keep it.
    if (value == skClient && FCollection) {
        for (int i = 0; i < FCollection->Count(); ++i) {
            if (FCollection->Items(i) != this && FCollection->Items(i)->Align() == skClient) {
                ShowSkinErrorBox("Sorry, only one section's Align property can be \"skClient\"");
                return;
            }
        }
    }
    FAlign = value;
    // Stretch is forced on for skClient, but moving away from skClient leaves Stretch on.
    if (FAlign == skClient) FStretch = true;
    Changed();
}

void TskTitleBarSection::SetStretch(bool value)
{
    FStretch = value;
    Changed();
}

void TskTitleBarSection::Assign(const TPersistent* source)
{
    const auto* other = dynamic_cast<const TskTitleBarSection*>(source);
    if (!other) return;
    FAutoSize = other->FAutoSize;
    FWidth = other->FWidth;
    FAlign = other->FAlign;
    FStretch = other->FStretch;
    FPicture.Assign(&other->FPicture);
    Changed();
}

// ---- The bar ----------------------------------------------------------------

TskTitleBar::TskTitleBar(TComponent* AOwner) : TCustomPanel(AOwner), FUIStyle(GetSkFormStyle(AOwner))
{
    // The bar sits on top, paints its whole area itself and takes no caption from its name. The
    // bar menu is a component the bar creates itself.
    SetBevelOuter(bvNone);
    SetAlign(alTop);
    FControlStyle |= csOpaque;
    FControlStyle &= ~csSetCaption;
    Font()->SetColor(clWhite);
    FBarMenu = &Create<TskPopupMenu>();
    BuildBarMenu();
}

TskTitleBar::~TskTitleBar()
{
    *FAlive = false;
}

void TskTitleBar::BuildBarMenu()
{
    // PopupBarMenu enables these items by index 0, 1 and 3, so this order, with the separator at
    // 2, must stay.
    FBarMenu->Add("Mi&nimize", [this](TObject*) { MinimizeForm(); });
    FBarMenu->Add("Ma&ximize/Restore", [this](TObject*) {
        for (int i = 0; i < FButtons.Count(); ++i) {
            TskTitleBarButton* b = FButtons.Items(i);
            // Every visible maximise button is clicked, not only the first.
            if (b->Visible() && b->ButtonType() == skMax) b->DoClick();
        }
    });
    FBarMenu->Add("-");
    FBarMenu->Add("&Close", [this](TObject*) {
        if (TCustomForm* form = ParentForm()) form->Close();
    });
}

bool TskTitleBar::HasVisibleButton(TskTitleBarBtnType type) const
{
    for (int i = 0; i < FButtons.Count(); ++i)
        if (FButtons.Items(i)->Visible() && FButtons.Items(i)->ButtonType() == type) return true;
    return false;
}

void TskTitleBar::PopupBarMenu(int X, int Y)
{
    TMenuItem* items = FBarMenu->Items();
    // Each entry is enabled only while a visible button of the matching type exists.
    items->Items(0)->SetEnabled(HasVisibleButton(skMin));
    items->Items(1)->SetEnabled(HasVisibleButton(skMax));
    items->Items(3)->SetEnabled(HasVisibleButton(skClose));
    FBarMenu->Popup(X, Y);
}

bool TskTitleBar::OnSkinnedForm() const
{
    // Only a parent that is a styled control reporting a skinned form counts.
    const auto* styled = dynamic_cast<const TskStyledControl*>(FParent);
    return styled && styled->IsSkinnedForm();
}

TCustomForm* TskTitleBar::ParentForm() const
{
    return GetParentForm(this);
}

void TskTitleBar::SetFileTheme(TskFileTheme* value)
{
    if (value == FFileTheme) return;
    if (FFileTheme) FFileTheme->RemoveFreeNotification(this);
    FFileTheme = value;
    if (FFileTheme) FFileTheme->FreeNotification(this);
    // The bar menu follows the bar's theme.
    FBarMenu->SetFileTheme(value);
}

void TskTitleBar::Notification(TComponent* component, TOperation operation)
{
    TCustomPanel::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == FFileTheme) {
        FFileTheme = nullptr;
        // The style is not reapplied while the bar itself is being destroyed.
        if (!Destroying()) SetUIStyle(TskUIStyle::DeepBlue);
    }
    // Any removed component is also cleared from the bar-menu pointer and from every button's
    // control-box menu that refers to it.
    if (component == FBarMenu) FBarMenu = nullptr;
    for (int i = 0; i < FButtons.Count(); ++i)
        if (FButtons.Items(i)->FControlBoxMenu == component) FButtons.Items(i)->FControlBoxMenu = nullptr;
}

void TskTitleBar::BuildStyleSections()
{
    // The three sections are rebuilt in the order the bar reads them: left, right, centre. The
    // left one keeps the default skLeft.
    FSections.Clear();
    TskTitleBarSection* left = FSections.Add();
    GetThemeBitmap(FFileTheme, FUIStyle, kTitleBarLeftImage, left->Picture()->Bitmap());
    left->SetAutoSize(true);
    TskTitleBarSection* right = FSections.Add();
    GetThemeBitmap(FFileTheme, FUIStyle, kTitleBarRightImage, right->Picture()->Bitmap());
    right->SetAutoSize(true);
    right->SetAlign(skRight);
    TskTitleBarSection* centre = FSections.Add();
    GetThemeBitmap(FFileTheme, FUIStyle, kTitleBarClientImage, centre->Picture()->Bitmap());
    centre->SetAlign(skClient);
}

void TskTitleBar::SetUIStyle(TskUIStyle value)
{
    FUIStyle = value;
    // A custom bar keeps its own sections, offsets and buttons; only the stored style changes.
    if (FCustom) {
        Invalidate();
        return;
    }
    BuildStyleSections();
    FLeftBtnXOffset = GetThemeInt(FFileTheme, FUIStyle, kTitleBarButtonLeftOffsetInt);
    FRightBtnXOffset = GetThemeInt(FFileTheme, FUIStyle, kTitleBarButtonRightOffsetInt);
    TBitmap buttons;
    GetThemeBitmap(FFileTheme, FUIStyle, kTitleBarButtonImage, &buttons);
    FBtnPicHeight = buttons.Height();
    // On a skinned form the art starts in the window's top band. A theme top of 9 therefore
    // becomes 6.
    FButtonTop = GetThemeInt(FFileTheme, FUIStyle, kTitleBarButtonTopInt) - (OnSkinnedForm() ? kTopBand : 0);
    // The form's minimum width comes from the style.
    if (TCustomForm* form = ParentForm()) form->Constraints()->SetMinWidth(GetThemeInt(FFileTheme, FUIStyle, kFormMinWidthInt));
    FRoundCorner = GetThemeInt(FFileTheme, FUIStyle, kFormRoundCornerInt);
    FRoundCornerBottom = 0;
    for (int i = 0; i < FButtons.Count(); ++i) FButtons.Items(i)->SetUIStyle(value);
    FBarMenu->SetUIStyle(value);
    // The font turns black for MacOS and white for other styles, unless the font colour is locked.
    if (!FFontColorLocked) Font()->SetColor(value == TskUIStyle::MacOS ? clBlack : clWhite);
    ApplyAutoHeight();
    Invalidate();
}

void TskTitleBar::ApplyAutoHeight()
{
    // With no sections there is no picture to size by, so AutoSize is switched off.
    if (FSections.Count() == 0) {
        FAutoSize = false;
        return;
    }
    // The height follows the first section's picture. A 30-pixel picture gives 27 on a skinned
    // form, and a negative result becomes 0.
    const int h = FSections.Items(0)->Picture()->Height() - (OnSkinnedForm() ? kTopBand : 0);
    SetHeight(std::max(0, h));
}

void TskTitleBar::SetAutoSize(bool)
{
    // The argument is ignored: any assignment turns AutoSize on and applies the height.
    FAutoSize = true;
    ApplyAutoHeight();
}

void TskTitleBar::SetButtonInterval(int value)
{
    FButtonInterval = value;
    Invalidate();
}

void TskTitleBar::SetActive(bool value)
{
    FFormActive = value;
    Invalidate();
}

void TskTitleBar::SetLeftBtnXOffset(int value)
{
    FLeftBtnXOffset = value;
    Invalidate();
}

void TskTitleBar::SetRightBtnXOffset(int value)
{
    FRightBtnXOffset = value;
    Invalidate();
}

void TskTitleBar::SetDrawAppIcon(bool value)
{
    FDrawAppIcon = value;
    Invalidate();
}

void TskTitleBar::ProcessMaxBtn()
{
    if (FCustom) return;
    TCustomForm* form = ParentForm();
    // Counts as maximised only when the form has a window handle and the window is zoomed.
    const bool maximized = form && form->HandleAllocated() && IsZoomed(form->Handle());
    for (int i = 0; i < FButtons.Count(); ++i) {
        TskTitleBarButton* b = FButtons.Items(i);
        if (b->ButtonType() != skMax) continue;
        // Base 12 gives the restore slices 10 to 12; base 9 gives the maximise slices 7 to 9.
        b->LoadPictures(maximized ? 12 : 9);
        b->Changed();
    }
}

void TskTitleBar::Resize()
{
    TCustomPanel::Resize();
    // Each resize rechecks the maximised state, so the maximise button's pictures follow the
    // window.
    ProcessMaxBtn();
}
