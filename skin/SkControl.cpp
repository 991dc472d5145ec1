// The skinned controls' style, theme file and off-screen picture.
#include "skin/SkControl.h"

#include "skin/SkFileTheme.h"

TCanvas& TskOffscreen::Prepare(int width, int height)
{
    // The bitmap is resized only when the control size changed, so repeated paints reuse it.
    if (FBitmap.Width() != width || FBitmap.Height() != height) FBitmap.SetSize(width, height);
    TCanvas& canvas = *FBitmap.Canvas();
    // Brush and pen are reset because earlier drawing, such as captions with bsClear, leaves them
    // changed.
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Pen()->SetStyle(psSolid);
    canvas.Pen()->SetWidth(1);
    return canvas;
}

void TskOffscreen::CopyTo(TCanvas& target)
{
    const TRect whole(0, 0, FBitmap.Width(), FBitmap.Height());
    target.CopyRect(whole, FBitmap.Canvas(), whole);
}

template <class TBase>
TskControl<TBase>::TskControl(TComponent* AOwner) : TBase(AOwner)
{
}

template <class TBase>
void TskControl<TBase>::SetFileTheme(TskFileTheme* value)
{
    if (value == FFileTheme) return;
    // Free notifications are moved from the old theme to the new one, so Notification learns when
    // the current theme is freed.
    if (FFileTheme) FFileTheme->RemoveFreeNotification(this);
    FFileTheme = value;
    if (FFileTheme) FFileTheme->FreeNotification(this);
    // A control whose style does not read the theme file stores the theme without reloading
    // anything.
    if (FUIStyle != TskUIStyle::FromThemeFile) return;
    UIStyleChanged();
    this->Invalidate();
}

template <class TBase>
void TskControl<TBase>::SetUIStyle(TskUIStyle value)
{
    FUIStyle = value;
    UIStyleChanged();
    this->Invalidate();
}

template <class TBase>
void TskControl<TBase>::FileThemeRemoved()
{
    SetUIStyle(TskUIStyle::DeepBlue);
}

template <class TBase>
void TskControl<TBase>::Notification(TComponent* component, TOperation operation)
{
    TBase::Notification(component, operation);
    // The field is cleared before FileThemeRemoved, so reapplying DeepBlue does not read the freed
    // theme. This is skipped while the control is itself being destroyed.
    if (operation != opRemove || component != FFileTheme || !FFileTheme) return;
    FFileTheme = nullptr;
    if (!this->Destroying()) FileThemeRemoved();
}

template <class TBase>
TskUIStyle TskControl<TBase>::TableStyle() const
{
    TskUIStyle style = FUIStyle;
    // UsingFileTheme may replace the style, which starts as UIStyle.
    UsingFileTheme(FFileTheme, FUIStyle, style);
    return style;
}

template <class TBase>
void TskControl<TBase>::ThemeBitmap(int Index, TBitmap& Bitmap, int SpitCount, int SpitIndex) const
{
    GetThemeBitmap(FFileTheme, FUIStyle, Index, &Bitmap, SpitCount, SpitIndex);
}

template <class TBase>
TColor TskControl<TBase>::ThemeColor(int Index) const
{
    return GetThemeColor(FFileTheme, FUIStyle, Index);
}

template <class TBase>
int TskControl<TBase>::ThemeInt(int Index) const
{
    return GetThemeInt(FFileTheme, FUIStyle, Index);
}

template <class TBase>
bool TskControl<TBase>::ThemeBool(int Index) const
{
    return GetThemeBool(FFileTheme, FUIStyle, Index);
}

// The template is defined in this file, so it is built here for the two bases the header declares
// extern.
template class TskControl<TCustomControl>;
template class TskControl<TCustomPanel>;
