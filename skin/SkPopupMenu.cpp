// The skinned pop-up menu's colours.
#include "skin/SkPopupMenu.h"

#include "skin/SkFileTheme.h"
#include "skin/SkStyleApply.h"

namespace {
// Indices into the style's colour table, read through GetThemeColor.
constexpr int kMenuSelectedBorderColor = 18;
constexpr int kMenuSelectedBackgroundColor = 19;
constexpr int kMenuSelectedFontColor = 20;
constexpr int kMenuBackgroundColor = 21;
constexpr int kMenuFontColor = 22;
constexpr int kMenuBarColor = 23;
constexpr int kMenuMenuBarColor = 48;
}  // namespace

// Starts in the UI style of the owning form.
TskPopupMenu::TskPopupMenu(TComponent* AOwner) : TPopupMenu(AOwner), FUIStyle(GetSkFormStyle(AOwner))
{
}

void TskPopupMenu::SetFileTheme(TskFileTheme* value)
{
    if (value == FFileTheme) return;
    // The free notification moves with the pointer, so Notification can clear it when the theme is
    // freed.
    if (FFileTheme) FFileTheme->RemoveFreeNotification(this);
    FFileTheme = value;
    if (FFileTheme) FFileTheme->FreeNotification(this);
}

void TskPopupMenu::Notification(TComponent* component, TOperation operation)
{
    TPopupMenu::Notification(component, operation);
    if (operation == opRemove && component == FFileTheme) {
        FFileTheme = nullptr;
        // Without a theme, the menu falls back to DeepBlue.
        FUIStyle = TskUIStyle::DeepBlue;
    }
}

TMenuColors TskPopupMenu::Colors() const
{
    auto color = [this](int index) { return GetThemeColor(FFileTheme, FUIStyle, index); };
    TMenuColors c;
    c.SelectedBorder = color(kMenuSelectedBorderColor);
    c.SelectedBackground = color(kMenuSelectedBackgroundColor);
    c.SelectedText = color(kMenuSelectedFontColor);
    c.Background = color(kMenuBackgroundColor);
    c.Text = color(kMenuFontColor);
    c.Line = color(kMenuBarColor);
    // Text the same colour as its background would not show, so the menu-bar entry becomes the
    // background. If the separator colour then equals that background, the separators turn gray.
    if (c.Background == c.Text) {
        c.Background = color(kMenuMenuBarColor);
        if (c.Line == c.Background) c.Line = clGray;
    }
    // A frame in the background colour would vanish, so gray is used in that case.
    c.Frame = c.Line == c.Background ? clGray : c.Line;
    c.DisabledText = clGrayText;
    return c;
}
