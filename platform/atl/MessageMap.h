// Stands in for ATL's message maps: CMessageMap, the BEGIN_MSG_MAP ... END_MSG_MAP macros that
// write ProcessWindowMessage, and the reflected-message numbers (OCM_*).
//
// A map tests its entries in order. An entry whose message matches calls its handler with
// bHandled set TRUE; the handler's answer is the message's answer, and when the handler left
// bHandled TRUE the map stops there (ProcessWindowMessage answers TRUE); when it set bHandled
// FALSE the map goes on with the next entries. A map that handles nothing answers FALSE and the
// window's default handling runs. Handlers:
//   MESSAGE_HANDLER, MESSAGE_RANGE_HANDLER: LRESULT f(UINT msg, WPARAM, LPARAM, BOOL& bHandled)
//   COMMAND_*:                              LRESULT f(WORD code, WORD id, HWND control, BOOL& bHandled)
//   NOTIFY_*:                               LRESULT f(int id, LPNMHDR header, BOOL& bHandled)
// CHAIN_MSG_MAP and CHAIN_MSG_MAP_MEMBER hand the message to a base class's or a member's map;
// ALT_MSG_MAP starts an alternate map (dwMsgMapID); REFLECT_NOTIFICATIONS sends the notifications
// of child controls back to them as OCM__BASE + message (see CWindowImplRoot);
// DEFAULT_REFLECTION_HANDLER gives a reflected message nobody handled the default answer.
#pragma once

#include "platform/ui/MessageLoop.h"

class CMessageMap
{
public:
    virtual BOOL ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                      DWORD msgMapId) = 0;
};

// Reflected messages: a notification a parent sends back to the control it came from.
constexpr UINT OCM__BASE = WM_USER + 0x1C00;
constexpr UINT OCM_COMMAND = OCM__BASE + WM_COMMAND;
constexpr UINT OCM_CTLCOLORBTN = OCM__BASE + WM_CTLCOLORBTN;
constexpr UINT OCM_CTLCOLOREDIT = OCM__BASE + WM_CTLCOLOREDIT;
constexpr UINT OCM_CTLCOLORDLG = OCM__BASE + WM_CTLCOLORDLG;
constexpr UINT OCM_CTLCOLORLISTBOX = OCM__BASE + WM_CTLCOLORLISTBOX;
constexpr UINT OCM_CTLCOLORMSGBOX = OCM__BASE + WM_CTLCOLORMSGBOX;
constexpr UINT OCM_CTLCOLORSCROLLBAR = OCM__BASE + WM_CTLCOLORSCROLLBAR;
constexpr UINT OCM_CTLCOLORSTATIC = OCM__BASE + WM_CTLCOLORSTATIC;
constexpr UINT OCM_DRAWITEM = OCM__BASE + WM_DRAWITEM;
constexpr UINT OCM_MEASUREITEM = OCM__BASE + WM_MEASUREITEM;
constexpr UINT OCM_DELETEITEM = OCM__BASE + WM_DELETEITEM;
constexpr UINT OCM_VKEYTOITEM = OCM__BASE + WM_VKEYTOITEM;
constexpr UINT OCM_CHARTOITEM = OCM__BASE + WM_CHARTOITEM;
constexpr UINT OCM_COMPAREITEM = OCM__BASE + WM_COMPAREITEM;
constexpr UINT OCM_HSCROLL = OCM__BASE + WM_HSCROLL;
constexpr UINT OCM_VSCROLL = OCM__BASE + WM_VSCROLL;
constexpr UINT OCM_PARENTNOTIFY = OCM__BASE + WM_PARENTNOTIFY;
constexpr UINT OCM_NOTIFY = OCM__BASE + WM_NOTIFY;

// The message being handled, as a window object keeps it (GetCurrentMessage).
struct _ATL_MSG : public MSG
{
    BOOL bHandled;

    _ATL_MSG(HWND window, UINT message, WPARAM w, LPARAM l, BOOL handled = TRUE) : MSG{}, bHandled(handled)
    {
        hwnd = window;
        this->message = message;
        wParam = w;
        lParam = l;
    }
};

// A map writes ProcessWindowMessage without override, as ATL's does: it also stands in classes
// that are no CMessageMap (mix-ins whose maps others chain to). clang would take the missing
// override for an oversight in each class that marks its other overrides; this one function is
// exempt.
#if defined(__clang__)
#define KIV_MSG_MAP_OVERRIDE_UNMARKED_BEGIN \
    _Pragma("clang diagnostic push") _Pragma("clang diagnostic ignored \"-Winconsistent-missing-override\"")
#define KIV_MSG_MAP_OVERRIDE_UNMARKED_END _Pragma("clang diagnostic pop")
#else
#define KIV_MSG_MAP_OVERRIDE_UNMARKED_BEGIN
#define KIV_MSG_MAP_OVERRIDE_UNMARKED_END
#endif

