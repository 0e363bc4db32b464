/*
 * Exercises the combo box in its three kinds: drop-down list, drop-down with an edit, and simple.
 * Tests fill a box through CB_ messages, act on it with clicks and keys, and compare both its
 * state and the exact sequence of CBN_ notifications. The ControlHost that owns the box gathers
 * those notifications, and TakeCommands hands over what came since the last call, so it is also
 * called just to discard what set-up steps caused. The last test also composes a picture of
 * several boxes when an output path is available.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>

#include <string>
#include <thread>
#include <vector>

#include "ControlTestSupport.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Display.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/Input.h"
#include "platform/ui/Painting.h"
#include "platform/ui/OffscreenDisplay.h"
#include "platform/ui/PngFile.h"
#include "platform/ui/Theme.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/controls/ButtonControl.h"
#include "platform/ui/controls/ComboBoxControl.h"
#include "platform/ui/controls/EditControl.h"
#include "platform/ui/controls/ListBoxControl.h"
#include "support/TestOutput.h"

using KivTest::ClickAt;
using KivTest::Command;
using KivTest::ControlHost;
using KivTest::Key;
using KivTest::TextOf;
using KivTest::Type;

namespace {

// Codes builds its expected commands with this id, so a box whose notifications are compared
// through Codes must be made with it.
constexpr int kId = 1055;

// Reads the items back through the messages a program would use, in list order.
std::vector<std::string> Items(HWND combo)
{
    std::vector<std::string> items;
    const int count = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // One more than the text's length leaves room for the terminator; the resize below then
        // cuts the string to the length CB_GETLBTEXT returned. An empty item thus uses a buffer of
        // one and ends as an empty string.
        std::string text(static_cast<size_t>(SendMessageA(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0)) + 1,
                         '\0');
        text.resize(static_cast<size_t>(
            SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()))));
        items.push_back(text);
    }
    return items;
}

HWND ListOf(HWND combo)
{
    COMBOBOXINFO info{};
    // GetComboBoxInfo refuses a structure whose size is not filled in.
    info.cbSize = sizeof info;
    return GetComboBoxInfo(combo, &info) ? info.hwndList : nullptr;
}

POINT Centre(HWND window)
{
    RECT client;
    GetClientRect(window, &client);
    // A client rectangle starts at 0,0, so half of right and bottom is the middle.
    return POINT{client.right / 2, client.bottom / 2};
}

// Clicks an item of a combo box's dropped list, as a user would.
void ClickItem(HWND combo, int index)
{
    // The item's rectangle is in the list's client coordinates, which is why the click goes to the
    // list and not to the combo box. The item has to be in view.
    HWND list = ListOf(combo);
    RECT rect{};
    SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect));
    ClickAt(list, POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
}

std::vector<Command> Codes(std::initializer_list<WORD> codes)
{
    std::vector<Command> commands;
    for (WORD code : codes)
        commands.push_back(Command{kId, code});
    return commands;
}

class ComboBoxTest : public ::testing::Test
{
protected:
    // The GPS page's list: "" first with -1, then the enumeration's texts with their values.
    HWND GpsList(RECT rect = RECT{20, 20, 220, 200}, DWORD style = CBS_DROPDOWNLIST | CBS_SORT)
    {
        HWND combo = host.Make(WC_COMBOBOX, "", WS_TABSTOP | WS_VSCROLL | style, rect, kId);
        struct Pair
        {
            const char* text;
            LPARAM value;
        };
        // South is added before North so that the sorting has something to do.
        const Pair pairs[] = {{"", -1}, {"South latitude", 'S'}, {"North latitude", 'N'}};
        for (const Pair& each : pairs) {
            // A sorted box answers with the place it gave the item, and the data must go to that
            // place. North arrives last but lands at 1 and pushes South to 2.
            const LRESULT index = SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(each.text));
            SendMessageA(combo, CB_SETITEMDATA, static_cast<WPARAM>(index), each.value);
        }
        // The keyboard tests need the focus on the box. Setting it before TakeCommands also
        // discards the notification it causes.
        SetFocus(combo);
        KivTest::Pump();
        host.TakeCommands();
        return combo;
    }

    ControlHost host{RECT{0, 0, 400, 300}};
};

TEST_F(ComboBoxTest, ASortedListKeepsTheEmptyTextFirstAndEachItemsData)
{
    HWND combo = GpsList();
    EXPECT_EQ(Items(combo), (std::vector<std::string>{"", "North latitude", "South latitude"}));
    // WS_VSCROLL goes to the list: the box itself has no bar.
    EXPECT_EQ(GetWindowLongPtrA(combo, GWL_STYLE) & WS_VSCROLL, 0);
    RECT client;
    RECT window;
    GetClientRect(combo, &client);
    GetWindowRect(combo, &window);
    EXPECT_EQ(client.right, window.right - window.left);
    // This is the stored value, although CB_ERR is the same number.
    EXPECT_EQ(SendMessageA(combo, CB_GETITEMDATA, 0, 0), -1);
    EXPECT_EQ(SendMessageA(combo, CB_GETITEMDATA, 1, 0), 'N');
    EXPECT_EQ(SendMessageA(combo, CB_GETITEMDATA, 2, 0), 'S');
    // Adding items selects none of them.
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    // A start of -1 searches from the first item. CB_FINDSTRINGEXACT compares the whole text and
    // ignores case.
    EXPECT_EQ(SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("")), 0);
    EXPECT_EQ(
        SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("south LATITUDE")),
        2);
    // CB_FINDSTRING accepts the beginning of a text and starts after the given item, here with
    // item 1.
    EXPECT_EQ(SendMessageA(combo, CB_FINDSTRING, 0, reinterpret_cast<LPARAM>("n")), 1);

    // The program's selection changes the text and tells nothing.
    EXPECT_EQ(SendMessageA(combo, CB_SETCURSEL, 1, 0), 1);
    EXPECT_EQ(TextOf(combo), "North latitude");
    EXPECT_EQ(SendMessageA(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("So")), 2);
    EXPECT_EQ(TextOf(combo), "South latitude");
    std::string elsewhere;
    // The text is also asked for from a thread that does not own the box, and must match the
    // selected item there too. Joining at once keeps the captured locals alive and free of races.
    std::thread([&] {
        char buffer[32];
        GetWindowTextA(combo, buffer, sizeof buffer);
        elsewhere = buffer;
    }).join();
    EXPECT_EQ(elsewhere, "South latitude");
    EXPECT_EQ(host.TakeCommands(), std::vector<Command>{});

    // An item added before the selected one keeps the selection on its item.
    SendMessageA(combo, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("first"));
    // CB_INSERTSTRING uses the given place even in a sorted box, so the selected South latitude
    // moves from 2 to 3.
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 3);
    // The answer is the number of items left, 3 of 4, and not the index that was passed.
    EXPECT_EQ(SendMessageA(combo, CB_DELETESTRING, 3, 0), 3);
    // Deleting the selected item leaves no selection and an empty text, instead of passing the
    // selection to a neighbour.
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(TextOf(combo), "");
}

TEST_F(ComboBoxTest, BadIndexesAnswerCbErr)
{
    HWND combo = GpsList();
    // A selection is made first so that the checks after the loop can show that the failures did
    // not disturb it.
    SendMessageA(combo, CB_SETCURSEL, 1, 0);
    char buffer[32];
    struct Bad
    {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    // The list holds items 0 to 2, so 3 is the first index that is too high. The searches use
    // texts that no item begins with.
    const Bad bad[] = {
        {CB_GETLBTEXT, 3, reinterpret_cast<LPARAM>(buffer)},
        {CB_GETLBTEXT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(buffer)},
        {CB_GETLBTEXTLEN, 9, 0},
        {CB_GETITEMDATA, 3, 0},
        {CB_SETITEMDATA, 3, 7},
        {CB_DELETESTRING, 3, 0},
        {CB_INSERTSTRING, 5, reinterpret_cast<LPARAM>("x")},
        {CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("East")},
        {CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("West")},
        {CB_GETEDITSEL, 0, 0}, // a drop-down list has no edit
        {CB_LIMITTEXT, 5, 0},
        {CB_SETITEMHEIGHT, 0, 0},
    };
    // The message number is printed in hexadecimal on a failure to tell which row it was.
    for (const Bad& each : bad)
        EXPECT_EQ(SendMessageA(combo, each.message, each.wParam, each.lParam), CB_ERR) << std::hex << each.message;
    EXPECT_EQ(Items(combo), (std::vector<std::string>{"", "North latitude", "South latitude"}));
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 1); // a failed CB_SELECTSTRING keeps it
    // CB_SETCURSEL out of range clears the selection.
    EXPECT_EQ(SendMessageA(combo, CB_SETCURSEL, 3, 0), CB_ERR);
    // Unlike the failures above, this one does have an effect: CB_ERR is returned and the
    // selection is dropped.
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(TextOf(combo), "");
    // WM_SETTEXT of a drop-down list selects the item of that text, or fails.
    EXPECT_EQ(SendMessageA(combo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("north latitude")), TRUE);
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(SendMessageA(combo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("nowhere")), CB_ERR);
    // The failed WM_SETTEXT leaves the item chosen just before in place.
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 1);
    COMBOBOXINFO info{};
    EXPECT_FALSE(GetComboBoxInfo(combo, &info)); // no cbSize
    info.cbSize = sizeof info;
    // A window that is not a combo box is refused, and so is a handle that belongs to no window.
    EXPECT_FALSE(GetComboBoxInfo(host.Window(), &info));
    EXPECT_FALSE(GetComboBoxInfo(reinterpret_cast<HWND>(0x5151), &info));
}

TEST_F(ComboBoxTest, ClicksDropTheListTakeAnItemOrCloseItOutside)
{
    HWND combo = GpsList();
    // The list window exists from the start and is merely hidden while the box is closed, so this
    // handle serves the whole test.
    HWND list = ListOf(combo);
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(IsWindowVisible(list));
    char name[16];
    GetClassNameA(list, name, sizeof name);
    EXPECT_STREQ(name, "ComboLBox");

    // A click on the combo box drops its list below it, holding the selection.
    SendMessageA(combo, CB_SETCURSEL, 2, 0);
    ClickAt(combo, Centre(combo));
    EXPECT_EQ(host.TakeCommands(), Codes({CBN_DROPDOWN}));
    EXPECT_TRUE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_TRUE(IsWindowVisible(list));
    RECT comboRect;
    RECT listRect;
    GetWindowRect(combo, &comboRect);
    GetWindowRect(list, &listRect);
    // Both rectangles are in screen coordinates: the list hangs directly under the box with their
    // left edges in line.
    EXPECT_EQ(listRect.top, comboRect.bottom);
    EXPECT_EQ(listRect.left, comboRect.left);
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(GetFocus(), combo); // the list never takes the focus
    EXPECT_EQ(GetActiveWindow(), host.Window());
    RECT dropped;
    SendMessageA(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    // CB_GETDROPPEDCONTROLRECT answers in screen coordinates as well, and its bottom is that of
    // the open list.
    EXPECT_EQ(dropped.bottom, listRect.bottom);

    // A click on an item takes it and closes the list.
    ClickItem(combo, 1);
    // After a click the list closes before the change is told, so a parent handling CBN_SELCHANGE
    // finds the box already closed and the new item selected.
    EXPECT_EQ(host.TakeCommands(), Codes({CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}));
    EXPECT_FALSE(IsWindowVisible(list));
    EXPECT_FALSE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(TextOf(combo), "North latitude");
    // The open list holds the mouse to notice clicks elsewhere, and must let go of it on closing.
    EXPECT_EQ(GetCapture(), nullptr);

    // A click outside closes it and keeps the selection, even after the mouse went over others.
    ClickAt(combo, POINT{5, 5});
    host.TakeCommands();
    // Two item heights plus 2 pixels down is just inside item 2. Hovering there must not count as
    // choosing it.
    InjectMouseMove(list, POINT{10, 2 + 2 * static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0))});
    KivTest::Pump();
    // The point lies within the 400 by 300 host but clear of the box and its list.
    ClickAt(host.Window(), POINT{380, 280});
    EXPECT_EQ(host.TakeCommands(), Codes({CBN_SELENDCANCEL, CBN_CLOSEUP}));
    EXPECT_FALSE(IsWindowVisible(list));
    // Still item 1, not the hovered item 2.
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 1);

    // A second click on the combo box closes it again.
    ClickAt(combo, POINT{30, 5});
    ClickAt(combo, POINT{60, 5});
    // Closing by a second click counts as cancelling, so CBN_SELENDCANCEL comes instead of
    // CBN_SELENDOK.
    EXPECT_EQ(host.TakeCommands(), Codes({CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}));
    EXPECT_FALSE(IsWindowVisible(list));
    // A disabled combo box takes no click.
    EnableWindow(combo, FALSE);
    EXPECT_EQ(host.TakeCommands(), Codes({CBN_KILLFOCUS})); // the focus leaves a disabled window
    ClickAt(combo, POINT{90, 5});
    EXPECT_FALSE(IsWindowVisible(list));
    EXPECT_EQ(host.TakeCommands(), std::vector<Command>{});
}

TEST_F(ComboBoxTest, KeysChangeTheSelectionOpenOrClosed)
{
    HWND combo = GpsList();
    // One key press with the notifications it must cause and the state it must leave.
    struct Case
    {
        const char* what;
        int key;
        bool alt;
        std::vector<Command> expected;
        int selected;
        bool dropped;
    };
    // The rows build on each other, each key starting from the selection and open state the row
    // before left. Arrow keys change the selection at once, whether the list is open or closed,
    // and a key that cannot move further tells nothing. Escape closes with CBN_SELENDCANCEL yet
    // does not go back: Up had moved from 1 to 0, and 0 stays selected.
    const Case cases[] = {
        {"down from nothing", VK_DOWN, false, Codes({CBN_SELCHANGE}), 0, false},
        {"down", VK_DOWN, false, Codes({CBN_SELCHANGE}), 1, false},
        {"end", VK_END, false, Codes({CBN_SELCHANGE}), 2, false},
        {"down at the end", VK_DOWN, false, {}, 2, false},
        {"home", VK_HOME, false, Codes({CBN_SELCHANGE}), 0, false},
        {"F4 opens", VK_F4, false, Codes({CBN_DROPDOWN}), 0, true},
        {"down while open", VK_DOWN, false, Codes({CBN_SELCHANGE}), 1, true},
        {"enter closes", VK_RETURN, false, Codes({CBN_SELENDOK, CBN_CLOSEUP}), 1, false},
        {"alt+down opens", VK_DOWN, true, Codes({CBN_DROPDOWN}), 1, true},
        {"up while open", VK_UP, false, Codes({CBN_SELCHANGE}), 0, true},
        {"escape closes", VK_ESCAPE, false, Codes({CBN_SELENDCANCEL, CBN_CLOSEUP}), 0, false},
        {"F4 twice", VK_F4, false, Codes({CBN_DROPDOWN}), 0, true},
        {"F4 closes", VK_F4, false, Codes({CBN_SELENDOK, CBN_CLOSEUP}), 0, false},
    };
    for (const Case& each : cases) {
        // The last argument holds Alt down, with which Down opens the list and leaves the
        // selection where it is.
        Key(each.key, false, false, each.alt);
        EXPECT_EQ(host.TakeCommands(), each.expected) << each.what;
        EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), each.selected) << each.what;
        EXPECT_EQ(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0) != 0, each.dropped) << each.what;
    }
    // Item 0, where the rows end, is the one with the empty text.
    EXPECT_EQ(TextOf(combo), "");
    // The focus comes and goes; losing it closes the list.
    SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
    host.TakeCommands();
    SetFocus(host.Window());
    // The list is closed and reported as cancelled before the parent hears that the focus has
    // gone.
    EXPECT_EQ(host.TakeCommands(), Codes({CBN_SELENDCANCEL, CBN_CLOSEUP, CBN_KILLFOCUS}));
    SetFocus(combo);
    EXPECT_EQ(host.TakeCommands(), Codes({CBN_SETFOCUS}));
}

TEST_F(ComboBoxTest, InADialogAnOpenListTakesEnterAndEscape)
{
    // Static because the constant template below stores a pointer to this array.
    static constexpr DLGITEMTEMPLATE kItems[] = {
        {nullptr, kId, "ComboBox", WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_SORT, 10, 10, 100, 80, 0},
        {"OK", IDOK, "Button", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 10, 40, 40, 14, 0},
        {"Cancel", IDCANCEL, "Button", WS_VISIBLE | WS_TABSTOP, 60, 40, 40, 14, 0},
    };
    static constexpr DLGTEMPLATE kDialog = {
        0,      0, 140,    70, DS_SETFONT | WS_POPUP | WS_VISIBLE | WS_CAPTION, 0, "Pick", 8, "MS Shell Dlg",
        kItems, 3, nullptr};
    // Collects the ids of the buttons pressed. The dialog procedure captures nothing and reaches
    // this through DWLP_USER.
    std::vector<int> pressed;
    HWND dialog = CreateDialogIndirectParamA(
        nullptr, &kDialog, nullptr,
        [](HWND window, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
            if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
                auto* log = reinterpret_cast<std::vector<int>*>(GetWindowLongPtrA(window, DWLP_USER));
                // The pointer is stored only after the dialog has been created, so a click
                // reported before that finds null here.
                if (log != nullptr)
                    log->push_back(LOWORD(wParam));
                return TRUE;
            }
            return FALSE;
        },
        0);
    ASSERT_NE(dialog, nullptr);
    SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(&pressed));
    HWND combo = GetDlgItem(dialog, kId);
    // Sorted, the empty text becomes item 0 and Above sea level item 1.
    for (const char* text : {"Above sea level", "Below sea level", ""})
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    // The template's height is the dropped height: the box itself is as high as its field.
    RECT rect;
    GetWindowRect(combo, &rect);
    // The template asks for a height of 80 dialog units; the closed box staying under 30 pixels
    // shows that this height was not used for the box itself.
    EXPECT_LT(rect.bottom - rect.top, 30);
    // The keys below have to pass through the dialog's keyboard handling, because the question is
    // whether the open list or the dialog gets Enter and Escape.
    KivTest::PumpThroughDialog(dialog);
    SetFocus(combo);
    Key(VK_F4);
    // With nothing selected, Down picks item 0, which Enter then confirms.
    Key(VK_DOWN);
    Key(VK_RETURN);
    EXPECT_FALSE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 0);
    // Enter was used up by the open list, so the default button was not pressed.
    EXPECT_TRUE(pressed.empty());
    Key(VK_F4);
    Key(VK_ESCAPE);
    EXPECT_FALSE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_TRUE(pressed.empty());
    // Closed, Enter and Escape are the dialog's.
    Key(VK_RETURN);
    Key(VK_ESCAPE);
    // With the list closed, the same two keys press the default button and Cancel, once each.
    EXPECT_EQ(pressed, (std::vector<int>{IDOK, IDCANCEL}));
    // Tab while open closes the list and moves on.
    Key(VK_F4);
    Key(VK_TAB);
    EXPECT_FALSE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
    // The OK button is the next tab stop in the template's order.
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDOK));
    // Ends the routing through the dialog while the dialog still exists.
    KivTest::PumpThroughDialog(nullptr);
    DestroyWindow(dialog);
    EXPECT_FALSE(IsWindow(ListOf(combo)));
}

TEST_F(ComboBoxTest, TheDroppedListShowsAtMostTheItemsAskedForAndScrolls)
{
    HWND combo = host.Make(WC_COMBOBOX, "", CBS_DROPDOWNLIST, RECT{20, 20, 220, 200}, kId);
    for (int i = 0; i < 10; ++i)
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(("value " + std::to_string(i)).c_str()));
    // Limits the dropped list to three rows; the box was made without CBS_SORT, so the items stay
    // in the order they are added.
    EXPECT_TRUE(SendMessageA(combo, CB_SETMINVISIBLE, 3, 0));
    EXPECT_EQ(SendMessageA(combo, CB_GETMINVISIBLE, 0, 0), 3);
    // Zero rows are refused, and the list opened below still shows three.
    EXPECT_FALSE(SendMessageA(combo, CB_SETMINVISIBLE, 0, 0));
    // Selected before the list opens, because opening decides which item is scrolled to the top.
    SendMessageA(combo, CB_SETCURSEL, 8, 0);
    SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
    HWND list = ListOf(combo);
    RECT client;
    GetClientRect(list, &client);
    const int height = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
    // Exactly three whole rows, with no part of a fourth.
    EXPECT_EQ(client.bottom, 3 * height);
    // Ten items do not fit into three rows, so the list gets a scroll bar.
    EXPECT_NE(GetWindowLongPtrA(list, GWL_STYLE) & WS_VSCROLL, 0);
    // The selection shows at the top, as far as the end allows.
    EXPECT_EQ(SendMessageA(list, LB_GETTOPINDEX, 0, 0), 7);
    // A click on the list's up arrow scrolls it and keeps it open.
    RECT window;
    GetWindowRect(list, &window);
    // The scroll bar lies outside the client area, so the place is worked out from the window's
    // full width: 5 pixels in from the right edge and 5 down, on the up arrow.
    InjectMouseButton(list, POINT{window.right - window.left - 5, 5}, VK_LBUTTON, TRUE);
    InjectMouseButton(list, POINT{window.right - window.left - 5, 5}, VK_LBUTTON, FALSE);
    KivTest::Pump();
    // One line up from 7.
    EXPECT_EQ(SendMessageA(list, LB_GETTOPINDEX, 0, 0), 6);
    EXPECT_TRUE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
    // Using the scroll bar must not lose the mouse, or the open list would miss a later click
    // outside it.
    EXPECT_EQ(GetCapture(), list);
    SendMessageA(combo, CB_SHOWDROPDOWN, FALSE, 0);
    EXPECT_EQ(GetCapture(), nullptr);

    // The list is as wide as its widest item, so that no item is cut.
    const char* longest = "A value far longer than the box is wide";
    // Only 70 pixels wide, far less than the long item needs.
    HWND narrow = host.Make(WC_COMBOBOX, "", CBS_DROPDOWNLIST, RECT{230, 20, 300, 100}, kId + 1);
    SendMessageA(narrow, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("short"));
    SendMessageA(narrow, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(longest));
    SendMessageA(narrow, CB_SHOWDROPDOWN, TRUE, 0);
    CDrawContext measure;
    GetClientRect(ListOf(narrow), &client);
    // The room needed is the measured text plus the margin on its left and right. The list may be
    // wider than that.
    EXPECT_GE(client.right, measure.MeasureText(longest, -1).cx + 2 * Theme::TextMargin);
    SendMessageA(narrow, CB_SHOWDROPDOWN, FALSE, 0);

    // A combo box near the screen's bottom drops its list above it.
    const SIZE screen = CurrentDisplay().ScreenSize();
    // The host begins 60 pixels above the screen's bottom and the box 20 further down, which
    // leaves at most 40 pixels for the box and its five rows.
    ControlHost low(RECT{0, screen.cy - 60, 300, screen.cy});
    HWND bottom = low.Make(WC_COMBOBOX, "", CBS_DROPDOWNLIST, RECT{10, 20, 200, 120}, kId);
    for (int i = 0; i < 5; ++i)
        SendMessageA(bottom, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("x"));
    SendMessageA(bottom, CB_SHOWDROPDOWN, TRUE, 0);
    RECT boxRect;
    GetWindowRect(bottom, &boxRect);
    GetWindowRect(ListOf(bottom), &window);
    // The list's bottom edge meets the top of the box, the reverse of the usual placement.
    EXPECT_EQ(window.bottom, boxRect.top);
    SendMessageA(bottom, CB_SHOWDROPDOWN, FALSE, 0);
}

TEST_F(ComboBoxTest, RemovedItemsWithDataAreDeletedThroughTheParent)
{
    // Declared before the host so that it outlives it: the host's answer writes here, and items
    // may still be reported while windows are being destroyed.
    std::vector<std::string> deleted;
    ControlHost parent(RECT{0, 0, 300, 200}, [&deleted](HWND, UINT message, WPARAM, LPARAM lParam, LRESULT& answer) {
        // Returning false leaves the other messages to the host's usual handling.
        if (message != WM_DELETEITEM)
            return false;
        const auto* item = reinterpret_cast<const DELETEITEMSTRUCT*>(lParam);
        // Each entry reads type/id/index/data; ODT_COMBOBOX is 3, so \"3/1055/2/66\" is item 2 of
        // this box with the data 66.
        deleted.push_back(std::to_string(item->CtlType) + "/" + std::to_string(item->CtlID) + "/" +
                          std::to_string(item->itemID) + "/" + std::to_string(static_cast<LONG_PTR>(item->itemData)));
        answer = TRUE;
        return true;
    });
    HWND combo = parent.Make(WC_COMBOBOX, "", CBS_DROPDOWNLIST | CBS_SORT, RECT{10, 10, 200, 100}, kId);
    // Sorted, these become the empty text at 0, a at 1 and b at 2.
    for (const char* text : {"", "b", "a"})
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    SendMessageA(combo, CB_SETITEMDATA, 0, -1);
    // Items 0 and 2 now have data, while item 1 keeps none.
    SendMessageA(combo, CB_SETITEMDATA, 2, 66);
    SendMessageA(combo, CB_DELETESTRING, 2, 0);
    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    // Deleting item 2 reports its 66, and the reset then reports item 0 with -1. Item 1 has no
    // data and is passed over in silence.
    EXPECT_EQ(deleted, (std::vector<std::string>{"3/1055/2/66", "3/1055/0/-1"}));
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("kept"));
    SendMessageA(combo, CB_SETITEMDATA, 0, 5);
    DestroyWindow(combo);
    // Destroying the box reports the items it still holds, just as removing them would.
    EXPECT_EQ(deleted.back(), "3/1055/0/5");
}

TEST_F(ComboBoxTest, ADropDownComboTakesTypedTextInItsEdit)
{
    HWND combo = GpsList(RECT{20, 20, 220, 200}, CBS_DROPDOWN | CBS_SORT);
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetComboBoxInfo(combo, &info));
    // A box of this kind has an edit window of its own for the text, reported as hwndItem.
    ASSERT_NE(info.hwndItem, combo);
    // GpsList gave the focus to the box, which passed it on to its edit.
    EXPECT_EQ(GetFocus(), info.hwndItem);
    Type("Nor");
    EXPECT_EQ(TextOf(combo), "Nor");
    // Each of the three characters tells CBN_EDITUPDATE and then CBN_EDITCHANGE, making six.
    EXPECT_EQ(host.TakeCommands(),
              Codes({CBN_EDITUPDATE, CBN_EDITCHANGE, CBN_EDITUPDATE, CBN_EDITCHANGE, CBN_EDITUPDATE, CBN_EDITCHANGE}));
    // The arrows choose items, whose texts go to the edit.
    Key(VK_DOWN);
    // Typing selects nothing, so the first Down goes to item 0 and its empty text replaces the
    // typed one.
    EXPECT_EQ(TextOf(combo), "");
    Key(VK_DOWN);
    EXPECT_EQ(TextOf(combo), "North latitude");
    // Text that a selection puts into the edit raises CBN_SELCHANGE but no CBN_EDITUPDATE or
    // CBN_EDITCHANGE.
    EXPECT_EQ(host.TakeCommands(), Codes({CBN_SELCHANGE, CBN_SELCHANGE}));
    // A click on the edit's text does not drop the list; one on the button does.
    ClickAt(info.hwndItem, POINT{5, 5});
    EXPECT_FALSE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
    // The button's rectangle is relative to the combo box, so the click is aimed at the box and
    // not at the edit.
    ClickAt(combo,
            POINT{(info.rcButton.left + info.rcButton.right) / 2, (info.rcButton.top + info.rcButton.bottom) / 2});
    EXPECT_TRUE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
    ClickItem(combo, 2);
    EXPECT_EQ(TextOf(combo), "South latitude");
    // The low word is the start and the high word the end, so 0 and 5 select \"South\".
    EXPECT_EQ(SendMessageA(combo, CB_SETEDITSEL, 0, MAKELPARAM(0, 5)), TRUE);
    DWORD start = 0;
    DWORD end = 0;
    // Start and end are written through the two pointers, and so are not limited to the 16 bits of
    // a packed result.
    SendMessageA(combo, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 5u);

    // A simple combo box shows its list below the edit all the time.
    HWND simple = host.Make(WC_COMBOBOX, "", CBS_SIMPLE, RECT{230, 20, 390, 200}, kId + 1);
    for (const char* text : {"one", "two"})
        SendMessageA(simple, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    HWND list = ListOf(simple);
    EXPECT_TRUE(IsWindowVisible(list));
    // In a simple box the list is a child of the box itself.
    EXPECT_EQ(GetParent(list), simple);
    // Discards what making and filling the second box may have told the host.
    host.TakeCommands();
    RECT item;
    SendMessageA(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
    ClickAt(list, POINT{10, (item.top + item.bottom) / 2});
    EXPECT_EQ(TextOf(simple), "two");
    EXPECT_EQ(SendMessageA(simple, CB_GETCURSEL, 0, 0), 1);
    std::vector<Command> commands = host.TakeCommands();
    // Only the presence of CBN_SELCHANGE from this box is required; other notifications may come
    // with it.
    EXPECT_NE(std::find(commands.begin(), commands.end(), Command{kId + 1, CBN_SELCHANGE}), commands.end());
}

TEST_F(ComboBoxTest, APictureShowsTheCombosInTheirStates)
{
    ControlHost dialog(RECT{0, 0, 230, 210});
    // Four boxes, one for each look: focused, plain, disabled, and with an edit. The one with the
    // edit stands lowest, so its dropped list covers none of the others.
    HWND focused = dialog.Make(WC_COMBOBOX, "", CBS_DROPDOWNLIST | CBS_SORT, RECT{10, 10, 220, 100}, 1);
    HWND plain = dialog.Make(WC_COMBOBOX, "", CBS_DROPDOWNLIST, RECT{10, 40, 220, 100}, 2);
    HWND disabled = dialog.Make(WC_COMBOBOX, "", CBS_DROPDOWNLIST | WS_DISABLED, RECT{10, 70, 220, 100}, 3);
    HWND edit = dialog.Make(WC_COMBOBOX, "", CBS_DROPDOWN, RECT{10, 100, 220, 200}, 4);
    for (HWND combo : {focused, plain, disabled, edit}) {
        for (const char* text : {"", "North latitude", "South latitude"})
            SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        // Done by message, so the disabled box gets its items and selection as well.
        SendMessageA(combo, CB_SETCURSEL, 1, 0);
    }
    // A different item from the other boxes, so that the picture shows two texts.
    SendMessageA(plain, CB_SETCURSEL, 2, 0);
    // Must come after the boxes are made and before anything is checked or drawn, as the focus is
    // part of the look.
    SetFocus(focused);
    for (HWND combo : {focused, plain, disabled, edit})
        EXPECT_GT(KivTest::InkOf(combo, GetSysColor(COLOR_WINDOW)), 0);
    SendMessageA(edit, CB_SHOWDROPDOWN, TRUE, 0);
    HWND list = ListOf(edit);
    EXPECT_GT(KivTest::InkOf(list, GetSysColor(COLOR_WINDOW)), 0);

    // The dropped list is a window of its own: the picture puts it over the dialog's.
    const std::string path = KivTest::TestOutputPath("controls-combobox.png");
    // Without an output path no picture is written; the checks on the drawing above have run all
    // the same.
    if (!path.empty()) {
        // Paints what is still pending in both windows, so that the surfaces read below are up to
        // date.
        UpdateWindow(dialog.Window());
        UpdateWindow(list);
        // The two surfaces are only read and are not destroyed here; the test destroys just the
        // picture and the context it creates.
        cairo_surface_t* below = DefaultOffscreenDisplay().Surface(dialog.Window());
        cairo_surface_t* above = DefaultOffscreenDisplay().Surface(list);
        RECT dialogRect;
        RECT listRect;
        GetWindowRect(dialog.Window(), &dialogRect);
        GetWindowRect(list, &listRect);
        // As large as the dialog's window; any part of the list reaching beyond it is cut off.
        cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, dialogRect.right - dialogRect.left,
                                                              dialogRect.bottom - dialogRect.top);
        cairo_t* cr = cairo_create(picture);
        cairo_set_source_surface(cr, below, 0, 0);
        cairo_paint(cr);
        // Drawn second so that it lies on top. Screen positions turn into picture positions by
        // taking off the dialog's corner: a list at 110,220 over a dialog at 100,100 would be
        // drawn at 10,120.
        cairo_set_source_surface(cr, above, listRect.left - dialogRect.left, listRect.top - dialogRect.top);
        cairo_paint(cr);
        // The drawing is finished before the picture is written to the file.
        cairo_destroy(cr);
        EXPECT_TRUE(WritePngFile(picture, nullptr, path.c_str()));
        cairo_surface_destroy(picture);
    }
    SendMessageA(edit, CB_SHOWDROPDOWN, FALSE, 0);
}

} // namespace
