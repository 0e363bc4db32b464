// The windows a program opens beside its own, on the live display: message boxes drawn by the
// window system (MessageBoxWindow.h), the open dialog as GTK's file chooser over its owner's
// window, and beeps as the display's bell.
#pragma once

#include <string>

#include "platform/gtk/GtkDisplay.h"
#include "platform/ui/FileDialog.h"

// Installs the three handlers for the process; the display must outlive them.
void InstallLiveDialogs(CGtkDisplay& display);
// Restores the platform's defaults.
void RemoveLiveDialogs();

// The open dialog as GTK's file chooser: titled lpstrTitle ("Open" without one), over the
// owner's window, which is disabled meanwhile, in lpstrInitialDir (else the folder of an initial
// absolute lpstrFile, else the current one), with lpstrFilter's pairs as its filters (patterns
// separated by ";"), nFilterIndex's shown first. True with the chosen file's path; false when
// the user cancels.
bool RunGtkOpenDialog(CGtkDisplay& display, const OPENFILENAMEA& dialog, std::string& path);
