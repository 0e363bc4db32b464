/*
 * Keeps the process's chosen display in one atomic pointer, where null stands for the default
 * off-screen display.
 */
#include "platform/ui/Display.h"

#include <atomic>

#include "platform/ui/OffscreenDisplay.h"

namespace {

std::atomic<CDisplay*> g_display{nullptr};

} // namespace

CDisplay* SetDisplay(CDisplay* display)
{
    return g_display.exchange(display);
}

CDisplay& CurrentDisplay()
{
    CDisplay* display = g_display.load();
    return display != nullptr ? *display : DefaultOffscreenDisplay();
}
