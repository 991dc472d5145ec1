#include "app/Unit2.h"

#include "app/SettingsStore.h"
#include "classlib/browser/PageText.h"
#include "classlib/browser/WebBrowser.h"
#include "classlib/forms/Application.h"
#include "classlib/system/LoadingScope.h"
#include "classlib/system/SysUtils.h"
#include "classlib/windowing/MessageQueue.h"
#include "classlib/windowing/WindowInput.h"
#include "dateclock/DcColorComboBox.h"
#include "skin/SkCheckBox.h"
#include "skin/SkPageControl.h"

#ifndef VELMORA_DATA_FROM_BIN
#define VELMORA_DATA_FROM_BIN "../share/velmora"
#endif

TSettings* Settings = nullptr;

namespace {
constexpr const char* kHelpPage = "Quilldoc/Quilldoc.htm";
}

std::string HelpPagePath()
{
    // The current folder comes first, as the page has always been looked up;
    // a screensaver manager starts the dialog from elsewhere, so the copies
    // installed with the program follow.
    const std::string fromCurrent = GetCurrentDir() + "/" + kHelpPage;
    if (FileExists(fromCurrent)) return fromCurrent;
    const std::string programFolder = ExtractFilePath(ExecutablePath());
    if (!programFolder.empty()) {
        for (const std::string& candidate :
             {programFolder + kHelpPage, programFolder + VELMORA_DATA_FROM_BIN + "/" + kHelpPage})
            if (FileExists(candidate)) return candidate;
    }
    return fromCurrent;
}

TSettings::TSettings(TComponent* AOwner) : TForm(AOwner)
{
    {
        TLoadingScope loading(*this);
        BuildSettings(*this);
    }
    // A key without a usable "Style" raises here and abandons the dialog.
    MotionStyle = ReadMotionStyle();
    // The two buttons share a group: checking one unchecks the other.
    if (MotionStyle == 0)
        skRadioButton1->SetChecked(true);
    else
        skRadioButton2->SetChecked(true);
}

TSettings::~TSettings()
{
    if (Settings == this) Settings = nullptr;
}

void TSettings::FormCreate(TObject* Sender)
{
    skPageControl1->SetActivePage(skTabSheet1);
    ShowHelpPage();
}

void TSettings::ShowHelpPage()
{
    WebBrowser1->Navigate(Utf8ToWide(HelpPagePath()), EmptyParam, EmptyParam, EmptyParam, EmptyParam);
    // HandleMessage sleeps on the queue until the next message; the browser
    // posts one when its navigation ends, so the wait takes no processor
    // time. A backend that can never deliver another message ends the wait.
    while (WebBrowser1->Busy() && !Application->Stalled()) Application->HandleMessage();
}

void TSettings::skButton1Click(TObject* Sender)
{
    MotionStyle = skRadioButton1->Checked() ? 0 : 1;
    // A value that cannot be set raises: the error box shows it and the
    // dialog stays open. A key that cannot be opened saves nothing.
    WriteMotionStyle(MotionStyle);
    Close();
}

void TSettings::skButton2Click(TObject* Sender)
{
    WriteClockColor(DcColorComboBox1->SelectedColor());
}

void TSettings::skTabSheet2Enter(TObject* Sender)
{
    ShowHelpPage();
}

void TSettings::skPageControl1Click(TObject* Sender)
{
    ShowHelpPage();
}

void TSettings::skForm1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)
{
    DragByFreeSurface(Shift);
}

void TSettings::skForm1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y)
{
    DragByFreeSurface(Shift);
}

void TSettings::DragByFreeSurface(TShiftState Shift)
{
    if ((Shift & ssLeft) == 0) return;
    ReleaseCapture();
    SendMessage(Handle(), WM_NCLBUTTONDOWN, HTCAPTION, 0);
}
