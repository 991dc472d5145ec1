// TDcCustomColorComboBox: choosing a colour in the colour dialog.
#include "dateclock/DcColorComboBox.h"

#include <memory>

// In custom mode no dialog is shown and the result is false. The dialog opens on the selected
// colour, or -1 when nothing is selected. On confirmation the custom colours are copied back
// before the selection changes. OnAfterDialogShow runs whether the dialog was confirmed or
// cancelled.
bool TDcCustomColorComboBox::ExecuteEnh(TStrings* customColors)
{
    if (FCustomMode) return false;
    auto dialog = std::make_unique<TColorDialog>(nullptr);
    if (customColors) dialog->SetCustomColors(customColors);
    dialog->SetOptions(FDlgOptions);
    dialog->SetColor(GetSelectedColor());
    dialog->SetHelpContext(FDlgHelpContext);
    if (OnBeforeDialogShow) OnBeforeDialogShow(this, dialog.get());
    const bool confirmed = dialog->Execute();
    if (confirmed) {
        if (customColors) customColors->Assign(dialog->CustomColors());
        SetSelectedColor(dialog->Color());
    }
    if (OnAfterDialogShow) OnAfterDialogShow(this, dialog.get());
    return confirmed;
}

void TDcCustomColorComboBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // A right press that opens the dialog is not passed on to the base class.
    if (Button == mbRight && FOptions.Contains(coAllowDialog) && !FCustomMode) {
        Execute();
        return;
    }
    TDcCustomComboBox::MouseDown(Button, Shift, X, Y);
}
