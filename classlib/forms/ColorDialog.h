// TColorDialog: the common colour dialog, a small modal chooser of our own:
// the sixteen standard colours and the sixteen custom colours, OK and Cancel.
#pragma once

#include "classlib/graphics/Color.h"
#include "classlib/system/Component.h"
#include "classlib/system/StringList.h"

enum TColorDialogOption : uint8_t { cdFullOpen = 1, cdPreventFullOpen = 2, cdShowHelp = 4, cdSolidColor = 8, cdAnyColor = 16 };
using TColorDialogOptions = uint8_t;

class TColorDialog : public TComponent {
public:
    explicit TColorDialog(TComponent* AOwner) : TComponent(AOwner) {}

    // The colour shown chosen when the dialog opens, and the one confirmed.
    TColor Color() const { return FColor; }
    void SetColor(TColor value) { FColor = value; }
    // One line per custom colour, "ColorA" to "ColorP", each with a
    // hexadecimal TColor value; a missing one or "FFFFFFFF" is an empty slot.
    TStrings* CustomColors() { return &FCustomColors; }
    void SetCustomColors(const TStrings* value) { FCustomColors.Assign(value); }
    // Kept for the caller; this chooser has no custom-colour editor to open
    // and no help button.
    TColorDialogOptions Options() const { return FOptions; }
    void SetOptions(TColorDialogOptions value) { FOptions = value; }
    int HelpContext() const { return FHelpContext; }
    void SetHelpContext(int value) { FHelpContext = value; }

    // Shows the chooser modally; true when the user confirmed a colour
    // (OK, Enter or a double click), which is then Color.
    bool Execute();

    // Raised with the chooser's form once it is shown, and after it closed.
    TNotifyEvent OnShow;
    TNotifyEvent OnClose;

private:
    TColor FColor = clBlack;
    TStringList FCustomColors;
    TColorDialogOptions FOptions = 0;
    int FHelpContext = 0;
};