#define BEGIN_MSG_MAP(theClass)                                                                     \
public:                                                                                             \
    KIV_MSG_MAP_OVERRIDE_UNMARKED_BEGIN                                                             \
    BOOL ProcessWindowMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult, \
                              DWORD dwMsgMapID = 0) KIV_MSG_MAP_OVERRIDE_UNMARKED_END               \
    {                                                                                               \
        BOOL bHandled = TRUE;                                                                       \
        (void)hWnd;                                                                                 \
        (void)uMsg;                                                                                 \
        (void)wParam;                                                                               \
        (void)lParam;                                                                               \
        (void)lResult;                                                                              \
        (void)bHandled;                                                                             \
        switch (dwMsgMapID) {                                                                       \
        case 0:

#define ALT_MSG_MAP(msgMapID) \
    break;                    \
    case msgMapID:

#define MESSAGE_HANDLER(msg, func)                      \
    if (uMsg == (msg)) {                                \
        bHandled = TRUE;                                \
        lResult = func(uMsg, wParam, lParam, bHandled); \
        if (bHandled)                                   \
            return TRUE;                                \
    }

#define MESSAGE_RANGE_HANDLER(msgFirst, msgLast, func)  \
    if (uMsg >= (msgFirst) && uMsg <= (msgLast)) {      \
        bHandled = TRUE;                                \
        lResult = func(uMsg, wParam, lParam, bHandled); \
        if (bHandled)                                   \
            return TRUE;                                \
    }

#define KIV_ATL_COMMAND_CALL(func)                                                                \
    {                                                                                             \
        bHandled = TRUE;                                                                          \
        lResult = func(HIWORD(wParam), LOWORD(wParam), reinterpret_cast<HWND>(lParam), bHandled); \
        if (bHandled)                                                                             \
            return TRUE;                                                                          \
    }

#define COMMAND_HANDLER(id, code, func)                                           \
    if (uMsg == WM_COMMAND && (id) == LOWORD(wParam) && (code) == HIWORD(wParam)) \
    KIV_ATL_COMMAND_CALL(func)

#define COMMAND_ID_HANDLER(id, func)                  \
    if (uMsg == WM_COMMAND && (id) == LOWORD(wParam)) \
    KIV_ATL_COMMAND_CALL(func)

#define COMMAND_CODE_HANDLER(code, func)                \
    if (uMsg == WM_COMMAND && (code) == HIWORD(wParam)) \
    KIV_ATL_COMMAND_CALL(func)

#define COMMAND_RANGE_HANDLER(idFirst, idLast, func)                                     \
    if (uMsg == WM_COMMAND && LOWORD(wParam) >= (idFirst) && LOWORD(wParam) <= (idLast)) \
    KIV_ATL_COMMAND_CALL(func)

#define COMMAND_RANGE_CODE_HANDLER(idFirst, idLast, code, func)                                                      \
    if (uMsg == WM_COMMAND && (code) == HIWORD(wParam) && LOWORD(wParam) >= (idFirst) && LOWORD(wParam) <= (idLast)) \
    KIV_ATL_COMMAND_CALL(func)

#define KIV_ATL_NOTIFY_HEADER reinterpret_cast<LPNMHDR>(lParam)

#define KIV_ATL_NOTIFY_CALL(func)                                                  \
    {                                                                              \
        bHandled = TRUE;                                                           \
        lResult = func(static_cast<int>(wParam), KIV_ATL_NOTIFY_HEADER, bHandled); \
        if (bHandled)                                                              \
            return TRUE;                                                           \
    }

#define NOTIFY_HANDLER(id, cd, func)                                                       \
    if (uMsg == WM_NOTIFY && static_cast<UINT_PTR>(id) == KIV_ATL_NOTIFY_HEADER->idFrom && \
        static_cast<UINT>(cd) == KIV_ATL_NOTIFY_HEADER->code)                              \
    KIV_ATL_NOTIFY_CALL(func)

#define NOTIFY_ID_HANDLER(id, func)                                                      \
    if (uMsg == WM_NOTIFY && static_cast<UINT_PTR>(id) == KIV_ATL_NOTIFY_HEADER->idFrom) \
    KIV_ATL_NOTIFY_CALL(func)

#define NOTIFY_CODE_HANDLER(cd, func)                                              \
    if (uMsg == WM_NOTIFY && static_cast<UINT>(cd) == KIV_ATL_NOTIFY_HEADER->code) \
    KIV_ATL_NOTIFY_CALL(func)

#define NOTIFY_RANGE_HANDLER(idFirst, idLast, func)                                             \
    if (uMsg == WM_NOTIFY && KIV_ATL_NOTIFY_HEADER->idFrom >= static_cast<UINT_PTR>(idFirst) && \
        KIV_ATL_NOTIFY_HEADER->idFrom <= static_cast<UINT_PTR>(idLast))                         \
    KIV_ATL_NOTIFY_CALL(func)

#define NOTIFY_RANGE_CODE_HANDLER(idFirst, idLast, cd, func)                         \
    if (uMsg == WM_NOTIFY && static_cast<UINT>(cd) == KIV_ATL_NOTIFY_HEADER->code && \
        KIV_ATL_NOTIFY_HEADER->idFrom >= static_cast<UINT_PTR>(idFirst) &&           \
        KIV_ATL_NOTIFY_HEADER->idFrom <= static_cast<UINT_PTR>(idLast))              \
    KIV_ATL_NOTIFY_CALL(func)

#define CHAIN_MSG_MAP(theChainClass)                                                  \
    {                                                                                 \
        if (theChainClass::ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lResult)) \
            return TRUE;                                                              \
    }

#define CHAIN_MSG_MAP_MEMBER(theChainMember)                                            \
    {                                                                                   \
        if ((theChainMember).ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lResult)) \
            return TRUE;                                                                \
    }

#define CHAIN_MSG_MAP_ALT(theChainClass, msgMapID)                                              \
    {                                                                                           \
        if (theChainClass::ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lResult, msgMapID)) \
            return TRUE;                                                                        \
    }

#define REFLECT_NOTIFICATIONS()                                               \
    {                                                                         \
        bHandled = TRUE;                                                      \
        lResult = this->ReflectNotifications(uMsg, wParam, lParam, bHandled); \
        if (bHandled)                                                         \
            return TRUE;                                                      \
    }

#define DEFAULT_REFLECTION_HANDLER()                                         \
    if (this->DefaultReflectionHandler(hWnd, uMsg, wParam, lParam, lResult)) \
        return TRUE;

#define END_MSG_MAP() \
    break;            \
    default:          \
        break;        \
        }             \
        return FALSE; \
        }
