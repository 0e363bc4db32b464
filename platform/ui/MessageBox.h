// Stands in for MessageBoxA. There is no window system: the box goes to a handler that the host
// installs (a terminal host prints it, a test records and answers it). Without one, the text is
// printed to standard error as "caption: text" and the box's default button is the answer.
// The dialog-result ids (IDOK, IDCANCEL, ...) that dialogs answer too are here.
#pragma once

#include <functional>
#include <string>

#include "platform/win32/WinTypes.h"

// Buttons (the low 4 bits of the type).
constexpr UINT MB_OK = 0x0;
constexpr UINT MB_OKCANCEL = 0x1;
constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
constexpr UINT MB_YESNOCANCEL = 0x3;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_RETRYCANCEL = 0x5;
constexpr UINT MB_CANCELTRYCONTINUE = 0x6;
constexpr UINT MB_TYPEMASK = 0xF;
// Icons.
constexpr UINT MB_ICONERROR = 0x10;
constexpr UINT MB_ICONHAND = MB_ICONERROR;
constexpr UINT MB_ICONSTOP = MB_ICONERROR;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONWARNING = 0x30;
constexpr UINT MB_ICONEXCLAMATION = MB_ICONWARNING;
constexpr UINT MB_ICONINFORMATION = 0x40;
constexpr UINT MB_ICONASTERISK = MB_ICONINFORMATION;
constexpr UINT MB_ICONMASK = 0xF0;
// The default button, counted from the first.
constexpr UINT MB_DEFBUTTON1 = 0x000;
constexpr UINT MB_DEFBUTTON2 = 0x100;
constexpr UINT MB_DEFBUTTON3 = 0x200;
constexpr UINT MB_DEFBUTTON4 = 0x300;
constexpr UINT MB_DEFMASK = 0xF00;
// Modality (no meaning here).
constexpr UINT MB_APPLMODAL = 0x0000;
constexpr UINT MB_SYSTEMMODAL = 0x1000;
constexpr UINT MB_TASKMODAL = 0x2000;

// The button that closed a message box or dialog.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
constexpr int IDHELP = 9; // a dialog's Help button (property sheets)
constexpr int IDTRYAGAIN = 10;
constexpr int IDCONTINUE = 11;

// Answers a message box with the id of the button pressed. caption is null for "no caption"
// (Windows then shows "Error"); text is never null.
typedef std::function<int(HWND owner, LPCSTR text, LPCSTR caption, UINT type)> MessageBoxHandler;

// Installs the handler for every thread of the process (an empty one restores the default) and
// answers the one it replaces (empty for the default).
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

// Shows the box through the handler and answers its answer. A null text shows as empty.
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// Not a Windows function: the id of the default button of a box of that type (MB_DEFBUTTONn
// among its buttons; the first when there are fewer); 0 for buttons that are not one of the above.
int MessageBoxDefaultAnswer(UINT type);
// Not Windows functions: whether a box of that type has the button (an id above); the box as a
// terminal host prints it, "message box: <caption> [<icon>]" ("Error" for no caption; the icon
// "error", "question", "warning", "information" or "no icon"), then each line of the text
// indented by two blanks, each line ending in "\n" (a "\r" before a line end is dropped).
bool MessageBoxHasButton(UINT type, int id);
std::string MessageBoxAsText(LPCSTR text, LPCSTR caption, UINT type);
