/*
 * Drives the list box control through window messages and injected input, then compares its
 * answers, the notifications its parent received and the pixels it drew. ListBoxTest covers lists
 * that keep texts, with one ControlHost per test that gathers the WM_COMMAND notifications until
 * TakeCommands empties them. OwnerDrawnListTest covers lists that keep bare data: its host
 * reflects the measure, draw and delete requests to the subclassed list, whose procedure writes
 * them to a log reached through g_log. Many checks build on the state left by the ones before
 * them, so the order of steps within a test matters.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

#include "ControlTestSupport.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/Input.h"
#include "platform/ui/OffscreenDisplay.h"
#include "platform/ui/Painting.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/Theme.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/controls/ListBoxControl.h"

using KivTest::Centre;
using KivTest::ClickAt;
using KivTest::Command;
using KivTest::ControlHost;
using KivTest::Key;

namespace {

// Shared by the lists of both fixtures, even where one host holds several, so a Command tells what
// happened but not in which of those lists.
constexpr int kId = 236;

// The answer is the index where the text landed: the end of an unsorted list, the sorted place
// under LBS_SORT.
LRESULT Add(HWND list, const char* text)
{
    return SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
}

// Asks for the length first and makes room for one more character, since LB_GETTEXT also writes
// the terminating zero; the final resize drops it again. A refused index gives "<error>", which
// shows up plainly in a failed comparison.
std::string TextAt(HWND list, int index)
{
    const LRESULT length = SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == LB_ERR)
        return "<error>";
    std::string text(static_cast<size_t>(length) + 1, '\0');
    SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return text;
}

std::vector<std::string> Texts(HWND list)
{
    std::vector<std::string> texts;
    const int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
        texts.push_back(TextAt(list, i));
    return texts;
}

// In the list's client coordinates, so the rectangle moves as the list scrolls: items above the
// view have negative values.
RECT ItemRect(HWND list, int index)
{
    RECT rect{};
    SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect));
    return rect;
}

// The fixture for lists that hold strings. A test may make several lists in the one host.
class ListBoxTest : public ::testing::Test
{
protected:
    // The new list takes the focus, which sends LBN_SETFOCUS if it has LBS_NOTIFY and
    // LBN_KILLFOCUS from a notifying list that had it. Those commands are thrown away here so that
    // a test sees just what its own steps cause. The default rectangle is 150 pixels wide and 100
    // high.
    HWND List(DWORD style, RECT rect = RECT{10, 10, 160, 110}, DWORD exStyle = 0)
    {
        HWND list = host.Make(WC_LISTBOX, "", style, rect, kId, exStyle);
        SetFocus(list);
        KivTest::Pump();
        host.TakeCommands();
        return list;
    }
    HWND Filled(DWORD style, int count, RECT rect = RECT{10, 10, 160, 110})
    {
        HWND list = List(style, rect);
        for (int i = 0; i < count; ++i)
            Add(list, ("item " + std::to_string(i)).c_str());
        return list;
    }

    ControlHost host;
};

TEST_F(ListBoxTest, ItemsAreAddedInsertedAndRemovedByIndex)
{
    HWND list = List(LBS_NOTIFY);
    EXPECT_EQ(Add(list, "one"), 0);
    EXPECT_EQ(Add(list, "three"), 1);
    EXPECT_EQ(SendMessageA(list, LB_INSERTSTRING, 1, reinterpret_cast<LPARAM>("two")), 1);
    // An index of -1 appends, so "four" lands at 3, behind the three items already there.
    EXPECT_EQ(SendMessageA(list, LB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("four")), 3);
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"one", "two", "three", "four"}));
    // The data is put on "three". Once "one" is deleted the same item is found at index 1, and
    // both its data and the selection must have moved with it.
    SendMessageA(list, LB_SETITEMDATA, 2, 33);
    SendMessageA(list, LB_SETCURSEL, 2, 0);
    // Removing an item before the selected one keeps the selection on its item, and its data.
    EXPECT_EQ(SendMessageA(list, LB_DELETESTRING, 0, 0), 3);
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(SendMessageA(list, LB_GETITEMDATA, 1, 0), 33);
    // Deleting the selected item leaves no selection; it does not pass to a neighbour. Index 1 is
    // now "four", hence the length of 4 below.
    EXPECT_EQ(SendMessageA(list, LB_DELETESTRING, 1, 0), 2);
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(SendMessageA(list, LB_GETTEXTLEN, 1, 0), 4);

    // Indexes out of range answer LB_ERR and change nothing.
    struct Bad
    {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    char buffer[16];
    RECT rect;
    // Two items are left, so 2 is the first index out of range. LB_INSERTSTRING is tried with 3
    // because 2 would still be a valid place, the end.
    const Bad bad[] = {
        {LB_INSERTSTRING, 3, reinterpret_cast<LPARAM>("x")},
        {LB_DELETESTRING, 2, 0},
        {LB_DELETESTRING, static_cast<WPARAM>(-1), 0},
        {LB_GETTEXT, 2, reinterpret_cast<LPARAM>(buffer)},
        {LB_GETTEXT, 0, 0},
        {LB_GETTEXTLEN, static_cast<WPARAM>(-5), 0},
        {LB_SETCURSEL, 2, 0},
        {LB_SETCURSEL, static_cast<WPARAM>(-1), 0}, // none: LB_ERR though nothing is wrong
        {LB_GETITEMDATA, 2, 0},
        {LB_SETITEMDATA, 7, 1},
        {LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&rect)},
        {LB_SETTOPINDEX, 9, 0},
        {LB_GETSEL, 2, 0},
        {LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("z")},
        {LB_SETTABSTOPS, 0, 0}, // not LBS_USETABSTOPS: FALSE
        {LB_GETSELCOUNT, 0, 0}, // multiple selection is left out
    };
    for (const Bad& each : bad) {
        const LRESULT expected = each.message == LB_SETTABSTOPS ? FALSE : LB_ERR;
        EXPECT_EQ(SendMessageA(list, each.message, each.wParam, each.lParam), expected) << std::hex << each.message;
    }
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"two", "four"}));
    EXPECT_EQ(SendMessageA(list, LB_RESETCONTENT, 0, 0), 0);
    EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(host.TakeCommands(), std::vector<Command>{}); // nothing the user did
}

TEST_F(ListBoxTest, ASortedListKeepsItsTextsInOrderWithoutRegardToCase)
{
    HWND list = List(LBS_SORT);
    struct Added
    {
        const char* text;
        ULONG_PTR data;
    };
    // Unsorted on purpose, with one empty text and two that differ in case alone. The data shows
    // that the right item is reached after later additions have moved it: 'N' is set at index 1 or
    // wherever Add says, and read back at 3.
    const Added added[] = {{"North latitude", 'N'},
                           {"", static_cast<ULONG_PTR>(-1)},
                           {"south latitude", 'S'},
                           {"Above", 0},
                           {"above", 1},
                           {"Zero", 2}};
    for (const Added& each : added) {
        // The index holds just until the next addition, which may push this item down, so the data
        // is set at once.
        const LRESULT index = Add(list, each.text);
        SendMessageA(list, LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(each.data));
    }
    EXPECT_EQ(Texts(list),
              (std::vector<std::string>{"", "Above", "above", "North latitude", "south latitude", "Zero"}));
    EXPECT_EQ(SendMessageA(list, LB_GETITEMDATA, 0, 0), -1);
    EXPECT_EQ(SendMessageA(list, LB_GETITEMDATA, 3, 0), 'N');
    EXPECT_EQ(SendMessageA(list, LB_GETITEMDATA, 4, 0), 'S');
    // LB_INSERTSTRING puts a text where it is told, sorted or not.
    EXPECT_EQ(SendMessageA(list, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("zz")), 0);

    // Finding: a prefix or a whole text, case ignored, searching on after an index and wrapping.
    struct Find
    {
        UINT message;
        int after;
        const char* text;
        LRESULT expected;
    };
    // With "zz" put first the list reads "zz", "", "Above", "above", "North latitude", "south
    // latitude", "Zero", at 0 to 6. The search starts behind the given index, so "ab" after 2
    // finds 3, and after 3 it runs past the end and comes back to 2.
    const Find finds[] = {
        {LB_FINDSTRING, -1, "ab", 2},
        {LB_FINDSTRING, 2, "AB", 3},
        {LB_FINDSTRING, 3, "ab", 2}, // wraps
        {LB_FINDSTRING, -1, "", 0},  // every text starts with ""
        {LB_FINDSTRINGEXACT, -1, "", 1},
        {LB_FINDSTRINGEXACT, -1, "SOUTH LATITUDE", 5},
        {LB_FINDSTRINGEXACT, -1, "south", LB_ERR},
        {LB_FINDSTRING, 99, "zero", 6}, // an index out of range searches from the start
    };
    for (const Find& each : finds)
        EXPECT_EQ(
            SendMessageA(list, each.message, static_cast<WPARAM>(each.after), reinterpret_cast<LPARAM>(each.text)),
            each.expected)
            << each.text << " after " << each.after;
    EXPECT_EQ(SendMessageA(list, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("nor")), 4);
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 4);
    // A search that fails leaves the earlier selection alone, as the next check shows.
    EXPECT_EQ(SendMessageA(list, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("q")), LB_ERR);
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 4);
}

TEST_F(ListBoxTest, TheUsersSelectionsAreNotifiedAndTheProgramsAreNot)
{
    HWND list = Filled(LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 20);
    // How many whole items the list shows. It has no border, so its client area is the full 100
    // pixels of the default rectangle.
    const int fit = static_cast<int>(100 / SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
    struct Case
    {
        const char* what;
        int key;
        int expected;
        bool notified;
    };
    // Each row starts from the selection the row before it left, so they cannot be reordered. A
    // page is one item less than fit: if 6 items fit, page up goes from 19 to 14 and page down
    // from 0 to 5. A key that does not move the selection sends nothing.
    const Case cases[] = {
        {"down with nothing selected takes the focus item", VK_DOWN, 0, true},
        {"down", VK_DOWN, 1, true},
        {"right as down", VK_RIGHT, 2, true},
        {"up", VK_UP, 1, true},
        {"left as up", VK_LEFT, 0, true},
        {"up at the first item", VK_UP, 0, false},
        {"end", VK_END, 19, true},
        {"page up", VK_PRIOR, 19 - (fit - 1), true},
        {"home", VK_HOME, 0, true},
        {"page down", VK_NEXT, fit - 1, true},
    };
    for (const Case& each : cases) {
        Key(each.key);
        EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), each.expected) << each.what;
        const std::vector<Command> expected =
            each.notified ? std::vector<Command>{{kId, LBN_SELCHANGE}} : std::vector<Command>{};
        EXPECT_EQ(host.TakeCommands(), expected) << each.what;
    }
    SendMessageA(list, LB_SETCURSEL, 3, 0);
    EXPECT_EQ(host.TakeCommands(), std::vector<Command>{});
    // The clicks and the drag below aim at items 0 to 4, which must be in view.
    ASSERT_EQ(SendMessageA(list, LB_GETTOPINDEX, 0, 0), 0);

    // A click selects the item under it; a second quick one is a double click.
    ClickAt(list, Centre(ItemRect(list, 2)));
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 2);
    // The first click moved the selection from 3 to 2. This one finds item 2 already selected, so
    // LBN_DBLCLK comes without another LBN_SELCHANGE.
    ClickAt(list, Centre(ItemRect(list, 2)));
    EXPECT_EQ(host.TakeCommands(), (std::vector<Command>{{kId, LBN_SELCHANGE}, {kId, LBN_DBLCLK}}));
    // A drag selects where it is let go.
    KivTest::DragAt(list, Centre(ItemRect(list, 0)), Centre(ItemRect(list, 4)));
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 4);
    // The whole drag gives a single LBN_SELCHANGE, whatever items it passes over.
    EXPECT_EQ(host.TakeCommands(), (std::vector<Command>{{kId, LBN_SELCHANGE}}));
    // Below the last item nothing is selected anew.
    HWND few = Filled(LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 2, RECT{170, 10, 300, 110});
    SendMessageA(few, LB_SETCURSEL, 0, 0);
    ClickAt(few, POINT{20, 90});
    EXPECT_EQ(SendMessageA(few, LB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(host.TakeCommands(), std::vector<Command>{});
    // The focus comes and goes with LBN_SETFOCUS and LBN_KILLFOCUS.
    ClickAt(list, Centre(ItemRect(list, 4)));
    // The focus was with the list made last, which reports losing it before the clicked one
    // reports gaining it. Item 4 was already selected, so no LBN_SELCHANGE follows.
    EXPECT_EQ(host.TakeCommands(), (std::vector<Command>{{kId, LBN_KILLFOCUS}, {kId, LBN_SETFOCUS}}));

    // Without LBS_NOTIFY the parent hears nothing.
    HWND quiet = Filled(LBS_NOINTEGRALHEIGHT, 3, RECT{170, 120, 300, 200});
    // The new list got the focus when it was made, so the key goes there without a click.
    Key(VK_DOWN);
    ClickAt(quiet, Centre(ItemRect(quiet, 2)));
    EXPECT_EQ(SendMessageA(quiet, LB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(host.TakeCommands(), std::vector<Command>{});
    // Tells a dialog to leave the arrow keys and typed characters to the list instead of using
    // them to move between controls.
    EXPECT_EQ(SendMessageA(list, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTCHARS);
}

TEST_F(ListBoxTest, TheListScrollsToTheItemsAsTheUserAndItsBarsAsk)
{
    HWND list = Filled(LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_HSCROLL, 30, RECT{10, 10, 160, 110});
    const int height = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
    RECT client;
    GetClientRect(list, &client);
    // Worked out from the client area, not from the rectangle asked for, because scroll bars take
    // part of that.
    const int fit = client.bottom / height;
    // The horizontal bar is not needed yet: it is hidden.
    EXPECT_EQ(GetWindowLongPtrA(list, GWL_STYLE) & WS_HSCROLL, 0);
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(list, SB_VERT, &info));
    // The range ends at the last index, not at the count. With a page of fit items the furthest
    // position is 29 - fit + 1, the 30 - fit checked below.
    EXPECT_EQ(info.nMax, 29);
    EXPECT_EQ(static_cast<int>(info.nPage), fit);

    // The last item scrolls into view, whole.
    Key(VK_END);
    EXPECT_EQ(SendMessageA(list, LB_GETTOPINDEX, 0, 0), 30 - fit);
    EXPECT_LE(ItemRect(list, 29).bottom, client.bottom);
    EXPECT_EQ(GetScrollPos(list, SB_VERT), 30 - fit);
    // LB_SETTOPINDEX goes as far as the end allows.
    EXPECT_EQ(SendMessageA(list, LB_SETTOPINDEX, 28, 0), LB_OKAY);
    EXPECT_EQ(SendMessageA(list, LB_GETTOPINDEX, 0, 0), 30 - fit);
    SendMessageA(list, LB_SETTOPINDEX, 0, 0);

    // Clicks on the bar's down arrow and track, and the wheel.
    RECT window;
    GetWindowRect(list, &window);
    RECT hostRect;
    GetWindowRect(host.Window(), &hostRect);
    // Eight pixels in from the bottom right corner, turned from screen to host coordinates. The
    // arrow reaches that corner only while the horizontal bar is hidden, so this must come before
    // the extent is set.
    const POINT downArrow{window.right - hostRect.left - 8, window.bottom - hostRect.top - 8};
    InjectMouseButton(host.Window(), downArrow, VK_LBUTTON, TRUE);
    InjectMouseButton(host.Window(), downArrow, VK_LBUTTON, FALSE);
    KivTest::Pump();
    EXPECT_EQ(SendMessageA(list, LB_GETTOPINDEX, 0, 0), 1);
    // A page moves the view by fit - 1, which keeps one item of the old view in sight: from 1 to
    // fit.
    SendMessageA(list, WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(SendMessageA(list, LB_GETTOPINDEX, 0, 0), 1 + fit - 1);
    // A positive delta turns the wheel away from the user and scrolls up, here by three items:
    // from fit to fit - 3.
    InjectMouseWheel(host.Window(), POINT{50, 50}, WHEEL_DELTA);
    KivTest::Pump();
    EXPECT_EQ(SendMessageA(list, LB_GETTOPINDEX, 0, 0), fit - 3);
    SendMessageA(list, WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(SendMessageA(list, LB_GETTOPINDEX, 0, 0), 30 - fit);
    // An item above the view lies above the client area; LB_ITEMFROMPOINT finds what shows.
    EXPECT_LT(ItemRect(list, 0).bottom, 0);
    // A point one pixel into the second visible row gives the top index plus one. The high word is
    // 0 because the point is inside the client area.
    EXPECT_EQ(SendMessageA(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, static_cast<WORD>(height + 1))),
              MAKELRESULT(static_cast<WORD>(30 - fit + 1), 0));

    // A wider extent shows the horizontal bar and lets the items scroll sideways.
    SendMessageA(list, LB_SETHORIZONTALEXTENT, 500, 0);
    EXPECT_NE(GetWindowLongPtrA(list, GWL_STYLE) & WS_HSCROLL, 0);
    EXPECT_EQ(SendMessageA(list, LB_GETHORIZONTALEXTENT, 0, 0), 500);
    // Scrolling right moves the item's left edge further left, while its width stays the extent of
    // 500 and not the width of the client area.
    const LONG left = ItemRect(list, 29).left;
    SendMessageA(list, WM_HSCROLL, SB_LINERIGHT, 0);
    EXPECT_LT(ItemRect(list, 29).left, left);
    EXPECT_EQ(ItemRect(list, 29).right - ItemRect(list, 29).left, 500);
    // The last item still shows whole above the new bar.
    GetClientRect(list, &client);
    Key(VK_END);
    EXPECT_LE(ItemRect(list, 29).bottom, client.bottom);
}

TEST_F(ListBoxTest, WithoutNoIntegralHeightTheListShowsWholeItems)
{
    HWND integral = List(0, RECT{10, 10, 160, 115});
    HWND exact = List(LBS_NOINTEGRALHEIGHT, RECT{170, 10, 320, 115});
    // The client height is rounded down by less than one item. Were an item 16 pixels high, 105
    // would become 96, six whole items, and 96 is above 105 - 16 = 89. The rounding is done again
    // when the window is resized.
    const int height = static_cast<int>(SendMessageA(integral, LB_GETITEMHEIGHT, 0, 0));
    RECT client;
    GetClientRect(integral, &client);
    EXPECT_EQ(client.bottom % height, 0);
    EXPECT_GT(client.bottom, 105 - height);
    GetClientRect(exact, &client);
    EXPECT_EQ(client.bottom, 105);
    MoveWindow(integral, 10, 10, 150, 160, TRUE);
    GetClientRect(integral, &client);
    EXPECT_EQ(client.bottom % height, 0);
}

// A parent that hands owner-draw requests back to the list, as a dialog's message map that
// reflects notifications does; the list is subclassed to take them, as a kit's control does.
constexpr UINT kReflected = 0x2000; // the base of reflected messages

// What the list's procedure was asked to do, in order. The fixture owns it; the tests clear it
// before a step and read it after.
struct OwnerLog
{
    std::vector<std::string> lines;
    std::vector<std::pair<UINT, RECT>> drawn; // item, rectangle
    int removed = -1;                         // the item the test removed, if any
    // The procedure the list had before it was subclassed, which takes the messages OwnedListProc
    // does not handle itself.
    WNDPROC original = nullptr;
};
// A window procedure has no argument for the test's own object, so the log is reached through this
// pointer. It must be set as long as a subclassed list exists.
OwnerLog* g_log = nullptr;

// Answers the three reflected requests, checks their fields and logs each one as a line of text.
// Other messages go on to the procedure in g_log->original.
LRESULT CALLBACK OwnedListProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kReflected + WM_MEASUREITEM) {
        auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        EXPECT_EQ(measure->CtlType, ODT_LISTBOX);
        EXPECT_EQ(measure->CtlID, static_cast<UINT>(kId));
        EXPECT_EQ(wParam, static_cast<WPARAM>(kId));
        // Gives three different heights by the data: 100 leaves 1 and gets 15 pixels, 101 leaves 2
        // and gets 20, 102 leaves 0 and gets 10.
        measure->itemHeight = 10 + 5 * static_cast<UINT>(measure->itemData % 3);
        g_log->lines.push_back("measure " + std::to_string(measure->itemID) + " data " +
                               std::to_string(measure->itemData));
        return TRUE;
    }
    if (message == kReflected + WM_DRAWITEM) {
        const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        EXPECT_EQ(draw->CtlType, ODT_LISTBOX);
        EXPECT_EQ(draw->CtlID, static_cast<UINT>(kId));
        EXPECT_EQ(draw->hwndItem, window);
        // An item of -1 stands for an empty list that has the focus: there is no item to paint,
        // just the focus to show.
        EXPECT_EQ(draw->itemAction, draw->itemID == static_cast<UINT>(-1) ? ODA_FOCUS : ODA_DRAWENTIRE);
        if (draw->itemID != static_cast<UINT>(-1)) {
            // Items are added with 100 plus their index as data. After one is removed, those from
            // its place on have moved up by one: with item 3 gone, index 3 carries 104.
            const int removed = g_log->removed;
            EXPECT_EQ(draw->itemData,
                      static_cast<ULONG_PTR>(100 + draw->itemID +
                                             (removed >= 0 && draw->itemID >= static_cast<UINT>(removed) ? 1 : 0)))
                << "the data of the item drawn";
            CDrawContext* context = DrawContextFromHdc(draw->hDC);
            if (context != nullptr)
                context->FillRect(draw->rcItem,
                                  (draw->itemState & ODS_SELECTED) ? RGB(40, 80, 160) : RGB(230, 230, 200));
            std::string line = "draw " + std::to_string(draw->itemID);
            if (draw->itemState & ODS_SELECTED)
                line += " selected";
            if (draw->itemState & ODS_FOCUS)
                line += " focus";
            g_log->lines.push_back(line);
            g_log->drawn.emplace_back(draw->itemID, draw->rcItem);
        } else {
            g_log->lines.push_back("draw none focus");
        }
        return TRUE;
    }
    if (message == kReflected + WM_DELETEITEM) {
        const auto* deleted = reinterpret_cast<const DELETEITEMSTRUCT*>(lParam);
        EXPECT_EQ(deleted->CtlType, ODT_LISTBOX);
        EXPECT_EQ(deleted->hwndItem, window);
        g_log->lines.push_back("delete " + std::to_string(deleted->itemID) + " data " +
                               std::to_string(deleted->itemData));
        return TRUE;
    }
    return CallWindowProcA(g_log->original, window, message, wParam, lParam);
}

// The fixture for lists whose items are measured, drawn and deleted through the parent.
class OwnerDrawnListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_log = &log;
        host = std::make_unique<ControlHost>(
            RECT{0, 0, 300, 200}, [this](HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& answer) {
                // This test comes before host is used, because messages already arrive while the
                // ControlHost is being built and host is still null then.
                if (message != WM_MEASUREITEM && message != WM_DRAWITEM && message != WM_DELETEITEM)
                    return false;
                // Reflected to the control with that id.
                HWND control = GetDlgItem(host->Window(), static_cast<int>(wParam));
                // All three messages carry the control's id in wParam, which finds the list to
                // send them back to. Returning true makes this the parent's final answer.
                answer = control == nullptr ? 0 : SendMessageA(control, kReflected + message, wParam, lParam);
                return true;
            });
    }
    void TearDown() override
    {
        // The windows go first: a list being destroyed still sends its messages through
        // OwnedListProc, which reads g_log.
        host.reset();
        g_log = nullptr;
    }

    // The page's list: owner-drawn, variable, tab stops, both bars, a static edge; subclassed
    // before its items come.
    HWND PageList(RECT rect = RECT{2, 30, 200, 120})
    {
        HWND list = host->Make(WC_LISTBOX, "",
                               WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | LBS_OWNERDRAWVARIABLE | LBS_USETABSTOPS |
                                   LBS_NOINTEGRALHEIGHT,
                               rect, kId, WS_EX_STATICEDGE);
        log.original =
            reinterpret_cast<WNDPROC>(SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(OwnedListProc)));
        return list;
    }

    OwnerLog log;
    std::unique_ptr<ControlHost> host;
};

TEST_F(OwnerDrawnListTest, EachItemIsMeasuredAsItComesAndTheVisibleOnesAreDrawnWhereTheyLie)
{
    HWND list = PageList();
    // The low word holds the list box styles: 0x20 for variable owner drawing, 0x80 for tab stops
    // and 0x100 for no integral height. LBS_HASSTRINGS is absent, so the lParam of LB_ADDSTRING is
    // stored as the item's data.
    EXPECT_EQ(GetWindowLongPtrA(list, GWL_STYLE) & 0xFFFF, 0x01A0);
    for (int i = 0; i < 12; ++i)
        SendMessageA(list, LB_ADDSTRING, 0, 100 + i);
    ASSERT_EQ(log.lines.size(), 12u);
    EXPECT_EQ(log.lines[0], "measure 0 data 100");
    EXPECT_EQ(log.lines[11], "measure 11 data 111");
    // The heights the parent gave: 10, 15 or 20 pixels by the data.
    EXPECT_EQ(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0), 15);
    EXPECT_EQ(SendMessageA(list, LB_GETITEMHEIGHT, 2, 0), 10);
    EXPECT_EQ(SendMessageA(list, LB_GETITEMHEIGHT, 12, 0), LB_ERR);
    // Without LBS_HASSTRINGS the item is its data.
    EXPECT_EQ(SendMessageA(list, LB_GETITEMDATA, 5, 0), 105);
    // Without strings the search compares the data itself, and 107 was given to item 7.
    EXPECT_EQ(SendMessageA(list, LB_FINDSTRING, static_cast<WPARAM>(-1), 107), 7);

    // Focus and selection are set before the log is cleared, so that it holds just what painting
    // asks for, with item 1 both selected and focused.
    SetFocus(list);
    SendMessageA(list, LB_SETCURSEL, 1, 0);
    log.lines.clear();
    log.drawn.clear();
    UpdateWindow(host->Window());
    RECT client;
    GetClientRect(list, &client);
    ASSERT_FALSE(log.drawn.empty());
    // Every visible item is drawn once, top to bottom, in the rectangle LB_GETITEMRECT gives.
    for (size_t i = 0; i < log.drawn.size(); ++i) {
        // The view starts at item 0, so the place in the log equals the index.
        EXPECT_EQ(log.drawn[i].first, i);
        RECT rect;
        SendMessageA(list, LB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&rect));
        EXPECT_TRUE(EqualRect(&rect, &log.drawn[i].second)) << i;
        EXPECT_LT(rect.top, client.bottom);
    }
    // The last item drawn reaches the bottom edge, so no visible row was left out. The heights run
    // 15, 20, 10, 15, 20, 10, which puts the bottoms at 15, 35, 45, 60, 80 and 90.
    EXPECT_GE(log.drawn.back().second.bottom, client.bottom);
    EXPECT_EQ(log.lines[1], "draw 1 selected focus");
    EXPECT_EQ(log.lines[0], "draw 0");

    // Scrolled to the end, the last item is drawn whole at the bottom.
    log.drawn.clear();
    Key(VK_END); // its messages are taken, then what they invalidated is painted
    ASSERT_FALSE(log.drawn.empty());
    EXPECT_EQ(log.drawn.back().first, 11u);
    EXPECT_LE(log.drawn.back().second.bottom, client.bottom);
    EXPECT_GE(log.drawn.front().second.top, 0);

    // Removed items, and those left when the list goes, are deleted through the parent.
    log.lines.clear();
    // Set before the deletion, so that any drawing it causes is checked against the shifted data.
    log.removed = 3;
    SendMessageA(list, LB_DELETESTRING, 3, 0);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"delete 3 data 103"}));
    log.lines.clear();
    SendMessageA(list, LB_SETITEMDATA, 0, 0); // no data: nothing to delete
    DestroyWindow(list);
    // Of the twelve items one was removed and item 0 now has no data, which leaves ten deletions,
    // starting with item 1.
    ASSERT_EQ(log.lines.size(), 10u);
    EXPECT_EQ(log.lines[0], "delete 1 data 101");
}

TEST_F(OwnerDrawnListTest, AnEmptyListWithTheFocusAsksForItsFocusRectangle)
{
    HWND list = PageList();
    SetFocus(list);
    log.lines.clear();
    UpdateWindow(host->Window());
    EXPECT_EQ(log.lines, (std::vector<std::string>{"draw none focus"}));
}

TEST_F(ListBoxTest, TabsAlignTheTextsToTheStops)
{
    // A dialog base unit is the width of four horizontal dialog units. With a base of 6 pixels, 32
    // units come to 48.
    const int stop = 32 * Theme::DialogBaseUnitX / 4; // the default stop, in pixels
    HWND list = List(LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT, RECT{10, 10, 210, 110});
    Add(list, "a\tb");
    Add(list, "long\tb");
    Add(list, "no tab");
    // The focus is taken off the list so that no focus rectangle can be mistaken for text.
    SetFocus(host.Window());
    UpdateWindow(host.Window());
    // The leftmost ink from x on in an item's row (list client coordinates).
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    // COLORREF keeps red in its lowest byte and the cairo pixels keep blue there, so the colour is
    // put together anew for comparing.
    const uint32_t background = (GetRValue(window) << 16) | (GetGValue(window) << 8) | GetBValue(window);
    // Goes through the row column by column from the left and gives the first x that differs from
    // the background, or -1 if there is none. The list lies at 10, 10 in the host, whose surface
    // is read, hence the tens added and taken off.
    const auto inkFrom = [&](int index, int from) {
        cairo_surface_t* surface = DefaultOffscreenDisplay().Surface(host.Window());
        // Pending drawing must reach the image before its bytes are read directly.
        cairo_surface_flush(surface);
        const RECT rect = ItemRect(list, index);
        const int stride = cairo_image_surface_get_stride(surface);
        const auto* data = cairo_image_surface_get_data(surface);
        for (int x = 10 + from; x < 10 + 200; ++x) {
            for (int y = 10 + rect.top; y < 10 + rect.bottom; ++y) {
                // The stride counts bytes, so it is applied before the cast to pixels. The mask
                // drops the top byte, which holds no colour.
                if ((reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xFFFFFF) != background)
                    return x - 10;
            }
        }
        return -1;
    };
    // Starting just short of the stop skips the text before the tab, so the first ink is the "b".
    // Both rows must have it at the same x.
    const int second = inkFrom(0, stop - 4);
    EXPECT_EQ(inkFrom(1, stop - 4), second);
    EXPECT_GE(second, stop + Theme::TextMargin);
    // Allows for up to two blank pixels at the left of the letter.
    EXPECT_LE(second, stop + Theme::TextMargin + 2);
    // Stops set in dialog units: 10 units are 15 pixels, and stops go on every 15 after the last.
    const int stops[] = {10};
    EXPECT_TRUE(SendMessageA(list, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(stops)));
    UpdateWindow(host.Window());
    // "a" ends before 15, so its "b" goes to the first stop, while "long" runs past 15 and its "b"
    // goes to 30. The searches start at 12 and 28, between the leading text and the stop.
    const int near = inkFrom(0, 12); // after "a": the first stop
    const int far = inkFrom(1, 28);  // after "long": the second
    EXPECT_GE(near, 15 + Theme::TextMargin);
    EXPECT_LE(near, 15 + Theme::TextMargin + 2);
    EXPECT_EQ(far - near, 15);
}

TEST_F(ListBoxTest, HugeAndHostileTextsAreKeptAndDrawn)
{
    HWND list = List(LBS_NOINTEGRALHEIGHT | WS_VSCROLL | LBS_USETABSTOPS);
    std::string huge(100000, 'x');
    // Every seventh byte takes a value from 1 to 255. It is never 0, which would end the text
    // early and spoil the length of 100000.
    for (size_t i = 0; i < huge.size(); i += 7)
        huge[i] = static_cast<char>(1 + i % 255);
    EXPECT_EQ(Add(list, huge.c_str()), 0);
    // 0xff, 0xfe and a lone 0x80 are not valid UTF-8. The text must still be accepted as the
    // second item and get through drawing.
    EXPECT_EQ(Add(list, "\xff\xfe\t\t\t\x80 bad bytes"), 1);
    EXPECT_EQ(SendMessageA(list, LB_GETTEXTLEN, 0, 0), 100000);
    EXPECT_EQ(TextAt(list, 0), huge);
    UpdateWindow(host.Window());
    EXPECT_GT(KivTest::InkOf(list, GetSysColor(COLOR_WINDOW)), 0);
}

TEST_F(ListBoxTest, APictureShowsTheListsInTheirStates)
{
    // The picture has a window of its own, apart from the fixture's host, and its lists get
    // different ids.
    ControlHost dialog(RECT{0, 0, 330, 150});
    HWND plain = dialog.Make(WC_LISTBOX, "", WS_BORDER | WS_VSCROLL | LBS_NOINTEGRALHEIGHT | LBS_USETABSTOPS,
                             RECT{10, 10, 160, 140}, 1);
    for (int i = 0; i < 12; ++i)
        SendMessageA(plain, LB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(("Row " + std::to_string(i) + "\tvalue").c_str()));
    SendMessageA(plain, LB_SETCURSEL, 3, 0);
    HWND disabled =
        dialog.Make(WC_LISTBOX, "", WS_BORDER | WS_DISABLED | LBS_NOINTEGRALHEIGHT, RECT{170, 10, 320, 70}, 2);
    SendMessageA(disabled, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Disabled"));
    SendMessageA(disabled, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Selected"));
    // Shows how a selected row looks in a disabled list.
    SendMessageA(disabled, LB_SETCURSEL, 1, 0);
    HWND wide =
        dialog.Make(WC_LISTBOX, "", WS_HSCROLL | LBS_NOINTEGRALHEIGHT, RECT{170, 80, 320, 140}, 3, WS_EX_STATICEDGE);
    SendMessageA(wide, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("A value far longer than the list is wide"));
    // The extent of 260 is more than the list's 150 pixels, so the horizontal bar is needed.
    SendMessageA(wide, LB_SETHORIZONTALEXTENT, 260, 0);
    // Lists made directly through the host are not focused here, so the first one gets the focus
    // to show its selected row 3 in that state.
    SetFocus(plain);
    for (HWND each : {plain, disabled, wide})
        EXPECT_GT(KivTest::InkOf(each, GetSysColor(COLOR_WINDOW)), 0);
    KivTest::KeepPicture(dialog.Window(), "controls-listbox.png");
}

} // namespace
