// TMenuItem and TPopupMenu: a list of commands shown in a pop-up window at a
// screen point, chosen with the mouse or the keyboard.
#pragma once

#include "classlib/graphics/Canvas.h"
#include "classlib/system/Component.h"
#include "classlib/windowing/Messages.h"

#include <memory>
#include <string>
#include <vector>

// One command of a menu. A caption of "-" makes a separator line; a "&"
// before a letter makes that letter the item's accelerator.
class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* AOwner);
    ~TMenuItem() override;

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& value) { FCaption = value; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value) { FEnabled = value; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool value) { FVisible = value; }
    bool IsLine() const { return FCaption == "-"; }
    // The letter after a single "&" (upper case), or 0.
    uint32_t Accelerator() const;

    // Sub-items (the pop-up menu's root item holds the menu's items). Items
    // are not owned by the list: their owner frees them, and a freed item
    // leaves its parent's list.
    int Count() const { return static_cast<int>(FItems.size()); }
    TMenuItem* Items(int index) const { return FItems.at(static_cast<size_t>(index)); }
    TMenuItem* Parent() const { return FParentItem; }
    void Add(TMenuItem* item);
    void Remove(TMenuItem* item);
    int IndexOf(const TMenuItem* item) const;

    // Runs OnClick when the item is enabled.
    virtual void Click();
    TNotifyEvent OnClick;

private:
    std::string FCaption;
    bool FEnabled = true;
    bool FVisible = true;
    TMenuItem* FParentItem = nullptr;
    std::vector<TMenuItem*> FItems;
};

// The colours a pop-up menu paints with.
struct TMenuColors {
    TColor Background;
    TColor Text;
    TColor DisabledText;
    TColor SelectedBackground;
    TColor SelectedBorder;
    TColor SelectedText;
    TColor Frame;
    TColor Line;
};

// A menu that pops up at a screen point. Popup shows it and handles input
// itself until an item is chosen (a click, Enter or the item's letter), Escape
// is pressed, a mouse button is pressed outside it or its window loses the
// activation; the chosen item's Click runs once the menu has closed.
class TPopupMenu : public TComponent {
public:
    explicit TPopupMenu(TComponent* AOwner);
    ~TPopupMenu() override;

    // The root item whose sub-items are the menu's items.
    TMenuItem* Items() { return FItems; }
    // A new item owned by the menu, added at the end.
    TMenuItem& Add(const std::string& caption, TNotifyEvent onClick = {});
    TFont* Font() { return &FFont; }

    // X, Y: the screen point of the menu's top-left corner; the menu is moved
    // so that it stays on the screen.
    virtual void Popup(int X, int Y);
    // Closes an open menu without choosing.
    void CloseMenu();
    bool IsOpen() const { return FWindow != 0; }
    // The pop-up window while the menu is open, else 0.
    HWND Handle() const { return FWindow; }
    // The highlighted item (index among Items()), or -1.
    int Selected() const { return FSelected; }
    // An item's rectangle in the open window's client coordinates.
    TRect ItemRect(int index);

    TNotifyEvent OnPopup;

protected:
    virtual TMenuColors Colors() const;
    virtual void DrawItem(TCanvas& canvas, TMenuItem& item, const TRect& rect, bool selected);
    virtual void DrawBackground(TCanvas& canvas, const TRect& rect);

private:
    struct TLayout {
        std::vector<TRect> Rects;  // per item; empty for hidden items
        int Width = 0;
        int Height = 0;
    };
    TLayout Measure();
    void WindowProcedure(TMessage& message);
    void Paint(HDC dc);
    int ItemAt(TPoint client) const;
    void Select(int index);
    // Keys while the menu is open; true when the menu closes.
    void KeyPressed(uint16_t key);
    void MoveSelection(int step);
    void Choose(int index);
    void RunLoop(const std::shared_ptr<bool>& alive);

    TMenuItem* FItems;
    TFont FFont;
    HWND FWindow = 0;
    TLayout FLayout;
    int FSelected = -1;
    int FChosen = -1;
    bool FTracking = false;
    std::shared_ptr<bool> FAlive;
};
