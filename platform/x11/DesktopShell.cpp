#include "platform/x11/DesktopShell.h"

#include <cctype>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

extern char** environ;

namespace platform::x11 {

namespace {
constexpr int kNotFoundStatus = 127;
// xdg-open's exit status for "one of the files did not exist".
constexpr int kOpenerFileMissing = 2;

void Fail(Error* error, int code, const char* text)
{
    if (error) *error = {code, text};
}

const char* FileNotFoundText()
{
    return "The system cannot find the file specified.";
}

const char* NoAssociationText()
{
    return "No application is associated with the specified file for this operation.";
}

// "scheme:..." with a scheme of two or more letters: an address, not a path.
bool LooksLikeAddress(const std::string& target)
{
    size_t i = 0;
    while (i < target.size() && (std::isalnum(static_cast<unsigned char>(target[i])) || target[i] == '+' ||
                                 target[i] == '-' || target[i] == '.'))
        ++i;
    return i >= 2 && i < target.size() && target[i] == ':' && std::isalpha(static_cast<unsigned char>(target[0]));
}

int WaitForExit(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Starts argv[0] from PATH with its standard streams on /dev/null, the
// signal mask cleared and the signals we handle back at their defaults, and
// waits for it. Its exit status; -1 when it died of a signal; kNotFoundStatus
// when it could not be started.
int SpawnAndWait(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&files);
    posix_spawnattr_init(&attributes);
    for (int fd : {0, 1, 2}) posix_spawn_file_actions_addopen(&files, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int s : {SIGTERM, SIGINT, SIGHUP, SIGPIPE, SIGCHLD}) sigaddset(&defaults, s);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = 0;
    const int started = posix_spawnp(&pid, argv[0], &files, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    if (started != 0) return kNotFoundStatus;
    return WaitForExit(pid);
}

// Runs `script` with $1 = argument; the shell's exit status, -1 when it could not start.
int RunShell(const char* script, const std::string& argument)
{
    const char* argv[] = {"sh", "-c", script, "sh", argument.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) return -1;
    return WaitForExit(pid);
}
}  // namespace

std::string OpenerArgument(const std::string& target)
{
    if (target.empty() || target[0] != '-') return target;
    std::error_code failed;
    const std::filesystem::path absolute = std::filesystem::absolute(target, failed);
    return failed ? "./" + target : absolute.string();
}

bool OpenWithDesktop(const std::string& target, Error* error)
{
    struct stat info;
    if (target.empty() || (!LooksLikeAddress(target) && stat(target.c_str(), &info) != 0)) {
        Fail(error, kErrorFileNotFound, FileNotFoundText());
        return false;
    }
    const int status = SpawnAndWait({"xdg-open", OpenerArgument(target)});
    if (status == 0) return true;
    if (status == kOpenerFileMissing)
        Fail(error, kErrorFileNotFound, FileNotFoundText());
    else
        Fail(error, kErrorNoAssociation, NoAssociationText());
    return false;
}

bool RunDetached(const std::string& commandLine, Error* error)
{
    const int status = RunShell("eval \"set -- $1\" 2>/dev/null || exit 127\n"
                                "[ $# -gt 0 ] && command -v \"$1\" >/dev/null 2>&1 || exit 127\n"
                                "\"$@\" </dev/null >/dev/null 2>&1 &\n",
                                commandLine);
    if (status == 0) return true;
    Fail(error, kErrorFileNotFound, FileNotFoundText());
    return false;
}

}  // namespace platform::x11
