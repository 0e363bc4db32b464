// The entry points of the live display's library (libtessarel-live.so). The host loads it only
// when its windows go to a desktop, so that its other commands never load GTK; the library links
// the same platform library as the host, so the display it opens serves the host's windows.
#pragma once

#include <string>

class CDisplay;

extern "C" {
// Opens the display of the environment (DISPLAY, WAYLAND_DISPLAY); null, with the reason in
// *error, when there is none or it cannot be opened.
CDisplay* TessarelOpenLiveDisplay(std::string* error);
// Message boxes drawn as windows on the display, beeps as its bell, the open dialog as GTK's
// file chooser (GtkDialogs.h); the platform's defaults come back with their Set*Handler.
void TessarelInstallLiveDialogs(CDisplay* display);
// Closes the display and its windows.
void TessarelCloseLiveDisplay(CDisplay* display);
}

// The names the host looks the entry points up by.
constexpr const char kLiveLibraryName[] = "libtessarel-live.so";
constexpr const char kOpenLiveDisplayName[] = "TessarelOpenLiveDisplay";
constexpr const char kInstallLiveDialogsName[] = "TessarelInstallLiveDialogs";
constexpr const char kCloseLiveDisplayName[] = "TessarelCloseLiveDisplay";
