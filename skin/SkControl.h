// The windowed base of the skinned controls: the style and theme file each of
// them carries, reading the style's values, and painting through an off-screen
// bitmap of the control's size that reaches the screen in one block.
#pragma once

#include "classlib/controls/CustomControl.h"
#include "classlib/controls/Panel.h"
#include "classlib/graphics/Bitmap.h"
#include "skin/SkStyledControl.h"

// A picture drawn off the screen and copied to it whole, so that no control
// ever shows half-drawn.
class TskOffscreen {
public:
    // The bitmap at width x height (kept between paints), its canvas with a
    // solid brush and a solid pen, ready for a new picture.
    TCanvas& Prepare(int width, int height);
    // Copies the whole picture to (0, 0) of target.
    void CopyTo(TCanvas& target);
    TBitmap& Bitmap() { return FBitmap; }

private:
    TBitmap FBitmap;
};

template <class TBase>
class TskControl : public TBase, public TskStyledControl {
public:
    explicit TskControl(TComponent* AOwner);

    TskFileTheme* FileTheme() const override { return FFileTheme; }
    // Stores the theme; a control whose style reads the theme file takes its values again.
    void SetFileTheme(TskFileTheme* value) override;
    TskUIStyle UIStyle() const override { return FUIStyle; }
    // Stores the style, re-reads every style-controlled property
    // (UIStyleChanged) and repaints.
    void SetUIStyle(TskUIStyle value) override;

protected:
    // Re-reads the properties the style controls.
    virtual void UIStyleChanged() {}
    // The theme file was freed: FileTheme is already cleared; DeepBlue applies.
    virtual void FileThemeRemoved();

    // The built-in style the table is read for: UIStyle, or DeepBlue for a
    // theme-file style without a usable theme.
    TskUIStyle TableStyle() const;
    // Entry Index of the control's style (theme file or built-in table).
    void ThemeBitmap(int Index, TBitmap& Bitmap, int SpitCount = 0, int SpitIndex = 0) const;
    TColor ThemeColor(int Index) const;
    int ThemeInt(int Index) const;
    bool ThemeBool(int Index) const;

    void Notification(TComponent* component, TOperation operation) override;
    // The whole area is painted by Paint, so the erase request is ignored.
    void WMEraseBkgnd(TMessage& Message) override { Message.Result = 1; }

    TskOffscreen FOffscreen;

private:
    TskFileTheme* FFileTheme = nullptr;
    TskUIStyle FUIStyle = TskUIStyle::DeepBlue;
};

extern template class TskControl<TCustomControl>;
extern template class TskControl<TCustomPanel>;
