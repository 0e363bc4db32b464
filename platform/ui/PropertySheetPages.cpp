/*
 * Keeps the property pages that no sheet has taken yet in one map from handle to page, guarded by
 * a mutex. A page enters the map when it is created and leaves it through TakeSheetPage, for a
 * sheet or for its destruction; whoever took it must then pass it to ReleaseSheetPage. The page
 * callbacks run after the lock is dropped, so they can call back into these functions.
 */
#include "platform/ui/PropertySheetPages.h"

#include <cstring>
#include <map>
#include <mutex>
#include <new>

#include "platform/ui/UserHandles.h"

namespace WindowSystem {

namespace {

class CPage : public CSheetPage
{
public:
    // Reads dwSize bytes from page, so dwSize must already be checked against the structure's size
    // and that many bytes must be readable.
    explicit CPage(const PROPSHEETPAGEA& page) : m_bytes(new unsigned char[page.dwSize])
    {
        std::memcpy(m_bytes.get(), &page, page.dwSize);
    }
    PROPSHEETPAGEA* Copy() override { return reinterpret_cast<PROPSHEETPAGEA*>(m_bytes.get()); }

    bool released = false;

private:
    std::unique_ptr<unsigned char[]> m_bytes;
};

std::mutex g_mutex;
std::map<uintptr_t, std::shared_ptr<CPage>> g_pages;

uintptr_t KeyOf(HPROPSHEETPAGE page)
{
    return reinterpret_cast<uintptr_t>(page);
}

void Release(CPage& page)
{
    PROPSHEETPAGEA* copy = page.Copy();
    if ((copy->dwFlags & PSP_USECALLBACK) != 0 && copy->pfnCallback != nullptr)
        copy->pfnCallback(nullptr, PSPCB_RELEASE, copy);
    if ((copy->dwFlags & PSP_USEREFPARENT) != 0 && copy->pcRefParent != nullptr)
        --*copy->pcRefParent;
}

} // namespace

std::shared_ptr<CSheetPage> TakeSheetPage(HPROPSHEETPAGE page)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    auto found = g_pages.find(KeyOf(page));
    if (found == g_pages.end())
        return nullptr;
    std::shared_ptr<CPage> taken = found->second;
    // Lookup and erase share one lock, so only one caller can get the page; a second take of the
    // same handle finds nothing.
    g_pages.erase(found);
    return taken;
}

void ReleaseSheetPage(const std::shared_ptr<CSheetPage>& page)
{
    // The cast holds only for pages that came from TakeSheetPage, which are CPage objects.
    auto* own = static_cast<CPage*>(page.get());
    if (own == nullptr || own->released)
        return;
    // Set before the callback runs, so a release asked for again from inside it does nothing.
    own->released = true;
    Release(*own);
}

} // namespace WindowSystem

using namespace WindowSystem;

HPROPSHEETPAGE CreatePropertySheetPageA(LPCPROPSHEETPAGEA page)
{
    if (page == nullptr || page->dwSize < sizeof(PROPSHEETPAGEA)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::shared_ptr<CPage> made;
    try {
        made = std::make_shared<CPage>(*page);
    }
    catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    PROPSHEETPAGEA* copy = made->Copy();
    if ((copy->dwFlags & PSP_USEREFPARENT) != 0 && copy->pcRefParent != nullptr)
        ++*copy->pcRefParent;
    const uintptr_t handle = AllocateUserHandle();
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_pages.emplace(handle, made);
    }
    if ((copy->dwFlags & PSP_USECALLBACK) != 0 && copy->pfnCallback != nullptr)
        copy->pfnCallback(nullptr, PSPCB_ADDREF, copy);
    return reinterpret_cast<HPROPSHEETPAGE>(handle);
}

BOOL DestroyPropertySheetPage(HPROPSHEETPAGE page)
{
    std::shared_ptr<CSheetPage> found = TakeSheetPage(page);
    if (found == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    ReleaseSheetPage(found);
    return TRUE;
}
