/*
 * Runs a dialog from a template handed over at run time and drives it with injected input. The
 * mouse helpers convert a client point to top-level coordinates and inject the events there; they
 * and Key then pump the queue, so that the queued messages have been handled when a test looks at
 * the result. The dialog notes command ids and notification codes in passing and leaves the
 * messages to be reflected.
 */
#include "KitTestSupport.h"

#include <cstdio>
#include <unistd.h>

#include "platform/ui/Resources.h"

namespace KivTest {

CReflectingDialog::CReflectingDialog(LPCDLGTEMPLATEA dialog)
{
    // Create finds the template by IDD, so it has to be registered by then.
    RegisterDialogResource(_AtlBaseModule.GetResourceInstance(), IDD, dialog);
}

CReflectingDialog::~CReflectingDialog()
{
    // The window must go while the object that handles its messages still exists.
    if (m_hWnd != nullptr)
        DestroyWindow();
    UnregisterModuleResources(_AtlBaseModule.GetResourceInstance());
}

LRESULT CReflectingDialog::OnCommand(UINT, WPARAM wParam, LPARAM, BOOL& handled)
{
    commands += (commands.empty() ? "" : " ") + std::to_string(LOWORD(wParam));
    handled = FALSE; // reflected on
    return 0;
}

LRESULT CReflectingDialog::OnNotify(UINT, WPARAM, LPARAM lParam, BOOL& handled)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    notifications += (notifications.empty() ? "" : " ") + std::to_string(static_cast<int>(header->code));
    handled = FALSE;
    return 0;
}

void PumpDialog(HWND dialog)
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // IsDialogMessageA has already translated and dispatched what it accepts; doing so again
        // would deliver the message twice.
        if (!IsDialogMessageA(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
}

POINT InTopLevel(HWND window, POINT client)
{
    ClientToScreen(window, &client);
    RECT frame;
    GetWindowRect(GetAncestor(window, GA_ROOT), &frame);
    return POINT{client.x - frame.left, client.y - frame.top};
}

void ClickAt(HWND window, POINT client, HWND dialog)
{
    const POINT point = InTopLevel(window, client);
    HWND top = GetAncestor(window, GA_ROOT);
    InjectMouseMove(top, point);
    InjectMouseButton(top, point, VK_LBUTTON, TRUE);
    InjectMouseButton(top, point, VK_LBUTTON, FALSE);
    PumpDialog(dialog);
}

void DoubleClickAt(HWND window, POINT client, HWND dialog)
{
    const POINT point = InTopLevel(window, client);
    HWND top = GetAncestor(window, GA_ROOT);
    // Both clicks hit the same point with no wait between them, since a double click must be close
    // in place and time.
    for (int i = 0; i < 2; ++i) {
        InjectMouseButton(top, point, VK_LBUTTON, TRUE);
        InjectMouseButton(top, point, VK_LBUTTON, FALSE);
    }
    PumpDialog(dialog);
}

void MoveTo(HWND window, POINT client, HWND dialog)
{
    InjectMouseMove(GetAncestor(window, GA_ROOT), InTopLevel(window, client));
    PumpDialog(dialog);
}

void Key(int virtualKey, HWND dialog)
{
    InjectKey(virtualKey, TRUE);
    InjectKey(virtualKey, FALSE);
    PumpDialog(dialog);
}

std::string PicturePath(const std::string& name)
{
    // The process id keeps test runs that go on side by side from sharing a temporary file.
    const std::string kept = TestOutputPath(name);
    return kept.empty() ? "/tmp/kiv-kit-" + std::to_string(::getpid()) + "-" + name : kept;
}

void Discard(const std::string& path)
{
    // The name is only a probe for whether an output folder is set; if one is, the picture is
    // kept.
    if (TestOutputPath("x").empty())
        std::remove(path.c_str());
}

} // namespace KivTest
