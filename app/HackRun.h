// A run under a screensaver manager: the saver drawn into the window the
// manager gives (or the desktop's, or a window of our own), laid out from
// that window's size. The manager owns input and the pointer: only a
// termination signal, the window's destruction or a lost display end it.
// Failures are told on stderr, never in a box nobody could answer.
#pragma once

#include <functional>

// Runs the hack given by the command line (IsHackCommandLine) and returns the
// exit status: 0 when it ran, 2 for a bad command line, 1 when it could not run.
int HackMain(int argc, char** argv, const std::function<void()>& beforeLoop);
