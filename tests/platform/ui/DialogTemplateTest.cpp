/*
 * Checks how dialog templates become windows: the order, styles, pixel rectangles and fonts of the
 * controls, the initial focus, placement, and what happens when a control cannot be made. Tests
 * create a dialog with CreateDialogIndirectParamA, inspect it and its children through ordinary
 * window calls, and destroy it. The last two reach the same creation code through registered
 * resources and through a private window class. Both of these registrations outlive a dialog, so
 * each test removes its own at the end.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Resources.h"
#include "platform/ui/Theme.h"
#include "platform/ui/controls/ButtonControl.h"
#include "platform/ui/controls/StaticControl.h"

using KivTest::MakeWindow;
using KivTest::MessageRecord;
using KivTest::RectText;

namespace {

// Holds only WS_VISIBLE. Creation adds WS_CHILD to each control, which is why the expected styles
// below name it separately.
constexpr DWORD kChild = WS_VISIBLE;

// The date dialog's first controls, as its template lists them.
// clang-format off
constexpr DLGITEMTEMPLATE kModeControls[] = {
    // text                          id    class     style                                       x    y    cx   cy
    {"OK",                           1,    "Button", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON,     85,  116, 50,  14},
    {"Cancel",                       2,    "Button", kChild | WS_TABSTOP,                        146, 116, 50,  14},
    {nullptr,                        0xFFFF, 0x0080, kChild | BS_GROUPBOX,                       7,   6,   189, 106},
    {"Set up new (date / time)",     1029, "Button", kChild | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 16, 17, 94, 10},
    {"Add to current time (days / hh:mm:ss)", 1030, "Button", kChild | BS_AUTORADIOBUTTON,    16,  48,  138, 10},
    {"/",                            0xFFFF, "Static", kChild | SS_LEFT,                         105, 61,  8,   8},
    {"hidden",                       1040, "Button", WS_TABSTOP,                                 10,  90,  30,  10},
};
// clang-format on

constexpr DLGTEMPLATE kModeDialog = {0,
                                     0,
                                     203,
                                     137,
                                     DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                     0,
                                     "Edit Date and Time",
                                     8,
                                     "MS Shell Dlg",
                                     kModeControls,
                                     static_cast<WORD>(std::size(kModeControls)),
                                     nullptr};

struct Expected
{
    int id;
    const char* className;
    const char* text;
    DWORD style;
    // Holds x, y, width and height in dialog units; right and bottom are sizes here, not edges.
    RECT units;
};

INT_PTR CALLBACK AnswerInit(HWND, UINT message, WPARAM, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
        return lParam; // the init param says whether to set the default focus
    return FALSE;
}

TEST(DialogTemplateTest, ADialogHasItsControlsInTemplateOrderWithTheirRectanglesInPixels)
{
    HWND dialog = CreateDialogIndirectParamA(nullptr, &kModeDialog, nullptr, AnswerInit, TRUE);
    ASSERT_NE(dialog, nullptr);
    char text[64];
    GetWindowTextA(dialog, text, sizeof text);
    EXPECT_STREQ(text, "Edit Date and Time");
    RECT client;
    GetClientRect(dialog, &client);
    const int x = Theme::DialogBaseUnitX;
    const int y = Theme::DialogBaseUnitY;
    // The template's size is that of the client area, without caption or frame. Four horizontal or
    // eight vertical units make one base unit: with base units of 6 by 13, 203 by 137 units give
    // 304 by 222 pixels, rounded down.
    EXPECT_EQ(RectText(client), RectText(RECT{0, 0, 203 * x / 4, 137 * y / 8}));
    // DS_MODALFRAME in the template turns into this extended style.
    EXPECT_NE(GetWindowLongPtrA(dialog, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME, 0);

    // What the windows report differs from the template in places: a null text reads back as an
    // empty string, and the class given as the number 0x0080 reads back as "Button".
    const Expected expected[] = {
        {1, "Button", "OK", WS_CHILD | kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, {85, 116, 50, 14}},
        {2, "Button", "Cancel", WS_CHILD | kChild | WS_TABSTOP, {146, 116, 50, 14}},
        {0xFFFF, "Button", "", WS_CHILD | kChild | BS_GROUPBOX, {7, 6, 189, 106}},
        {1029,
         "Button",
         "Set up new (date / time)",
         WS_CHILD | kChild | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON,
         {16, 17, 94, 10}},
        {1030,
         "Button",
         "Add to current time (days / hh:mm:ss)",
         WS_CHILD | kChild | BS_AUTORADIOBUTTON,
         {16, 48, 138, 10}},
        {0xFFFF, "Static", "/", WS_CHILD | kChild | SS_LEFT, {105, 61, 8, 8}},
        {1040, "Button", "hidden", WS_CHILD | WS_TABSTOP, {10, 90, 30, 10}},
    };
    // GW_CHILD starts at the top of the z-order and GW_HWNDNEXT goes down, so the loop also proves
    // that the z-order follows the template.
    HWND control = GetWindow(dialog, GW_CHILD);
    for (const Expected& each : expected) {
        SCOPED_TRACE(each.text);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(GetDlgCtrlID(control), each.id);
        GetClassNameA(control, text, sizeof text);
        EXPECT_STREQ(text, each.className);
        GetWindowTextA(control, text, sizeof text);
        EXPECT_STREQ(text, each.text);
        // The whole style is compared, so an extra bit fails the test as much as a missing one.
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrA(control, GWL_STYLE)), each.style);
        EXPECT_NE(GetWindowLongPtrA(control, GWL_EXSTYLE) & WS_EX_NOPARENTNOTIFY, 0);
        RECT rect;
        GetWindowRect(control, &rect);
        // The rectangle is passed as two points, turning screen coordinates into the dialog's
        // client coordinates.
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
        RECT units = each.units;
        // Position and size are rounded down separately and then added. With a base unit of 6, the
        // group box at 7 with width 189 has its right edge at 10 + 283 = 293, while scaling the
        // edge 196 in one go would give 294.
        const RECT pixels{units.left * x / 4, units.top * y / 8, units.left * x / 4 + units.right * x / 4,
                          units.top * y / 8 + units.bottom * y / 8};
        EXPECT_EQ(RectText(rect), RectText(pixels));
        RECT mapped{units.left, units.top, units.left + units.right, units.top + units.bottom};
        MapDialogRect(dialog, &mapped);
        // Only the left edge is compared, because MapDialogRect scales edges, and its right edge
        // can be a pixel off from a position and size rounded separately.
        EXPECT_EQ(mapped.left, pixels.left);
        EXPECT_EQ(SendMessageA(control, WM_GETFONT, 0, 0), SendMessageA(dialog, WM_GETFONT, 0, 0));
        control = GetWindow(control, GW_HWNDNEXT);
    }
    // The list must end here: the dialog has no controls beyond the expected ones.
    EXPECT_EQ(control, nullptr);
    // The default id comes from the control with BS_DEFPUSHBUTTON, without a DM_SETDEFID.
    EXPECT_EQ(SendMessageA(dialog, DM_GETDEFID, 0, 0), MAKELRESULT(1, DC_HASDEFID));
    DestroyWindow(dialog);
}

TEST(DialogTemplateTest, InitDialogAnsweringTrueGivesTheFirstTabStopTheFocus)
{
    HWND owner = MakeWindow("owner", WS_OVERLAPPED | WS_VISIBLE, nullptr);
    // The owner takes the focus first, so that a move to the dialog, or the lack of one, shows up.
    SetFocus(owner);
    HWND dialog = CreateDialogIndirectParamA(nullptr, &kModeDialog, owner, AnswerInit, TRUE);
    // kModeDialog has no WS_VISIBLE, so the focus is set even though the dialog is still hidden.
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDOK));
    DestroyWindow(dialog);
    SetFocus(owner);
    dialog = CreateDialogIndirectParamA(nullptr, &kModeDialog, owner, AnswerInit, FALSE);
    EXPECT_EQ(GetFocus(), owner); // the procedure keeps the focus where it wants it
    DestroyWindow(dialog);
    DestroyWindow(owner);
}

TEST(DialogTemplateTest, TheDialogProcedureSeesTheFontThenTheControlsThenInitDialog)
{
    // A lambda that converts to a dialog procedure cannot capture, so the list is static. It must
    // then be cleared, as it would survive a repeated run of the test.
    static std::vector<std::string> seen;
    seen.clear();
    static constexpr DLGITEMTEMPLATE items[] = {
        {"probe", 7, "KivTestWindow", kChild, 0, 0, 10, 10},
    };
    static constexpr DLGTEMPLATE dialog = {0,     0, 50,     50, DS_SETFONT | WS_POPUP, 0, nullptr, 8, "MS Shell Dlg",
                                           items, 1, nullptr};
    MakeWindow("registers the class", WS_POPUP, nullptr); // the test class exists from here on
    auto proc = [](HWND window, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
        if (message == WM_SETFONT)
            seen.push_back(std::string("WM_SETFONT, controls: ") +
                           (GetWindow(window, GW_CHILD) != nullptr ? "yes" : "no"));
        // For WM_INITDIALOG, wParam is the control about to get the focus. With none it is null,
        // which gives id 0.
        if (message == WM_INITDIALOG)
            seen.push_back(std::string("WM_INITDIALOG, focus to ") +
                           std::to_string(GetDlgCtrlID(reinterpret_cast<HWND>(wParam))));
        return FALSE;
    };
    // Drops what the window created above has recorded, so that only the probe's messages remain.
    MessageRecord::Current().Clear();
    HWND window = CreateDialogIndirectParamA(nullptr, &dialog, nullptr, proc, 0);
    ASSERT_NE(window, nullptr);
    // The probe has no WS_TABSTOP: there is no tab stop to give the focus to.
    EXPECT_EQ(seen, (std::vector<std::string>{"WM_SETFONT, controls: no", "WM_INITDIALOG, focus to 0"}));
    // The font reaches the control as well, and only once, although the dialog got it before the
    // control existed.
    EXPECT_EQ(MessageRecord::Current().Of({WM_SETFONT}), std::vector<std::string>{"probe:WM_SETFONT"});
    DestroyWindow(window);
}

TEST(DialogTemplateTest, ControlsSharingAnIdAreAllMadeAndTheFirstIsFound)
{
    // The third control is of another class, showing that a shared id is accepted across classes
    // too.
    static constexpr DLGITEMTEMPLATE items[] = {
        {"first", 5, "Button", kChild, 0, 0, 10, 10},
        {"second", 5, "Button", kChild, 0, 20, 10, 10},
        {"third", 5, "Static", kChild, 0, 40, 10, 10},
    };
    static constexpr DLGTEMPLATE dialog = {0, 0, 50, 60, WS_POPUP, 0, nullptr, 0, nullptr, items, 3, nullptr};
    HWND window = CreateDialogIndirectParamA(nullptr, &dialog, nullptr, nullptr, 0);
    ASSERT_NE(window, nullptr);
    char text[16];
    GetDlgItemTextA(window, 5, text, sizeof text);
    EXPECT_STREQ(text, "first");
    int count = 0;
    for (HWND each = GetWindow(window, GW_CHILD); each != nullptr; each = GetWindow(each, GW_HWNDNEXT))
        ++count;
    EXPECT_EQ(count, 3);
    // An id that no control has gives null and sets the last error.
    EXPECT_EQ(GetDlgItem(window, 6), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_CONTROL_ID_NOT_FOUND);
    DestroyWindow(window);
}

TEST(DialogTemplateTest, AControlOfAnUnknownClassFailsTheDialogUnlessItMayBeLeftOut)
{
    static constexpr DLGITEMTEMPLATE items[] = {
        {"ok", 1, "Button", kChild, 0, 0, 10, 10},
        {"?", 2, "NoSuchClass", kChild, 0, 20, 10, 10},
    };
    static constexpr DLGTEMPLATE strict = {0, 0, 50, 60, WS_POPUP, 0, nullptr, 0, nullptr, items, 2, nullptr};
    // Differs from strict only in DS_NOFAILCREATE.
    static constexpr DLGTEMPLATE lenient = {0,       0,     50, 60,     WS_POPUP | DS_NOFAILCREATE, 0, nullptr, 0,
                                            nullptr, items, 2,  nullptr};
    // One control that cannot be made fails the whole dialog, even though the first control was
    // fine.
    EXPECT_EQ(CreateDialogIndirectParamA(nullptr, &strict, nullptr, nullptr, 0), nullptr);
    // The error checked next belongs to this call, which has no template at all.
    EXPECT_EQ(CreateDialogIndirectParamA(nullptr, nullptr, nullptr, nullptr, 0), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    HWND window = CreateDialogIndirectParamA(nullptr, &lenient, nullptr, nullptr, 0);
    ASSERT_NE(window, nullptr);
    EXPECT_NE(GetDlgItem(window, 1), nullptr);
    EXPECT_EQ(GetDlgItem(window, 2), nullptr);
    DestroyWindow(window);
}

TEST(DialogTemplateTest, ChildAndCentredDialogsArePlacedWhereTheirStylesSay)
{
    HWND parent = MakeWindow("parent", WS_POPUP | WS_VISIBLE, nullptr, 0, RECT{100, 100, 700, 600});
    static constexpr DLGTEMPLATE page = {
        4, 8, 40, 16, WS_CHILD | WS_VISIBLE | DS_CONTROL | WS_CAPTION, 0, "page", 0, nullptr, nullptr, 0, nullptr};
    HWND child = CreateDialogIndirectParamA(nullptr, &page, parent, nullptr, 0);
    RECT rect;
    GetWindowRect(child, &rect);
    // The parent has no frame, so its client area starts at 100,100. With base units of 6 by 13,
    // the position 4,8 adds 6 and 13 pixels, and the size 40 by 16 becomes 60 by 26.
    EXPECT_EQ(RectText(rect), RectText(RECT{106, 113, 106 + 60, 113 + 26}));
    // DS_CONTROL takes away the caption that the template asks for.
    EXPECT_EQ(GetWindowLongPtrA(child, GWL_STYLE) & WS_CAPTION, 0);
    // This style is what lets the dialog manager's Tab walk enter the page.
    EXPECT_NE(GetWindowLongPtrA(child, GWL_EXSTYLE) & WS_EX_CONTROLPARENT, 0);
    EXPECT_TRUE(IsWindowVisible(child));

    static constexpr DLGTEMPLATE centred = {0,       0,       100, 80,     WS_POPUP | DS_CENTER, 0, nullptr, 0,
                                            nullptr, nullptr, 0,   nullptr};
    HWND window = CreateDialogIndirectParamA(nullptr, &centred, parent, nullptr, 0);
    GetWindowRect(window, &rect);
    RECT screen;
    GetWindowRect(GetDesktopWindow(), &screen);
    // DS_CENTER overrides the template's 0,0 and centres on the desktop, not on the owner, whose
    // middle is at 400,350.
    EXPECT_EQ((rect.left + rect.right) / 2, screen.right / 2);
    EXPECT_EQ((rect.top + rect.bottom) / 2, screen.bottom / 2);
    EXPECT_FALSE(IsWindowVisible(window)); // no WS_VISIBLE
    DestroyWindow(window);
    // Takes the child page with it, which is not destroyed separately.
    DestroyWindow(parent);
}

TEST(DialogTemplateTest, ADialogComesFromTheTemplateItsModuleRegistered)
{
    const HINSTANCE module = reinterpret_cast<HINSTANCE>(0x7100);
    ASSERT_TRUE(RegisterDialogResource(module, 208, &kModeDialog));
    // A second registration under the same module and id is refused; it does not replace the
    // first.
    EXPECT_FALSE(RegisterDialogResource(module, 208, &kModeDialog));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);

    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(208), RT_DIALOG);
    ASSERT_NE(found, nullptr);
    // The lookup hands back the registered pointer itself, not a copy, so a template must live as
    // long as its registration.
    EXPECT_EQ(LockResource(LoadResource(module, found)), &kModeDialog);
    // A name of "#" and decimal digits means the same as the integer id.
    EXPECT_EQ(FindResourceA(module, "#208", RT_DIALOG), found);
    struct Miss
    {
        HINSTANCE module;
        LPCSTR name;
        LPCSTR type;
        DWORD error;
    };
    // An unregistered module counts as a missing name, and so does "#20x", which is not a number
    // throughout. Only the last row, whose type is unknown, gives the type error.
    const Miss misses[] = {
        {module, MAKEINTRESOURCEA(209), RT_DIALOG, ERROR_RESOURCE_NAME_NOT_FOUND},
        {reinterpret_cast<HINSTANCE>(0x7200), MAKEINTRESOURCEA(208), RT_DIALOG, ERROR_RESOURCE_NAME_NOT_FOUND},
        {module, "IDD_DATE", RT_DIALOG, ERROR_RESOURCE_NAME_NOT_FOUND},
        {module, "#20x", RT_DIALOG, ERROR_RESOURCE_NAME_NOT_FOUND},
        {module, MAKEINTRESOURCEA(208), MAKEINTRESOURCEA(99), ERROR_RESOURCE_TYPE_NOT_FOUND},
    };
    for (const Miss& each : misses) {
        EXPECT_EQ(FindResourceA(each.module, each.name, each.type), nullptr);
        EXPECT_EQ(GetLastError(), each.error);
    }

    HWND dialog = CreateDialogParamA(module, MAKEINTRESOURCEA(208), nullptr, nullptr, 0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(GetDlgItem(dialog, 1030), nullptr);
    DestroyWindow(dialog);
    EXPECT_EQ(CreateDialogParamA(module, MAKEINTRESOURCEA(209), nullptr, nullptr, 0), nullptr);
    // A missing template makes DialogBoxParamA return -1 at once, where CreateDialogParamA returns
    // null.
    EXPECT_EQ(DialogBoxParamA(module, MAKEINTRESOURCEA(209), nullptr, nullptr, 0), -1);
    // Removes the module's entries, so that a repeated run can register id 208 again.
    UnregisterModuleResources(module);
    EXPECT_EQ(FindResourceA(module, MAKEINTRESOURCEA(208), RT_DIALOG), nullptr);
    EXPECT_EQ(LockResource(found), nullptr); // an old handle reaches nothing
}

TEST(DialogTemplateTest, APrivateDialogClassKeepsItsOwnLongAfterTheDialogsExtraBytes)
{
    WNDCLASSA dialogClass{};
    ASSERT_TRUE(GetClassInfoA(nullptr, WC_DIALOG, &dialogClass));
    EXPECT_EQ(dialogClass.cbWndExtra, 30); // DLGWINDOWEXTRA, whatever the pointer size

    // A client's dialog class, made from the dialog class's procedure, holds one long of its own
    // at DLGWINDOWEXTRA and ends there.
    WNDCLASSA own = dialogClass;
    own.style = 0;
    own.hInstance = reinterpret_cast<HINSTANCE>(0x7300);
    // With 8-byte pointers this makes 30 + 8 = 38 extra bytes.
    own.cbWndExtra = DLGWINDOWEXTRA + static_cast<int>(sizeof(LONG_PTR));
    own.lpszClassName = "OwnDialog";
    ASSERT_NE(RegisterClassA(&own), 0);
    // A copy, since kModeDialog is constant and shared by other tests. It still points to the same
    // control table.
    DLGTEMPLATE dialog = kModeDialog;
    dialog.windowClass = "OwnDialog";
    HWND window = CreateDialogIndirectParamA(own.hInstance, &dialog, nullptr, nullptr, 0);
    ASSERT_NE(window, nullptr);
    // Both values are written before either is read, so an overlap between the dialog's bytes and
    // the class's own long would show.
    SetWindowLongPtrA(window, DWLP_USER, 11);
    SetWindowLongPtrA(window, DLGWINDOWEXTRA, 22);
    EXPECT_EQ(GetWindowLongPtrA(window, DWLP_USER), 11);
    EXPECT_EQ(GetWindowLongPtrA(window, DLGWINDOWEXTRA), 22);
    // Zero is also a valid stored value, so only the last error tells a refusal from a read.
    SetLastError(0);
    // One byte further, the long would end at 39 of 38 bytes, so the index is refused.
    EXPECT_EQ(GetWindowLongPtrA(window, DLGWINDOWEXTRA + 1), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_INDEX);
    DestroyWindow(window);
    // A class can be unregistered only when no window of it is left, hence the DestroyWindow
    // first.
    EXPECT_TRUE(UnregisterClassA("OwnDialog", own.hInstance));
}

} // namespace
