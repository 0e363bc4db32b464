// The file-size limit's signal kept fatal, whatever the program asks: with $KIV_KEEP_SIGXFSZ set,
// a change of SIGXFSZ's handling is passed over (answered as done), so that the signal's default
// ends the process at its first write past the limit (ulimit -f), in the middle of that write.
#include <dlfcn.h>

#include <csignal>
#include <cstdlib>

namespace {

bool KeptFatal(int number)
{
    const char* keep = std::getenv("KIV_KEEP_SIGXFSZ");
    return number == SIGXFSZ && keep != nullptr && *keep != '\0';
}

} // namespace

extern "C" sighandler_t signal(int number, sighandler_t handler) noexcept
{
    using Signal = sighandler_t (*)(int, sighandler_t);
    static const Signal system = reinterpret_cast<Signal>(::dlsym(RTLD_NEXT, "signal"));
    return KeptFatal(number) ? SIG_DFL : system(number, handler);
}

extern "C" int sigaction(int number, const struct sigaction* action, struct sigaction* previous) noexcept
{
    using Sigaction = int (*)(int, const struct sigaction*, struct sigaction*);
    static const Sigaction system = reinterpret_cast<Sigaction>(::dlsym(RTLD_NEXT, "sigaction"));
    return system(number, KeptFatal(number) ? nullptr : action, previous);
}
