// The captioned panel: a bordered panel under a picture caption bar whose
// roll-up button collapses it to the bar and expands it again, animated in
// steps of 15 pixels with messages handled in between.
#pragma once

#include "skin/SkControl.h"

#include <memory>
#include <vector>

class TskPanel : public TskControl<TCustomPanel> {
public:
    explicit TskPanel(TComponent* AOwner);
    ~TskPanel() override;

    // The expanded height (the height a form description stores). Setting
    // Height while collapsed changes only this; the panel keeps its bar's height.
    int FullHeight() const { return FFullHeight; }
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor value);
    bool ShowButton() const { return FShowButton; }
    void SetShowButton(bool value);
    TColor CaptionFontColor() const { return FCaptionFontColor; }
    void SetCaptionFontColor(TColor value);
    // True while collapsed.
    bool Pushed() const { return !FUnrolled; }
    // Collapses the panel to its caption bar; its children are hidden then.
    // An exception for a panel aligned to fill, left or right. Asked again
    // while the panel is rolling, Push and Pop do nothing.
    void Push();
    // Expands it to the full height.
    void Pop();
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

    TNotifyEvent OnPush;
    TNotifyEvent OnPop;

protected:
    // White, the style's caption bar, border and caption colours, the full height again.
    void UIStyleChanged() override;
    // Also the direct children take DeepBlue.
    void FileThemeRemoved() override;
    void Paint() override;
    // Children sit inside the border, below the caption bar.
    void AdjustClientRect(TRect& Rect) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void CMMouseLeave(TMessage& Message) override;
    void Dispatch(TMessage& Message) override;

private:
    int BarHeight() const { return FCaptionBar.Height(); }
    // The roll-up button shows unless the panel is aligned to fill, left or right.
    bool HasButton() const;
    // Where a click works the button, edges included.
    TRect ButtonHitRect() const;
    void DrawButton(TCanvas& Canvas);
    // Redraws only the button, straight onto the screen, when its hover look changes.
    void UpdateButtonHot(bool hot);
    // One step of the roll: the new height, shown at once, then (when asked)
    // the pending messages. False when the panel went away meanwhile.
    bool AnimateTo(int height, bool processMessages);
    void HideChildren();
    void ShowChildren();

    TBitmap FCaptionBar;
    TBitmap FButtonImage;
    TColor FBorderColor = clBlack;
    TColor FCaptionFontColor = clWhite;
    int FFullHeight = 100;
    bool FShowButton = true;
    bool FUnrolled = true;
    bool FButtonHot = false;
    bool FAnimating = false;
    // Children hidden while collapsed, shown again on expanding.
    std::vector<TControl*> FHiddenChildren;
    // Cleared when the panel is destroyed: the animation's message loop may free it.
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};
