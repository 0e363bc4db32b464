/*
 * Starts a child with posix_spawnp, gathers its output through two pipes and reports how it ended
 * in a CommandResult. RunCommand goes through fixed stages: set up pipes and spawn attributes,
 * spawn, poll and drain until both pipes close, wait for the exit without reaping, kill the
 * process group, reap. One deadline spans the draining and the wait. The small structs release
 * pipes and spawn objects whichever return is taken, and Describe turns the result into text.
 */
#include "support/RunCommand.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <sstream>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace KivTest {
namespace {

// Each stream is measured alone after a round of reads, so the text kept can end above this size.
constexpr size_t kOutputLimit = size_t(256) << 20;

// Owns both ends of a pipe, fd[0] for reading and fd[1] for writing. -1 marks an end that is not
// open, so closing twice does nothing.
struct Pipe
{
    int fd[2] = {-1, -1};
    ~Pipe() { CloseBoth(); }
    // Close-on-exec keeps these descriptors out of the child, which gets only the copies that dup2
    // makes as 1 and 2.
    bool Open() { return pipe2(fd, O_CLOEXEC) == 0; }
    void Close(int end)
    {
        if (fd[end] >= 0)
            close(fd[end]);
        // RunCommand's poll loop relies on this too: poll ignores a negative descriptor, and the
        // loop ends when both are -1.
        fd[end] = -1;
    }
    void CloseBoth()
    {
        Close(0);
        Close(1);
    }
};

struct FileActions
{
    posix_spawn_file_actions_t actions;
    FileActions() { posix_spawn_file_actions_init(&actions); }
    ~FileActions() { posix_spawn_file_actions_destroy(&actions); }
};

struct SpawnAttributes
{
    posix_spawnattr_t attr;
    SpawnAttributes() { posix_spawnattr_init(&attr); }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attr); }
};

// Reads what is there; false at the end of the stream (or on an error).
bool Drain(int fd, std::string& into)
{
    char chunk[65536];
    for (;;) {
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n > 0) {
            into.append(chunk, size_t(n));
            // A short read is taken to mean that the pipe is empty for now; bytes that come later
            // wake the next poll.
            if (size_t(n) < sizeof chunk)
                return true;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // A read of 0 bytes is the end of the stream and gives false; an empty non-blocking pipe
        // gives true, so the caller keeps it open.
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
}

} // namespace

std::string CommandResult::Describe(const std::vector<std::string>& argv) const
{
    std::ostringstream os;
    for (size_t i = 0; i < argv.size(); ++i)
        os << (i ? " " : "") << argv[i];
    // The order counts: a run killed at the deadline normally has a signal as well, and should
    // read as a timeout.
    if (!started)
        os << ": did not start: " << error;
    else if (timedOut)
        os << ": " << error;
    else if (exited)
        os << ": exited with " << exitCode;
    else
        os << ": ended by signal " << signal << (error.empty() ? "" : " (" + error + ")");
    if (!err.empty())
        os << "; stderr: " << err;
    return os.str();
}

CommandResult RunCommand(const std::vector<std::string>& argv, int timeoutSeconds)
{
    CommandResult result;
    if (argv.empty()) {
        result.error = "no program given";
        return result;
    }
    Pipe out;
    Pipe err;
    const int devNull = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (!out.Open() || !err.Open() || devNull < 0) {
        result.error = std::string("cannot make pipes: ") + std::strerror(errno);
        if (devNull >= 0)
            close(devNull);
        return result;
    }
    FileActions files;
    posix_spawn_file_actions_adddup2(&files.actions, devNull, 0);
    posix_spawn_file_actions_adddup2(&files.actions, out.fd[1], 1);
    posix_spawn_file_actions_adddup2(&files.actions, err.fd[1], 2);
    SpawnAttributes attributes;
    posix_spawnattr_setflags(&attributes.attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    // Group 0 makes the child leader of a new group whose id is its own pid, which is what
    // kill(-pid) below depends on.
    posix_spawnattr_setpgroup(&attributes.attr, 0);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes.attr, &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    // An ignored signal stays ignored across exec, so a caller that ignores SIGPIPE would
    // otherwise pass that on to the program.
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes.attr, &defaults);

    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    // The array must end in a null pointer. The other pointers lead into argv's strings, which
    // outlive the call.
    args.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, args[0], &files.actions, &attributes.attr, args.data(), environ);
    close(devNull);
    // The parent has to give up its write ends, or it would itself keep the pipes open and never
    // see the end of the stream.
    out.Close(1);
    err.Close(1);
    if (spawned != 0) {
        // posix_spawnp returns the error number, so strerror takes that and not errno.
        result.error = "no program " + argv[0] + " (" + std::strerror(spawned) + ")";
        return result;
    }
    result.started = true;
    // Drain reads again after a full chunk; on a blocking descriptor that read could hang past the
    // deadline.
    fcntl(out.fd[0], F_SETFL, O_NONBLOCK);
    fcntl(err.fd[0], F_SETFL, O_NONBLOCK);

    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(timeoutSeconds);
    bool stop = false;
    // A descendant that inherited an output keeps this loop going, even after the program itself
    // has exited.
    while (out.fd[0] >= 0 || err.fd[0] >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            result.timedOut = true;
            result.error = "killed after " + std::to_string(timeoutSeconds) + " s";
            stop = true;
            break;
        }
        pollfd fds[2] = {{out.fd[0], POLLIN, 0}, {err.fd[0], POLLIN, 0}};
        // Waits at most a second at a time: with 2500 ms left and no output, the waits are about
        // 1000, 1000 and 500 ms.
        const int ready = poll(fds, 2, int(left > 1000 ? 1000 : left));
        if (ready < 0 && errno != EINTR) {
            result.error = std::string("poll failed: ") + std::strerror(errno);
            stop = true;
            break;
        }
        Pipe* pipes[2] = {&out, &err};
        std::string* into[2] = {&result.out, &result.err};
        // A hang-up still goes through Drain, since bytes may be left in the pipe; only Drain's
        // false closes it.
        for (int i = 0; i < 2; ++i)
            if (fds[i].fd >= 0 && (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) != 0 && !Drain(fds[i].fd, *into[i]))
                pipes[i]->Close(0);
        if (result.out.size() > kOutputLimit || result.err.size() > kOutputLimit) {
            result.error = "killed: more than 256 MiB of output";
            stop = true;
            break;
        }
    }
    // The pipes are closed: the program has ended or closed its outputs. Wait for it until the
    // deadline. It stays a zombie (WNOWAIT) until its group is killed, so the group id cannot
    // have gone to another process.
    while (!stop) {
        // Zeroed because si_pid tells the cases apart: it stays 0 while the child runs and is pid
        // once it has ended.
        siginfo_t info{};
        if (waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) < 0 && errno != EINTR) {
            result.error = std::string("waitid failed: ") + std::strerror(errno);
            stop = true;
        } else if (info.si_pid == pid) {
            break;
        } else if (Clock::now() >= deadline) {
            result.timedOut = true;
            result.error = "killed after " + std::to_string(timeoutSeconds) + " s";
            stop = true;
        } else {
            usleep(2000);
        }
    }
    // Whatever the program left running in its group goes too.
    ::kill(-pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // An exit with code 3 gives exited true, exitCode 3, signal 0; a SIGKILL gives exited false,
    // exitCode -1, signal 9.
    result.exited = WIFEXITED(status);
    result.exitCode = result.exited ? WEXITSTATUS(status) : -1;
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return result;
}

} // namespace KivTest
