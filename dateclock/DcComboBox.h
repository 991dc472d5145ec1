// TDcCustomComboBox: the date clock family's drop-down list: its own frame,
// an optional flat look, and a control that takes the focus after a choice.
#pragma once

#include "classlib/controls/ComboBox.h"

class TDcCustomComboBox : public TCustomComboBox {
public:
    explicit TDcCustomComboBox(TComponent* AOwner);

    // Flat: a plain frame while the pointer is away and the control unfocused.
    bool Flat() const { return FFlat; }
    void SetFlat(bool value);
    // Takes the focus after the user picked an item or pressed Enter with the list closed.
    TWinControl* FocusControl() const { return FFocusControl; }
    void SetFocusControl(TWinControl* value);

protected:
    void Paint() override;
    // The frame over the control's edge, drawn after every paint (and so
    // whenever the focus comes or goes, which repaints the control).
    virtual void DrawFrame(TCanvas* canvas);
    // OnSelect, then the focus moves on to FocusControl.
    void Select() override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void CMMouseEnter(TMessage& Message) override;
    void CMMouseLeave(TMessage& Message) override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    void MoveFocusOn();

    bool FFlat = false;
    bool FMouseInControl = false;
    TWinControl* FFocusControl = nullptr;
};
