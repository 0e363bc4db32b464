/*
 * Holds the process-wide instances in atomics, and per thread a stack of window objects whose
 * windows are being created. The first message to reach a start procedure pops the newest entry,
 * attaches it to the window and is then passed on to the procedure that attach installed.
 */
#include "platform/atl/AtlBaseModule.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace {

struct Creating
{
    void* object;
    AtlAttachProc attach;
};

std::atomic<HINSTANCE> g_moduleInstance{nullptr};
std::atomic<HINSTANCE> g_resourceInstance{nullptr};
// Creations can nest, so the newest entry belongs to the innermost window; being per thread, the
// stack needs no lock.
thread_local std::vector<Creating> t_creating;

// Gives the window to the object added last; false when there is none.
bool AttachLast(HWND window)
{
    if (t_creating.empty())
        return false;
    // Copied and popped before attach runs, so that attach may itself push or pop entries.
    const Creating last = t_creating.back();
    t_creating.pop_back();
    last.attach(last.object, window);
    return true;
}

} // namespace

CAtlBaseModule _AtlBaseModule;

HINSTANCE CAtlBaseModule::GetModuleInstance() const
{
    return g_moduleInstance.load();
}

HINSTANCE CAtlBaseModule::SetModuleInstance(HINSTANCE instance)
{
    return g_moduleInstance.exchange(instance);
}

HINSTANCE CAtlBaseModule::GetResourceInstance() const
{
    return g_resourceInstance.load();
}

HINSTANCE CAtlBaseModule::SetResourceInstance(HINSTANCE instance)
{
    return g_resourceInstance.exchange(instance);
}

void AtlAddCreateWndData(void* object, AtlAttachProc attach)
{
    t_creating.push_back(Creating{object, attach});
}

void AtlRemoveCreateWndData(void* object)
{
    auto found = std::find_if(t_creating.rbegin(), t_creating.rend(),
                              [object](const Creating& each) { return each.object == object; });
    // No match is the normal case once a first message has popped the entry. A reverse iterator's
    // base() lies one element further on, hence the std::next.
    if (found != t_creating.rend())
        t_creating.erase(std::next(found).base());
}

LRESULT CALLBACK AtlStartWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!AttachLast(window))
        return DefWindowProcA(window, message, wParam, lParam);
    // Read only now, because attach has just replaced the procedure.
    const auto proc = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC));
    // Calling itself again would hand this window to the next outer object on the stack.
    if (proc == AtlStartWindowProc)
        return DefWindowProcA(window, message, wParam, lParam);
    return CallWindowProcA(proc, window, message, wParam, lParam);
}

INT_PTR CALLBACK AtlStartDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!AttachLast(window))
        return FALSE;
    const auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrA(window, DWLP_DLGPROC));
    if (proc == nullptr || proc == AtlStartDialogProc)
        return FALSE;
    return proc(window, message, wParam, lParam);
}
