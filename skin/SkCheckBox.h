// Skinned check boxes and radio buttons: a mark from the style's four-state
// bitmap beside a caption. OnClick follows the checked state, whether the
// user or the code changed it; radio buttons uncheck the others of their group.
#pragma once

#include "skin/SkControl.h"

enum TCheckBoxState : uint8_t { cbUnchecked, cbChecked, cbGrayed };

class TskCheckBox : public TskControl<TCustomControl> {
public:
    explicit TskCheckBox(TComponent* AOwner);

    bool Checked() const { return FChecked; }
    // A change repaints and calls CheckStateChanged.
    void SetChecked(bool value);
    // cbChecked or cbUnchecked; cbGrayed unchecks.
    TCheckBoxState State() const { return FChecked ? cbChecked : cbUnchecked; }
    void SetState(TCheckBoxState value) { SetChecked(value == cbChecked); }
    // Shows the parent's image behind the mark and caption instead of Color.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    // With AutoSize the control fits its mark and caption.
    void SetAutoSize(bool value) override;

    // DoClick: what a click does to the state.
    void Click() override;

protected:
    // A dotted rectangle around the caption while focused (and a tab stop).
    virtual bool NeedDrawFocus();
    // The mark is drawn leaving out its bottom-left pixel's colour.
    virtual bool GetPicTransparent() { return false; }
    // The style entry of the mark bitmap: CheckBoxImage.
    virtual int GetPicThemeIndex() { return 3; }
    // Raises OnClick for every change, unless loading.
    virtual void CheckStateChanged();
    virtual void Toggle() {}
    virtual void DoClick();
    // Space and Enter released on the focused control click it.
    virtual bool WantKeyUp() { return true; }

    void UIStyleChanged() override;
    void Paint() override;
    void Loaded() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyUp(uint16_t& Key, TShiftState Shift) override;
    void CMDialogChar(TMessage& Message) override;
    void CMTextChanged(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;
    void WMSetFocus(TMessage& Message) override;
    void WMKillFocus(TMessage& Message) override;
    void RaiseOnClick();

private:
    // The slice for the state: checked, unchecked, checked disabled, unchecked disabled.
    void LoadMark(TBitmap& mark);
    // With AutoSize: height := max(text height of "W" + 2, mark height) + 4,
    // width := mark width + caption width + 8.
    void AdjustAutoSize();

    bool FChecked = false;
    bool FTransparent = false;
};

class TskRadioButton : public TskCheckBox {
public:
    explicit TskRadioButton(TComponent* AOwner);

    // Radio buttons of one parent with one GroupIndex: at most one is checked.
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int value) { FGroupIndex = value; }

protected:
    bool GetPicTransparent() override { return true; }
    int GetPicThemeIndex() override { return 4; }
    // Checked: unchecks the group's others, then OnClick unless loading.
    void CheckStateChanged() override;
    // Checks an unchecked button; a checked one stays as it is.
    void DoClick() override;
    bool WantKeyUp() override { return false; }
    // The focus coming from a skinned radio group's button clicks this one.
    void WMSetFocus(TMessage& Message) override;

private:
    int FGroupIndex = 0;
};
