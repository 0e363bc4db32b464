// The table behind the handles of Gdi.h: brushes, fonts, bitmaps, icons, image lists and DCs take
// their handles from the window system's one handle space (UserHandles.h), never reused. Lookups answer shared objects, so an object
// stays usable by a drawing in progress while another thread deletes its handle. Internal to the
// window system.
#pragma once

#include <cairo.h>
#include <pango/pango.h>

#include <memory>
#include <mutex>
#include <vector>

#include "platform/ui/Fonts.h"
#include "platform/ui/Gdi.h"

enum class GdiKind {
    Brush,
    Font,
    Bitmap,
    Icon,
    ImageList,
    Dc,
};

struct GdiImageList
{
    std::mutex mutex;
    int cx = 0;
    int cy = 0;
    std::vector<cairo_surface_t*> images; // owned references, each cx by cy ARGB32
    ~GdiImageList();
};

struct GdiObject
{
    GdiKind kind = GdiKind::Brush;
    bool stock = false;                      // lives for the process; deleting it does nothing
    COLORREF colour = 0;                     // Brush; CLR_NONE for the null brush
    LOGFONTA logFont{};                      // Font, as created
    PangoFontDescription* font = nullptr;    // Font, owned
    bool underline = false;                  // Font
    bool strikeOut = false;                  // Font
    cairo_surface_t* image = nullptr;        // Bitmap and Icon: an owned ARGB32 image
    std::shared_ptr<GdiImageList> imageList; // ImageList
    void* dc = nullptr;                      // Dc: its CDrawContext
    uintptr_t thread = 0;                    // Dc: the thread that made it

    GdiObject() = default;
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;
    ~GdiObject();
};

// Adds an object and answers its new handle.
HANDLE AddGdiObject(std::shared_ptr<GdiObject> object);
// The live object of that kind behind the handle; null for any other handle.
std::shared_ptr<GdiObject> FindGdiObject(HANDLE handle, GdiKind kind);
// The live object behind the handle, whatever its kind; null for a handle that is not one.
std::shared_ptr<GdiObject> FindAnyGdiObject(HANDLE handle);
// Takes the object of that kind out of the table; false when the handle is not one. A stock
// object stays and answers true.
bool RemoveGdiObject(HANDLE handle, GdiKind kind);

// An identifier of the calling thread, for DCs.
uintptr_t CurrentThreadKey();

// A font object for the description (Fonts.cpp); null for a face name without its zero.
std::shared_ptr<GdiObject> MakeFontObject(const LOGFONTA& font);
// The stock DEFAULT_GUI_FONT, the font a DC starts with.
HFONT DefaultGuiFont();

// Makes the opaque pixels of that colour of an ARGB32 image transparent.
void ClearColour(cairo_surface_t* image, COLORREF colour);
// A new ARGB32 image of the part of an image, its pixels as they are (the caller destroys it);
// null when it cannot be made.
cairo_surface_t* CopyImagePart(cairo_surface_t* image, const RECT& part);
