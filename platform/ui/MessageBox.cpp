#include "platform/ui/MessageBox.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <mutex>

namespace {

std::mutex g_mutex;
MessageBoxHandler g_handler;

// The buttons of each MB_* button code, in their order on the box.
struct ButtonSet
{
    int ids[3];
    int count;
};

constexpr ButtonSet kButtonSets[] = {
    {{IDOK}, 1},                             // MB_OK
    {{IDOK, IDCANCEL}, 2},                   // MB_OKCANCEL
    {{IDABORT, IDRETRY, IDIGNORE}, 3},       // MB_ABORTRETRYIGNORE
    {{IDYES, IDNO, IDCANCEL}, 3},            // MB_YESNOCANCEL
    {{IDYES, IDNO}, 2},                      // MB_YESNO
    {{IDRETRY, IDCANCEL}, 2},                // MB_RETRYCANCEL
    {{IDCANCEL, IDTRYAGAIN, IDCONTINUE}, 3}, // MB_CANCELTRYCONTINUE
};
static_assert(std::size(kButtonSets) == MB_CANCELTRYCONTINUE + 1, "one set per button code");

const char* IconName(UINT type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONERROR:
        return "error";
    case MB_ICONQUESTION:
        return "question";
    case MB_ICONWARNING:
        return "warning";
    case MB_ICONINFORMATION:
        return "information";
    default:
        return "no icon";
    }
}

int PrintToStandardError(HWND, LPCSTR text, LPCSTR caption, UINT type)
{
    std::fprintf(stderr, "%s: %s\n", caption == nullptr ? "Error" : caption, text);
    return MessageBoxDefaultAnswer(type);
}

} // namespace

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    MessageBoxHandler previous = std::move(g_handler);
    g_handler = std::move(handler);
    return previous;
}

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    MessageBoxHandler handler;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        // Calling a copy after the lock is released lets a handler show another box or install a
        // new handler without deadlock.
        handler = g_handler;
    }
    const char* shown = text == nullptr ? "" : text;
    if (!handler)
        return PrintToStandardError(owner, shown, caption, type);
    return handler(owner, shown, caption, type);
}

int MessageBoxDefaultAnswer(UINT type)
{
    const UINT buttons = type & MB_TYPEMASK;
    if (buttons >= std::size(kButtonSets))
        return 0;
    const ButtonSet& set = kButtonSets[buttons];
    // MB_YESNOCANCEL | MB_DEFBUTTON2 is 0x103: row 3, index 1, so IDNO. MB_OK | MB_DEFBUTTON3 asks
    // for index 2 of a single button and falls back to index 0, IDOK.
    const int wanted = static_cast<int>((type & MB_DEFMASK) >> 8);
    return set.ids[wanted < set.count ? wanted : 0];
}

bool MessageBoxHasButton(UINT type, int id)
{
    const UINT buttons = type & MB_TYPEMASK;
    if (buttons >= std::size(kButtonSets))
        return false;
    const ButtonSet& set = kButtonSets[buttons];
    return std::find(set.ids, set.ids + set.count, id) != set.ids + set.count;
}

std::string MessageBoxAsText(LPCSTR text, LPCSTR caption, UINT type)
{
    std::string shown =
        std::string("message box: ") + (caption == nullptr ? "Error" : caption) + " [" + IconName(type) + "]\n";
    std::string line;
    for (const char* p = text == nullptr ? "" : text;; ++p) {
        if (*p == '\n' || *p == '\0') {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            shown += "  " + line + "\n";
            line.clear();
            if (*p == '\0')
                break;
        } else {
            line += *p;
        }
    }
    return shown;
}
