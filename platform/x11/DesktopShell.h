// The desktop's "open" (xdg-open, started without a shell and waited for) and
// starting a command line without waiting for it (through /bin/sh).
#pragma once

#include "platform/Platform.h"

#include <string>

namespace platform::x11 {

// Opens a file or an address with the desktop's default application: starts
// xdg-open from PATH with the target as its one argument, no shell in
// between, and waits for its exit status; 0 is success. Blocks the calling
// thread until xdg-open ends (any thread may call it). Fails with
// kErrorFileNotFound for a path that does not exist or that xdg-open reports
// missing, and with kErrorNoAssociation when xdg-open is not installed or
// finds no way to open the target.
bool OpenWithDesktop(const std::string& target, Error* error);
// The argument xdg-open receives for target: an address unchanged, a path
// that starts with "-" made absolute, since xdg-open takes every argument
// that starts with "-" (even "--") as an option.
std::string OpenerArgument(const std::string& target);
// Runs a command line (shell quoting applies) in the background; fails with
// kErrorFileNotFound when its program cannot be found.
bool RunDetached(const std::string& commandLine, Error* error);

}  // namespace platform::x11
