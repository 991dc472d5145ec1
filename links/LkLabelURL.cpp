// TLkURLLabel: the hyperlink label and its opening through the shell.
#include "links/LkLabel.h"

#include "classlib/forms/Screen.h"
#include "classlib/system/SysUtils.h"
#include "classlib/windowing/Shell.h"

namespace {

// Whether text holds a character above the blank (control characters and blanks do not count).
bool HasVisibleCharacter(const std::string& text)
{
    for (unsigned char ch : text)
        if (ch > ' ') return true;
    return false;
}

// The extension from the last "." after the last path separator, upper-cased.
std::string ExtensionOf(const std::string& target)
{
    const size_t separator = target.find_last_of("/\\");
    const size_t dot = target.rfind('.');
    if (dot == std::string::npos || (separator != std::string::npos && dot < separator)) return {};
    return UpperCase(target.substr(dot));
}

// Asks the shell without letting it show anything of its own.
bool ShellAsk(const char* verb, const std::string& target)
{
    SHELLEXECUTEINFO info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_DDEWAIT | SEE_MASK_FLAG_NO_UI;
    info.lpVerb = verb;
    info.lpFile = target;
    info.nShow = 1;
    return ShellExecuteEx(&info);
}

}  // namespace

TLkURLLabel::TLkURLLabel(TComponent* AOwner) : TLkLabel(AOwner)
{
    SetColor(clBtnFace);
    SetParentColor(true);
    if (Screen) Screen->SetCursors(crLkHandPoint, LoadCursor(0, IDC_HAND));
    SetCursor(crLkHandPoint);
    Font()->SetColor(FUnvisitedColor);
    Font()->SetStyle(fsUnderline);
}

void TLkURLLabel::SetVisited(bool value)
{
    if (value == FVisited) return;
    FVisited = value;
    UpdateFontColor();
}

void TLkURLLabel::SetVisitedColor(TColor value)
{
    if (value == FVisitedColor) return;
    FVisitedColor = value;
    UpdateFontColor();
}

void TLkURLLabel::SetUnvisitedColor(TColor value)
{
    if (value == FUnvisitedColor) return;
    FUnvisitedColor = value;
    UpdateFontColor();
}

void TLkURLLabel::UpdateFontColor()
{
    Font()->SetColor(FVisited ? FVisitedColor : FUnvisitedColor);
    Invalidate();
}

void TLkURLLabel::Click()
{
    TLkLabel::Click();
    if (FOpening) return;
    const std::string target = HasVisibleCharacter(FURL) ? FURL : Caption();
    if (!HasVisibleCharacter(target)) return;
    const std::weak_ptr<int> alive = FLife;
    FOpening = true;
    const bool opened = ShellAsk("Open", target);
    if (alive.expired()) return;
    if (opened) {
        FOpening = false;
        SetVisited(true);
        return;
    }
    // A page the desktop could not open: let the user choose its application.
    if (ExtensionOf(target) == ".HTM") ShellAsk("openas", target);
    if (alive.expired()) return;
    FOpening = false;
}
