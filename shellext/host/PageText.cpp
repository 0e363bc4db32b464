#include "shellext/host/PageText.h"

#include "platform/ui/PropertySheet.h"

std::string PageText(HWND)
{
    return "tabs:\n";
}
