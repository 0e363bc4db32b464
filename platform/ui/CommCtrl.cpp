/*
 * Both entry points lead to the same registration of the system classes; only the one taking a
 * struct can refuse, before registering.
 */
#include "platform/ui/CommCtrl.h"

#include "platform/ui/WindowTable.h"

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init)
{
    if (init == nullptr || init->dwSize != sizeof(INITCOMMONCONTROLSEX)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    WindowSystem::EnsureSystemClasses();
    return TRUE;
}

void InitCommonControls()
{
    WindowSystem::EnsureSystemClasses();
}
