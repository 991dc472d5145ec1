// TApplication: the message loop, idle handling, exceptions and the title.
#include "classlib/forms/Application.h"

#include "classlib/controls/ControlRegistry.h"
#include "classlib/forms/ApplicationEvents.h"
#include "classlib/forms/ErrorBox.h"
#include "classlib/system/DateUtils.h"
#include "classlib/system/SysUtils.h"
#include "classlib/system/Threads.h"
#include "classlib/windowing/DefWindowProc.h"
#include "classlib/windowing/MessageQueue.h"

#include <cstdio>

TApplication* Application = nullptr;

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner)
{
    // The first instance becomes the global Application, and only it installs the exception
    // handler.
    if (!Application) Application = this;
    SetMainThread(std::this_thread::get_id());
    DiscardPendingMessages();
    FTitle = TitleFromExeName(ExeName());
    if (!Screen) Screen = &Create<TScreen>();
    if (Application == this) SetEventExceptionHandler([this](TObject* sender) { HandleException(sender); });
    FHandle = AllocateHWnd([this](TMessage& m) { WndProc(m); });
    // Other threads wake the loop by posting WM_NULL here, and WndProc then runs CheckSynchronize.
    SetWakeMainThread([handle = FHandle] { PostMessage(handle, WM_NULL); });
    SetWallClock(PlatformLocalTime);
}

TApplication::~TApplication()
{
    MarkDestroying();
    DestroyComponents();
    // The wake hook is cleared before the window it posts to is released. The global slots are
    // reset only by the instance that owns them.
    SetWakeMainThread(nullptr);
    SetWallClock({});
    DeallocateHWnd(FHandle);
    Screen = nullptr;
    if (Application == this) {
        SetEventExceptionHandler({});
        Application = nullptr;
    }
}

void TApplication::Initialize()
{
}

HWND TApplication::Handle()
{
    return FHandle;
}

std::string TApplication::ExeName()
{
    return ExecutableFileName();
}

std::string TApplication::TitleFromExeName(const std::string& exeName)
{
    // Everything from the first dot is cut, then all but the first letter is lowercased: MYAPP.EXE
    // gives Myapp, and my.tool.exe gives My.
    std::string name = ExtractFileName(exeName);
    const auto dot = name.find('.');
    if (dot != std::string::npos) name.resize(dot);
    if (name.size() > 1) name = name.substr(0, 1) + LowerCase(name.substr(1));
    return name;
}

void TApplication::SetMainFormIfFirst(TCustomForm* form)
{
    if (!FMainForm) FMainForm = form;
}

void TApplication::NotifyFormDestroyed(TCustomForm* form)
{
    if (FMainForm == form) FMainForm = nullptr;
}

// ---- The loop ---------------------------------------------------------------

void TApplication::Run()
{
    FRunning = true;
    FStalled = false;
    // Without a main form, Run returns at once. The loop ends when WM_QUIT sets FTerminated or
    // Idle reports a stalled wait, and an exception from one message is reported without ending
    // the loop.
    if (FMainForm) {
        if (FShowMainForm) FMainForm->SetVisible(true);
        while (!FTerminated && !FStalled) {
            try {
                HandleMessage();
            } catch (...) {
                HandleException(this);
            }
        }
    }
    FRunning = false;
}

void TApplication::Terminate()
{
    // Run ends only later, when ProcessMessage reads this WM_QUIT.
    PostQuitMessage(0);
}

void TApplication::ProcessMessages()
{
    TMsg msg;
    while (ProcessMessage(msg)) {
    }
}

void TApplication::HandleMessage()
{
    FStalled = false;
    TMsg msg;
    if (!ProcessMessage(msg)) Idle();
}

bool TApplication::ProcessMessage(TMsg& msg)
{
    // Returns false only for an empty queue, so ProcessMessages drains every pending message and
    // then returns.
    if (!PeekMessage(msg)) return false;
    if (msg.message == WM_QUIT) {
        FTerminated = true;
        return true;
    }
    bool handled = false;
    // Each stage may set handled and stop the later ones. Key messages taken by a control in
    // IsKeyMsg are never translated or dispatched.
    DispatchApplicationEvents(msg, handled);
    if (!handled && OnMessage) OnMessage(msg, handled);
    if (!handled && !IsKeyMsg(msg)) {
        TranslateMessage(msg);
        DispatchMessage(msg);
    }
    FreeDeviceContexts();
    return true;
}

void TApplication::Idle()
{
    // done starts true, and OnIdle or pending synchronize work can clear it. The thread blocks in
    // WaitMessage only when nothing is left to do.
    bool done = true;
    try {
        if (OnIdle) OnIdle(this, done);
    } catch (...) {
        HandleException(this);
    }
    if (CheckSynchronize()) done = false;
    if (done && WaitMessage() == TWaitOutcome::Stalled) FStalled = true;
}

bool TApplication::IsKeyMsg(TMsg& msg)
{
    if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST) return false;
    HWND wnd = GetCapture();
    if (!wnd) wnd = msg.hwnd;
    while (wnd && !FindControl(wnd)) wnd = IsOwnWindow(wnd) ? GetParent(wnd) : 0;
    if (!wnd) return false;
    // Sent as the CN_ counterpart of the key message; nonzero means the control took the key.
    return SendMessage(wnd, CN_BASE + msg.message, msg.wParam, msg.lParam) != 0;
}

void TApplication::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_NULL:
        CheckSynchronize();
        break;
    case CM_RELEASE:
        // A form asked to be freed once its own message had been handled.
        if (Screen) {
            // The form is freed only while Screen still lists it, so a late or repeated release is
            // ignored.
            auto* form = reinterpret_cast<TCustomForm*>(message.LParam);
            for (int i = 0; i < Screen->FormCount(); ++i)
                if (Screen->Forms(i) == form) {
                    form->Free();
                    break;
                }
        }
        break;
    default:
        DefWindowProc(FHandle, message);
        break;
    }
}

// ---- Exceptions -------------------------------------------------------------

void TApplication::HandleException(TObject* Sender)
{
    std::exception_ptr error = std::current_exception();
    // With no current exception, nothing is reported.
    if (!error) return;
    try {
        try {
            std::rethrow_exception(error);
        } catch (const Exception& e) {
            if (OnException)
                OnException(Sender, e);
            else
                ShowException(e);
        } catch (const std::exception& e) {
            // Standard exceptions keep their what() text; anything else is reported with an empty
            // message.
            const Exception wrapped(e.what());
            if (OnException)
                OnException(Sender, wrapped);
            else
                ShowException(wrapped);
        } catch (...) {
            const Exception wrapped("");
            if (OnException)
                OnException(Sender, wrapped);
            else
                ShowException(wrapped);
        }
    } catch (...) {
        // Reporting must not bring the loop down.
    }
}

namespace {
// Where a character sorts against the full stop in the regional order: by its
// code, except the apostrophe, which sorts after the punctuation (a message
// ending in a quoted name, "... for 'Style'", still gets its full stop).
bool SortsAfterFullStop(char c)
{
    return c == '\'' || static_cast<unsigned char>(c) > static_cast<unsigned char>('.');
}
} // namespace

std::string ErrorBoxText(const std::string& message)
{
    // Empty text is returned unchanged. Otherwise a full stop is added when the last character
    // sorts after it: "Disk full" gains one, while "Done." and "Stop!" stay as they are.
    if (!message.empty() && SortsAfterFullStop(message.back())) return message + ".";
    return message;
}

void TApplication::ShowException(const Exception& E)
{
    MessageBox(ErrorBoxText(E.Message()), FTitle, MB_OK | MB_ICONSTOP);
}
