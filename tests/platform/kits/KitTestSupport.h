// Test helpers for the kits: a modeless dialog that reflects its controls' notifications back to
// them (as the pages that use the kits do), and input as a user gives it.
#pragma once

#include <string>

#include "platform/atl/CDialogImpl.h"
#include "platform/ui/Input.h"
#include "platform/ui/VirtualKeys.h"
#include "support/TestOutput.h"

namespace KivTest {

// A dialog of a template registered under the resource instance for the object's life; it
// reflects notifications and notes the commands it gets.
class CReflectingDialog : public CDialogImpl<CReflectingDialog>
{
public:
    enum { IDD = 7100 };

    explicit CReflectingDialog(LPCDLGTEMPLATEA dialog);
    ~CReflectingDialog() override;

    BEGIN_MSG_MAP(CReflectingDialog)
    MESSAGE_HANDLER(WM_COMMAND, OnCommand)
    MESSAGE_HANDLER(WM_NOTIFY, OnNotify)
    REFLECT_NOTIFICATIONS()
    END_MSG_MAP()

    // The commands (ids) and notification codes the dialog got, in order.
    std::string commands;
    std::string notifications;

private:
    LRESULT OnCommand(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnNotify(UINT, WPARAM, LPARAM, BOOL&);
};

// Takes the thread's messages through the dialog's keys until none is left.
void PumpDialog(HWND dialog);
// A point of a window's client area in its top-level window's coordinates (what
// InjectMouseButton and InjectMouseMove take).
POINT InTopLevel(HWND window, POINT client);
// A press and release, or a double click, of the left button at a client point of the window.
void ClickAt(HWND window, POINT client, HWND dialog);
void DoubleClickAt(HWND window, POINT client, HWND dialog);
void MoveTo(HWND window, POINT client, HWND dialog);
// A key pressed and released with the focus where it is.
void Key(int virtualKey, HWND dialog);
// Where a picture of a window goes: the test output folder, else a temporary file the caller
// removes (Discard).
std::string PicturePath(const std::string& name);
void Discard(const std::string& path);

} // namespace KivTest
