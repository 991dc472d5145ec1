// The skinned pop-up menu: a pop-up menu in the menu colours of a UI style.
#pragma once

#include "classlib/menus/Menus.h"
#include "skin/SkUIStyle.h"

class TskFileTheme;

class TskPopupMenu : public TPopupMenu {
public:
    explicit TskPopupMenu(TComponent* AOwner);

    TskUIStyle UIStyle() const { return FUIStyle; }
    void SetUIStyle(TskUIStyle value) { FUIStyle = value; }
    TskFileTheme* FileTheme() const { return FFileTheme; }
    void SetFileTheme(TskFileTheme* value);

    // The style's menu entries: selected border, selected background,
    // selected text, background, text and menu bar colour (the frame and
    // separators). A style whose text would not show on its background
    // (the same colour for both) takes its menu-bar background instead.
    TMenuColors Colors() const override;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    TskUIStyle FUIStyle = TskUIStyle::DeepBlue;
    TskFileTheme* FFileTheme = nullptr;
};
