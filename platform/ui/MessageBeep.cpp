#include "platform/ui/MessageBeep.h"

#include <cstdio>
#include <mutex>

namespace {

std::mutex g_mutex;
MessageBeepHandler g_handler;

} // namespace

MessageBeepHandler SetMessageBeepHandler(MessageBeepHandler handler)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    MessageBeepHandler previous = std::move(g_handler);
    g_handler = std::move(handler);
    return previous;
}

BOOL MessageBeep(UINT type)
{
    MessageBeepHandler handler;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        handler = g_handler;
    }
    if (handler) {
        handler(type);
    } else {
        std::fputs("beep\n", stdout);
        std::fflush(stdout);
    }
    return TRUE;
}
