// TSettings: the settings dialog. A fixed-size skinned dialog with three
// pages: Settings (the motion style by two radio buttons, saved by OK; the
// clock colour from a colour list, saved at once by "Change Color"), Help
// (the help page in the embedded browser) and About (icon, title, credit
// lines, banner and the maker's link). It drags by any free part of its
// surface; closing it by its title bar saves nothing.
#pragma once

#include "classlib/forms/Form.h"

#include <cstdint>
#include <string>

class TskButton;
class TskPageControl;
class TskTabSheet;
class TskForm;
class TskPanel;
class TskRadioButton;
class TskImagePanel;
class TWebBrowser;
class TDcColorComboBox;
class TImage;
class TLabel;
class TLkURLLabel;

class TSettings : public TForm {
public:
    explicit TSettings(TComponent* AOwner);
    ~TSettings() override;

    // The controls of the form description.
    TskButton* skButton1 = nullptr;
    TskPageControl* skPageControl1 = nullptr;
    TskTabSheet* skTabSheet1 = nullptr;
    TskTabSheet* skTabSheet2 = nullptr;
    TskTabSheet* skTabSheet3 = nullptr;
    TskForm* skForm1 = nullptr;
    TskPanel* skPanel1 = nullptr;
    TskRadioButton* skRadioButton1 = nullptr;
    TskRadioButton* skRadioButton2 = nullptr;
    TskPanel* skPanel2 = nullptr;
    TskButton* skButton2 = nullptr;
    TWebBrowser* WebBrowser1 = nullptr;
    TDcColorComboBox* DcColorComboBox1 = nullptr;
    TskImagePanel* skImagePanel1 = nullptr;
    TImage* Image1 = nullptr;
    TLabel* Label5 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label4 = nullptr;
    TLkURLLabel* LkURLLabel1 = nullptr;
    // The style read at construction, later the style to save.
    int32_t MotionStyle = 0;

    // Event handlers.
    void FormCreate(TObject* Sender);
    void skButton1Click(TObject* Sender);
    void skButton2Click(TObject* Sender);
    void skTabSheet2Enter(TObject* Sender);
    void skPageControl1Click(TObject* Sender);
    void skForm1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void skForm1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);

    // Shows the help page in the browser and returns once it is shown (or
    // the browser's error page is), handling messages meanwhile.
    void ShowHelpPage();

private:
    // Lets the window manager move the dialog with the pointer while the left button is held.
    void DragByFreeSurface(TShiftState Shift);
};

extern TSettings* Settings;

// The help page's path: Quilldoc/Quilldoc.htm under the current folder when
// it is there; else the copy beside the executable, else the installed one
// in the data folder; when none is there, the current folder's path (which
// shows the browser's error page).
std::string HelpPagePath();

// The form description, run inside the form's loading scope.
void BuildSettings(TSettings& form);
