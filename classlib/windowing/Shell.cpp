// Opening files and addresses, and running command lines, through the platform.
#include "classlib/windowing/Shell.h"

#include "classlib/system/OSError.h"
#include "classlib/system/SysUtils.h"
#include "classlib/system/Threads.h"
#include "classlib/windowing/MessageQueue.h"
#include "classlib/windowing/WindowTree.h"
#include "platform/Platform.h"

#include <memory>
#include <mutex>
#include <vector>

namespace {

enum class TShellVerb { Open, OpenWith };

bool AskPlatform(platform::IPlatform& p, TShellVerb verb, const std::string& target, platform::Error* error)
{
    return verb == TShellVerb::OpenWith ? p.ShellOpenWith(target, error) : p.ShellOpen(target, error);
}

// The answer a worker got from the platform, and whether anybody still waits for it.
struct TShellAnswer {
    std::mutex Lock;
    bool Done = false;
    bool Ok = false;
    platform::Error Error;
    bool Awaited = true;
};

// Workers whose caller stopped waiting because the program quits. They end
// with their opener, or with the process: quitting never waits for an opener
// that keeps running (xdg-open can run as long as the application it started).
void LeaveRunning(std::unique_ptr<platform::IThread> worker)
{
    static auto* left = new std::vector<std::unique_ptr<platform::IThread>>;
    left->push_back(std::move(worker));
}

// Asks the platform on a worker while this (the main) thread keeps handling
// messages, so that windows repaint and take input while the opener runs.
bool AskWhileHandlingMessages(TShellVerb verb, const std::string& target, platform::Error* error)
{
    platform::IPlatform& p = platform::GetPlatform();
    auto answer = std::make_shared<TShellAnswer>();
    std::unique_ptr<platform::IThread> worker = p.StartThread([&p, answer, verb, target] {
        platform::Error e;
        const bool ok = AskPlatform(p, verb, target, &e);
        std::lock_guard<std::mutex> lock(answer->Lock);
        answer->Done = true;
        answer->Ok = ok;
        answer->Error = e;
        // Once the caller has given up the platform may be gone: only a waiting caller is woken.
        if (answer->Awaited) p.Wake();
    });
    // Ends the wait however it ends (an answer, a quit, an exception of a handler).
    struct TWaitEnd {
        std::shared_ptr<TShellAnswer> Answer;
        std::unique_ptr<platform::IThread>& Worker;
        ~TWaitEnd()
        {
            bool done;
            {
                std::lock_guard<std::mutex> lock(Answer->Lock);
                done = Answer->Done;
                Answer->Awaited = false;
            }
            if (done)
                Worker->Join();
            else
                LeaveRunning(std::move(Worker));
        }
    } waitEnd{answer, worker};

    for (;;) {
        {
            std::lock_guard<std::mutex> lock(answer->Lock);
            if (answer->Done) {
                if (error) *error = answer->Error;
                return answer->Ok;
            }
        }
        TMsg msg;
        if (PeekMessage(msg)) {
            if (msg.message == WM_QUIT) {
                // The loop that runs the program sees the quit once this wait is over.
                PostQuitMessage(static_cast<int>(msg.wParam));
                if (error) *error = {ERROR_CANCELLED, "The operation was canceled by the user."};
                return false;
            }
            TranslateMessage(msg);
            DispatchMessage(msg);
            continue;
        }
        if (CheckSynchronize()) continue;
        WaitMessage();
    }
}

}  // namespace

bool ShellExecuteEx(SHELLEXECUTEINFO* info)
{
    if (!info || info->cbSize != 60) {
        SetLastError(87);
        return false;
    }
    TShellVerb verb = TShellVerb::Open;
    if (SameText(info->lpVerb, "openas")) {
        verb = TShellVerb::OpenWith;
    } else if (!info->lpVerb.empty() && !SameText(info->lpVerb, "open")) {
        SetLastError(platform::kErrorNoAssociation);
        info->hInstApp = SE_ERR_NOASSOC;
        return false;
    }
    std::string target = info->lpFile;
    if (!info->lpDirectory.empty() && !target.empty() && target[0] != '/' && target.find("://") == std::string::npos)
        target = IncludeTrailingPathDelimiter(info->lpDirectory) + target;
    platform::Error error;
    bool ok = false;
    if (target.empty())
        error.code = platform::kErrorFileNotFound;
    else if (IsMainThread())
        ok = AskWhileHandlingMessages(verb, target, &error);
    else
        ok = AskPlatform(platform::GetPlatform(), verb, target, &error);
    if (!ok) {
        SetLastError(error.code);
        // Callers tell failure by a value of 32 or less.
        info->hInstApp = error.code > 0 && error.code <= 32 ? static_cast<HINSTANCE>(error.code) : SE_ERR_NOASSOC;
        return false;
    }
    info->hInstApp = 42;
    return true;
}

UINT WinExec(const std::string& commandLine, UINT)
{
    platform::Error error;
    if (commandLine.empty()) return platform::kErrorFileNotFound;
    if (!platform::GetPlatform().RunCommand(commandLine, &error)) return static_cast<UINT>(error.code ? error.code : platform::kErrorFileNotFound);
    return 33;
}
