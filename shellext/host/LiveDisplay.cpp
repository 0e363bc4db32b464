/*
 * Loads the live display's library at run time and reaches it through three entry points found by
 * name. Open calls the first at once; the other two are kept beside the display it returned, for
 * InstallDialogs and the destructor to call.
 */
#include "shellext/host/LiveDisplay.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>

#include "shellext/live/LiveEntry.h"

namespace {

// The library's path: beside the host's own file.
std::string LibraryPath()
{
    char self[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    // readlink writes no terminating null, so the string below is built from the returned length.
    // Without an answer the bare name is left to dlopen's own search.
    if (length <= 0)
        return kLiveLibraryName;
    std::string path(self, static_cast<size_t>(length));
    const size_t slash = path.rfind('/');
    return path.substr(0, slash + 1) + kLiveLibraryName;
}

} // namespace

std::unique_ptr<CLiveDisplay> CLiveDisplay::Open(std::string& error)
{
    const std::string path = LibraryPath();
    void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* why = ::dlerror();
        error = "cannot load the live display: " + std::string(why != nullptr ? why : path);
        return nullptr;
    }
    using OpenFunction = CDisplay* (*)(std::string*);
    auto open = reinterpret_cast<OpenFunction>(::dlsym(library, kOpenLiveDisplayName));
    auto install = reinterpret_cast<InstallFunction>(::dlsym(library, kInstallLiveDialogsName));
    auto close = reinterpret_cast<CloseFunction>(::dlsym(library, kCloseLiveDisplayName));
    // An incomplete library is refused before a display is opened, as it could not be closed
    // again.
    if (open == nullptr || install == nullptr || close == nullptr) {
        error = "cannot load the live display: " + path + " lacks its entry points";
        return nullptr;
    }
    CDisplay* display = open(&error);
    if (display == nullptr)
        return nullptr;
    return std::unique_ptr<CLiveDisplay>(new CLiveDisplay(display, install, close));
}

CLiveDisplay::~CLiveDisplay()
{
    m_close(m_display);
}

void CLiveDisplay::InstallDialogs() const
{
    m_install(m_display);
}
