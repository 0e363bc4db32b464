#include "platform/ui/HtmlHelp.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <system_error>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "platform/ui/UserHandles.h"
#include "platform/win32/LastError.h"

extern char** environ;

namespace {

constexpr const char* kOpener = "xdg-open";

// Why the file cannot be opened; ERROR_SUCCESS when it can.
DWORD CheckFile(LPCSTR file)
{
    struct stat facts;
    if (::stat(file, &facts) != 0)
        return errno == ENOENT || errno == ENOTDIR ? ERROR_FILE_NOT_FOUND : Win32ErrorFromErrno(errno);
    if (S_ISDIR(facts.st_mode))
        return ERROR_DIRECTORY;
    if (!S_ISREG(facts.st_mode))
        return ERROR_FILE_INVALID;
    if (::access(file, R_OK) != 0)
        return ERROR_ACCESS_DENIED;
    return ERROR_SUCCESS;
}

// Starts the opener with the file as its only argument, in a session of its own, its input from
// /dev/null; a thread of its own collects its exit so that it leaves no zombie behind.
DWORD StartOpener(LPCSTR file)
{
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return ERROR_NOT_ENOUGH_MEMORY;
    if (posix_spawnattr_init(&attributes) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return ERROR_NOT_ENOUGH_MEMORY;
    }
    sigset_t none;
    sigemptyset(&none);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK);
    // A name that begins with '-' would read as an option of the opener.
    std::string argument = file[0] == '-' ? std::string("./") + file : std::string(file);
    char* argv[] = {const_cast<char*>(kOpener), argument.data(), nullptr};
    pid_t child = 0;
    const int failure = ::posix_spawnp(&child, kOpener, &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (failure != 0)
        return failure == ENOENT ? ERROR_FILE_NOT_FOUND : Win32ErrorFromErrno(failure);
    try {
        std::thread([child] {
            int status = 0;
            while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    }
    catch (const std::system_error&) {
        // No thread to spare: the opener is collected when the process ends.
    }
    return ERROR_SUCCESS;
}

} // namespace

HWND HtmlHelpA(HWND, LPCSTR file, UINT command, DWORD_PTR)
{
    if (command != HH_DISPLAY_INDEX) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return nullptr;
    }
    if (file == nullptr || *file == '\0') {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    DWORD error = CheckFile(file);
    if (error == ERROR_SUCCESS)
        error = StartOpener(file);
    if (error != ERROR_SUCCESS) {
        SetLastError(error);
        return nullptr;
    }
    return reinterpret_cast<HWND>(AllocateUserHandle());
}
