/*
 * Passes a GTK display through C-named functions as a raw owning pointer, which the caller must
 * hand back to have it deleted.
 */
#include "shellext/live/LiveEntry.h"

#include "platform/gtk/GtkDialogs.h"
#include "platform/gtk/GtkDisplay.h"

extern "C" {

CDisplay* TessarelOpenLiveDisplay(std::string* error)
{
    return CGtkDisplay::Open(*error).release();
}

void TessarelInstallLiveDialogs(CDisplay* display)
{
    InstallLiveDialogs(*static_cast<CGtkDisplay*>(display));
}

void TessarelCloseLiveDisplay(CDisplay* display)
{
    delete static_cast<CGtkDisplay*>(display);
}

} // extern "C"
