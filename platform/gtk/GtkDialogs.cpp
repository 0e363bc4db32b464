/*
 * Lets the window system's message boxes, open dialogs and beeps appear on a live GTK display.
 * InstallLiveDialogs registers the process-wide handlers; an open request then reaches
 * RunGtkOpenDialog, which blocks in GTK's own dialog loop until the user answers, with the owner
 * disabled for that time.
 */
#include "platform/gtk/GtkDialogs.h"

#include <gtk/gtk.h>

#include "platform/ui/MessageBeep.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MessageBoxWindow.h"
#include "platform/ui/Window.h"

namespace {

void AddFilters(GtkFileChooser* chooser, const OPENFILENAMEA& dialog)
{
    // Each pair is a filter's shown name and its patterns.
    const auto pairs = FileDialogFilterPairs(dialog.lpstrFilter);
    for (size_t i = 0; i < pairs.size(); ++i) {
        GtkFileFilter* filter = gtk_file_filter_new();
        gtk_file_filter_set_name(filter, pairs[i].first.c_str());
        const std::string& patterns = pairs[i].second;
        // "*.txt;*.csv" gives "*.txt" from 0 to 5, then "*.csv" from 6 to 11; start becomes 12,
        // past the size, and the loop ends. Empty pieces, as in "a;;b", add no pattern.
        for (size_t start = 0; start <= patterns.size();) {
            size_t end = patterns.find(';', start);
            if (end == std::string::npos)
                end = patterns.size();
            if (end > start)
                gtk_file_filter_add_pattern(filter, patterns.substr(start, end - start).c_str());
            start = end + 1;
        }
        gtk_file_chooser_add_filter(chooser, filter); // the chooser takes it
        // nFilterIndex counts from 1, so 2 selects pairs[1]; 0 selects the first.
        if (i + 1 == dialog.nFilterIndex || (i == 0 && dialog.nFilterIndex == 0))
            gtk_file_chooser_set_filter(chooser, filter);
    }
}

} // namespace

bool RunGtkOpenDialog(CGtkDisplay& display, const OPENFILENAMEA& dialog, std::string& path)
{
    // Only a top-level window can have a GTK window, so a child control given as owner stands for
    // its root.
    const HWND owner = dialog.hwndOwner != nullptr ? GetAncestor(dialog.hwndOwner, GA_ROOT) : nullptr;
    GtkWidget* parent = owner != nullptr ? display.GtkWindowOf(owner) : nullptr;
    GtkWidget* chooser = gtk_file_chooser_dialog_new(
        dialog.lpstrTitle != nullptr ? dialog.lpstrTitle : "Open", parent != nullptr ? GTK_WINDOW(parent) : nullptr,
        GTK_FILE_CHOOSER_ACTION_OPEN, "_Cancel", GTK_RESPONSE_CANCEL, "_Open", GTK_RESPONSE_ACCEPT, nullptr);
    GtkFileChooser* files = GTK_FILE_CHOOSER(chooser);
    gtk_file_chooser_set_local_only(files, TRUE);
    AddFilters(files, dialog);
    const std::string initial = dialog.lpstrFile != nullptr ? dialog.lpstrFile : "";
    if (dialog.lpstrInitialDir != nullptr && dialog.lpstrInitialDir[0] != '\0')
        gtk_file_chooser_set_current_folder(files, dialog.lpstrInitialDir);
    else if (!initial.empty() && initial[0] == '/')
        gtk_file_chooser_set_filename(files, initial.c_str());
    else if (char* here = g_get_current_dir()) {
        gtk_file_chooser_set_current_folder(files, here);
        g_free(here);
    }
    // An owner that was already disabled is left alone, so that closing the dialog does not enable
    // it.
    const bool disable = owner != nullptr && IsWindowEnabled(owner);
    if (disable)
        EnableWindow(owner, FALSE);
    const gint response = gtk_dialog_run(GTK_DIALOG(chooser));
    // The name must be fetched before the chooser is destroyed; it is a GLib string that is freed
    // below.
    char* chosen = response == GTK_RESPONSE_ACCEPT ? gtk_file_chooser_get_filename(files) : nullptr;
    gtk_widget_destroy(chooser);
    // The owner may have been destroyed while the dialog ran.
    if (disable && IsWindow(owner))
        EnableWindow(owner, TRUE);
    if (chosen == nullptr)
        return false;
    path = chosen;
    g_free(chosen);
    return true;
}

void InstallLiveDialogs(CGtkDisplay& display)
{
    SetMessageBoxHandler(ShowMessageBoxWindow);
    SetOpenFileNameHandler(
        [&display](const OPENFILENAMEA& dialog, std::string& path) { return RunGtkOpenDialog(display, dialog, path); });
    SetMessageBeepHandler([](UINT) { gdk_display_beep(gdk_display_get_default()); });
}

// Call this before the display is destroyed, since the installed open handler refers to it.
void RemoveLiveDialogs()
{
    SetMessageBoxHandler(MessageBoxHandler());
    SetOpenFileNameHandler(OpenFileNameHandler());
    SetMessageBeepHandler(MessageBeepHandler());
}
