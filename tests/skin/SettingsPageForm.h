// The settings dialog's skinned controls as its form description lays them
// out, on a plain form standing in for the skinned form panel: the page
// control with its three pages, the two captioned panels with the radio
// buttons and the "Change Color" button, the About banner and the OK button.
#pragma once

#include "classlib/controls/Image.h"
#include "classlib/forms/Form.h"
#include "skin/SkButton.h"
#include "skin/SkCheckBox.h"
#include "skin/SkImagePanel.h"
#include "skin/SkPageControl.h"
#include "skin/SkPanel.h"

struct TSettingsPage {
    TskButton* Ok = nullptr;
    TskPageControl* PageControl = nullptr;
    TskTabSheet* SettingsSheet = nullptr;
    TskTabSheet* HelpSheet = nullptr;
    TskTabSheet* AboutSheet = nullptr;
    TskPanel* MotionPanel = nullptr;
    TskRadioButton* Center = nullptr;
    TskRadioButton* OnTheMove = nullptr;
    TskPanel* ColorPanel = nullptr;
    TskButton* ChangeColor = nullptr;
    TskImagePanel* Banner = nullptr;
    TImage* Icon = nullptr;
};

// Builds the controls on form (303 x 378, the dialog's client size) inside a
// loading scope, as a form description does, and activates the Settings page.
TSettingsPage BuildSettingsPage(TForm& form);
