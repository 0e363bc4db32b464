// The host's answers to the windows the module opens: message boxes are printed as text and
// answered with their default button; the open dialog is printed and answered from the command
// line, with a path, with the first line a picker program prints, or cancelled.
//
// Output, on standard output:
//   message box: <caption> [<icon>]
//     <each line of the text>
//   open dialog: "<description>" <pattern>, ...; default extension <ext>; flags 0x<flags>
//     -> <the path answered>          (or: -> cancelled)
#pragma once

#include <string>

struct OpenDialogAnswer
{
    enum Kind { Cancel, Path, Picker };
    Kind kind = Cancel;
    // The path (Path), or the command that /bin/sh runs to pick one (Picker): its first line of
    // output is the answer; no output, or a failing exit, cancels.
    std::string text;
};

class CLiveDisplay;

// Installs both handlers for the process. With a live display the message boxes are drawn as
// windows on it, beeps ring its bell and the open dialog is GTK's file chooser, unless the
// command line answers it.
void InstallHostDialogs(const OpenDialogAnswer& answer, const CLiveDisplay* live = nullptr);
// True when the open dialog was answered, since the install, with a path it cannot open (a
// missing file or a folder); the path and why are on standard error.
bool OpenDialogAnswerRefused();
// Restores the platform's defaults (message boxes, beeps, the open dialog).
void RemoveHostDialogs();
