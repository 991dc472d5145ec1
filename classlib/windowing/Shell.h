// The shell: opening a file or an address with the desktop's default
// application, and running a command line, through the platform.
#pragma once

#include "classlib/windowing/Messages.h"

#include <string>

constexpr uint32_t SEE_MASK_NOCLOSEPROCESS = 0x00000040;
constexpr uint32_t SEE_MASK_FLAG_DDEWAIT = 0x00000100;
constexpr uint32_t SEE_MASK_FLAG_NO_UI = 0x00000400;
constexpr int ERROR_CANCELLED = 1223;
// hInstApp for a failure whose error number does not fit below 33.
constexpr HINSTANCE SE_ERR_NOASSOC = 31;

struct SHELLEXECUTEINFO {
    DWORD cbSize = 60;
    uint32_t fMask = 0;
    HWND hwnd = 0;
    std::string lpVerb;  // "Open" (any case) or empty
    std::string lpFile;
    std::string lpParameters;
    std::string lpDirectory;
    int nShow = 1;
    HINSTANCE hInstApp = 0;  // > 32 on success, else an error number of 32 or less (SE_ERR_*)
};

// Opens info.lpFile with the verb "open" (or none), or lets the user choose
// the application with "openas"; false (with GetLastError set) when it
// cannot. Other verbs fail. Returns once the shell has answered; on the main
// thread the messages of every window keep being handled meanwhile, and a
// quit that arrives first ends the wait with ERROR_CANCELLED.
bool ShellExecuteEx(SHELLEXECUTEINFO* info);
// Starts a command line; a value above 31 on success, an error number otherwise.
UINT WinExec(const std::string& commandLine, UINT show);
