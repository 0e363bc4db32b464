/*
 * Keeps the process-wide map from handle values to shared GDI objects, with one mutex around each
 * access. Lookups copy the shared pointer under the lock and use the object after it, so the mutex
 * guards the map and not the objects' fields. Removing an entry drops the table's reference; the
 * destructors free the pango and cairo resources once the last holder lets go.
 */
#include "platform/ui/GdiObjects.h"

#include <map>

#include "platform/ui/UserHandles.h"

namespace {

// Handles come from the window system's one handle space, far above the small numbers that
// stand for system-colour brushes (COLOR_* + 1).
std::mutex g_mutex;
std::map<uintptr_t, std::shared_ptr<GdiObject>> g_objects;

} // namespace

GdiImageList::~GdiImageList()
{
    for (cairo_surface_t* image : images)
        cairo_surface_destroy(image);
}

GdiObject::~GdiObject()
{
    if (font != nullptr)
        pango_font_description_free(font);
    if (image != nullptr)
        cairo_surface_destroy(image);
}

HANDLE AddGdiObject(std::shared_ptr<GdiObject> object)
{
    // Taken before the lock, so g_mutex is not held during the call into the handle allocator.
    const uintptr_t key = AllocateUserHandle();
    std::lock_guard<std::mutex> lock(g_mutex);
    g_objects.emplace(key, std::move(object));
    return reinterpret_cast<HANDLE>(key);
}

std::shared_ptr<GdiObject> FindAnyGdiObject(HANDLE handle)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    auto found = g_objects.find(reinterpret_cast<uintptr_t>(handle));
    return found == g_objects.end() ? nullptr : found->second;
}

std::shared_ptr<GdiObject> FindGdiObject(HANDLE handle, GdiKind kind)
{
    std::shared_ptr<GdiObject> object = FindAnyGdiObject(handle);
    return object != nullptr && object->kind == kind ? object : nullptr;
}

bool RemoveGdiObject(HANDLE handle, GdiKind kind)
{
    std::shared_ptr<GdiObject> removed; // released after the lock
    std::lock_guard<std::mutex> lock(g_mutex);
    auto found = g_objects.find(reinterpret_cast<uintptr_t>(handle));
    if (found == g_objects.end() || found->second->kind != kind)
        return false;
    if (found->second->stock)
        return true;
    removed = std::move(found->second);
    g_objects.erase(found);
    return true;
}

uintptr_t CurrentThreadKey()
{
    // Each live thread has its own copy, so the addresses differ; one may return after its thread
    // has ended.
    thread_local char tag;
    return reinterpret_cast<uintptr_t>(&tag);
}
