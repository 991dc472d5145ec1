// TDcCustomColorComboBox and TDcColorComboBox: a drop-down list of colours,
// each item a swatch and the colour's name, built from the class library's
// colour-name table, custom colours or lines of the caller's own.
#pragma once

#include "classlib/forms/ColorDialog.h"
#include "dateclock/DcComboBox.h"
#include "dateclock/DcSet.h"

#include <functional>
#include <string>

enum TDcColorCBOption : uint8_t { coDefaultColors, coSystemColors, coCustomColors, coAllowAnyColor, coAllowDialog };
using TDcColorCBOptions = TDcSet<TDcColorCBOption, uint8_t>;
enum TDcColorCBStyle : uint8_t { csColor, csText, csColorText, csColor3DText };

using TDcOnColorDialogEvent = std::function<void(TObject* Sender, TColorDialog* Dialog)>;

class TDcCustomColorComboBox : public TDcCustomComboBox {
public:
    explicit TDcCustomColorComboBox(TComponent* AOwner);

    // In CustomMode, one name=value line per item; otherwise the custom
    // colours in the colour dialog's form ("ColorA" to "ColorP", hexadecimal).
    TStrings* CustomColors() { return &FCustomColors; }
    // In CustomMode the lines are copied; otherwise the readable values of
    // "ColorA" to "ColorP" are taken over. The list is rebuilt either way.
    void SetCustomColors(const TStrings* value);
    bool CustomMode() const { return FCustomMode; }
    void SetCustomMode(bool value);
    TDcColorCBOptions Options() const { return FOptions; }
    void SetOptions(TDcColorCBOptions value);
    TDcColorCBStyle DisplayStyle() const { return FDisplayStyle; }
    void SetDisplayStyle(TDcColorCBStyle value);
    TColorDialogOptions DlgOptions() const { return FDlgOptions; }
    void SetDlgOptions(TColorDialogOptions value) { FDlgOptions = value; }
    int DlgHelpContext() const { return FDlgHelpContext; }
    void SetDlgHelpContext(int value) { FDlgHelpContext = value; }
    // Colour names counted while the list was last built.
    int NameCount() const { return FNameCount; }
    // Item height of the styles that show text.
    int TextItemHeight() const { return FTextItemHeight; }

    // The colour of the selected item; -1 with no selection or a text that
    // reads as no colour (neither a colour name nor a number).
    TColor GetSelectedColor();
    TColor SelectedColor() { return GetSelectedColor(); }
    // Selects the item of colour c (in CustomMode without notifying); with
    // coAllowAnyColor a colour not listed is added. -1 (no colour) clears
    // the selection.
    void SetSelectedColor(TColor c);
    // The selected text; in name=value form the name.
    std::string GetSelectedColorName();
    // Colour (-1 when unreadable) and name of one item.
    TColor GetColor(int index);
    std::string GetColorName(int index);

    // Rebuilds the items from the options (or, in CustomMode, from
    // CustomColors), keeping the selected colour selected.
    void CreateColorList();
    // After loading: builds the list.
    void Init() { CreateColorList(); }
    // The colour dialog with CustomColors; nothing in CustomMode.
    bool Execute() { return ExecuteEnh(&FCustomColors); }
    // The colour dialog with these custom colours, which take the dialog's on
    // confirmation, as the selection takes its colour. False when cancelled.
    bool ExecuteEnh(TStrings* customColors);

    TDcOnColorDialogEvent OnBeforeDialogShow;
    TDcOnColorDialogEvent OnAfterDialogShow;

protected:
    void DrawItem(int Index, TRect Rect, TOwnerDrawState State) override;
    void MeasureItem(int Index, int& Height) override;
    void Loaded() override;
    void CMFontChanged(TMessage& Message) override;
    // A right press opens the colour dialog when coAllowDialog allows it.
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    // Item heights and the control's height from the font and the style;
    // after a font change only when the font's text height changed.
    void Layout(bool fontChanged = false);

private:
    void FillColorList(const std::string& name);
    void AddCustomColors();

    TStringList FCustomColors;
    int FNameCount = 0;
    int FTextItemHeight = 0;
    int FLayoutTextHeight = -1;  // the text height the last layout used
    bool FCustomMode = false;
    TDcColorCBOptions FOptions{coDefaultColors, coAllowAnyColor};
    TDcColorCBStyle FDisplayStyle = csColorText;
    TColorDialogOptions FDlgOptions = 0;
    int FDlgHelpContext = 0;
};

// The colour combo box as forms place it: everything is in its base.
class TDcColorComboBox : public TDcCustomColorComboBox {
public:
    explicit TDcColorComboBox(TComponent* AOwner) : TDcCustomColorComboBox(AOwner) {}
};
