#include "app/Unit3.h"

#include "app/CommandLine.h"
#include "app/HackOptions.h"
#include "classlib/system/LoadingScope.h"
#include "classlib/system/SysUtils.h"
#include "ledclock/DmLedClock.h"

TPreview* Preview = nullptr;

TPreview::TPreview(TComponent* AOwner) : TForm(AOwner)
{
    TLoadingScope loading(*this);
    BuildPreview(*this);
}

TPreview::~TPreview()
{
    if (Preview == this) Preview = nullptr;
}

void TPreview::FormCreate(TObject* Sender)
{
    // The id may be given in decimal or in any of the hexadecimal forms
    // ("0x1A2B", "$1A2B"); anything else raises the conversion error. A
    // screensaver manager's run names the window itself, and the clock shows
    // the saver's colour there.
    const THackOptions* hack = HackOptions();
    if (hack) {
        const TColor color = RunClockColor();
        for (auto set : {&TDmLedClock::SetHoursColor, &TDmLedClock::SetHoursOutline, &TDmLedClock::SetSecHandColor,
                         &TDmLedClock::SetSecOutline, &TDmLedClock::SetTickColor, &TDmLedClock::SetTickOutline})
            (DmLedClock1->*set)(color);
    }
    ParentHandle = hack ? static_cast<HWND>(hack->WindowId) : static_cast<HWND>(StrToInt(ParamStr(2)));
    SetParentWindow(ParentHandle);
    WindowProc = [this](TMessage& Message) { PreviewWndProc(Message); };
    GetWindowRect(ParentHandle, ParentRect);
    SetClientWidth(ParentRect.Right - ParentRect.Left);
    SetClientHeight(ParentRect.Bottom - ParentRect.Top);
}

void TPreview::PreviewWndProc(TMessage& Message)
{
    if (Message.Msg == WM_SYSCOMMAND) {
        Close();
        return;
    }
    WndProc(Message);
}
