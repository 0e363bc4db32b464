/*
 * Drives tab controls with messages, clicks and keys inside a host window, and checks the
 * selection, the tab geometry and the notifications that reach the parent. The fixture's log
 * records those notifications and can answer them through log.answer, which is how a test vetoes a
 * change or looks at the control in the middle of one. MakeTabs empties the log once the tabs are
 * in, so a test sees just what its own actions caused. Positions are taken from the control with
 * ItemRect rather than written down, so clicks follow the layout. The last test shows a whole
 * dialog and keeps a picture of it.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <iterator>
#include <string>
#include <vector>

#include "ControlTestSupport.h"
#include "CommonControlsTestSupport.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Theme.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/controls/ButtonControl.h"

using KivTest::Centre;
using KivTest::ClickAt;
using KivTest::ControlHost;
using KivTest::Key;

namespace {

constexpr int kId = 242;

class TabControlTest : public ::testing::Test
{
protected:
    // Index 1000 lies past the end, so each text is appended and the tabs stand in the order
    // given. The first one becomes the selected tab. The log is emptied last, so nothing from the
    // setup counts in a test.
    HWND MakeTabs(std::vector<const char*> texts, DWORD style = 0, RECT rect = RECT{10, 10, 390, 200})
    {
        HWND tabs = host.Make(WC_TABCONTROL, "", WS_TABSTOP | style, rect, kId);
        for (const char* text : texts)
            Insert(tabs, 1000, text);
        log.Clear();
        return tabs;
    }
    // Returns the index the tab really got, which is lower than the one asked for when that lies
    // past the end, or -1 when the insertion is refused.
    static LRESULT Insert(HWND tabs, int index, const char* text, LPARAM param = 0)
    {
        TCITEMA item{};
        item.mask = TCIF_TEXT | TCIF_PARAM;
        item.pszText = const_cast<LPSTR>(text);
        item.lParam = param;
        return SendMessageA(tabs, TCM_INSERTITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    }
    static int Selected(HWND tabs) { return static_cast<int>(SendMessageA(tabs, TCM_GETCURSEL, 0, 0)); }
    // The rectangle stays all zero if the control refuses the index, so a bad index shows up as an
    // empty tab.
    static RECT ItemRect(HWND tabs, int index)
    {
        RECT rect{};
        SendMessageA(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect));
        return rect;
    }
    // The buffer starts as "?", so a message that wrote nothing can be told from a tab whose text
    // is empty.
    static std::string Text(HWND tabs, int index)
    {
        char text[64] = "?";
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        SendMessageA(tabs, TCM_GETITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
        return text;
    }

    // The log has to be declared before the host: the host is built with the log's recorder, and
    // members are destroyed in reverse order, so the log outlives the window that reports to it.
    KivTest::NotificationLog log;
    ControlHost host{RECT{0, 0, 400, 300}, log.Recorder()};
};

TEST_F(TabControlTest, ClicksAndKeysChooseATabBetweenTheTwoNotificationsAndSetCurSelIsSilent)
{
    HWND tabs = MakeTabs({"File", "Exif", "Iptc", "Xmp"});
    // The selection as the parent sees it at each notification.
    std::vector<int> seen;
    // Runs inside each notification and notes the selection at that moment; the zero it returns
    // lets the change go ahead.
    log.answer = [&](const NMHDR& header) {
        EXPECT_EQ(header.hwndFrom, tabs);
        seen.push_back(Selected(tabs));
        return LRESULT{0};
    };
    struct Step
    {
        const char* name;
        std::function<void()> act;
        int selected;
        std::vector<int> seen; // empty: no notification
    };
    // The index is captured by value because the returned function runs after this call has ended.
    // The tab's rectangle is looked up when the step runs, not when the table is built.
    const auto click = [&](int index) { return [&, index] { ClickAt(tabs, Centre(ItemRect(tabs, index))); }; };
    const auto key = [&](int vk) { return [&, vk] { Key(vk); }; };
    // The steps form one sequence, each starting from the selection the one before left. Clicking
    // tab 2 gives {0, 2}: the old tab is still selected at TCN_SELCHANGING and the new one at
    // TCN_SELCHANGE. TCM_SETCURSEL moves from 0 to 3 without a notification and returns the old
    // index 0, so TCM_SETCURFOCUS then reports {3, 1}.
    const Step steps[] = {
        {"click a tab", click(2), 2, {0, 2}},
        {"click the selected tab", click(2), 2, {}},
        {"Left", key(VK_LEFT), 1, {2, 1}},
        {"End", key(VK_END), 3, {1, 3}},
        {"Right on the last", key(VK_RIGHT), 3, {}},
        {"Home", key(VK_HOME), 0, {3, 0}},
        {"Left on the first", key(VK_LEFT), 0, {}},
        {"TCM_SETCURSEL", [&] { EXPECT_EQ(SendMessageA(tabs, TCM_SETCURSEL, 3, 0), 0); }, 3, {}},
        {"TCM_SETCURFOCUS", [&] { SendMessageA(tabs, TCM_SETCURFOCUS, 1, 0); }, 1, {3, 1}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        log.Clear();
        seen.clear();
        step.act();
        EXPECT_EQ(Selected(tabs), step.selected);
        EXPECT_EQ(seen, step.seen);
        std::vector<std::string> expected;
        if (!step.seen.empty())
            expected = {"TCN_SELCHANGING 242", "TCN_SELCHANGE 242"};
        EXPECT_EQ(log.Notes(), expected);
    }
    // Nothing here calls SetFocus: the first click gave the control the focus, which the key steps
    // rely on.
    EXPECT_EQ(GetFocus(), tabs);
}

TEST_F(TabControlTest, ANonzeroAnswerToSelChangingKeepsTheTab)
{
    HWND tabs = MakeTabs({"Exif General", "Exif GPS", "IPTC General"});
    // Answering 1 to TCN_SELCHANGING alone is the veto. The click, the End key and TCM_SETCURFOCUS
    // each ask once and are refused, which makes three TCN_SELCHANGING and no TCN_SELCHANGE.
    log.answer = [](const NMHDR& header) { return LRESULT{header.code == TCN_SELCHANGING ? 1 : 0}; };
    ClickAt(tabs, Centre(ItemRect(tabs, 1)));
    Key(VK_END);
    SendMessageA(tabs, TCM_SETCURFOCUS, 2, 0);
    EXPECT_EQ(Selected(tabs), 0);
    EXPECT_EQ(log.Notes(),
              (std::vector<std::string>{"TCN_SELCHANGING 242", "TCN_SELCHANGING 242", "TCN_SELCHANGING 242"}));
}

TEST_F(TabControlTest, TabsAreKeptInOrderWithTheSelectionFollowingItsTab)
{
    HWND tabs = MakeTabs({});
    EXPECT_EQ(Selected(tabs), -1);
    EXPECT_EQ(Insert(tabs, 0, "Exif", 20), 0);
    EXPECT_EQ(Selected(tabs), 0); // the first tab is selected at once
    // Inserting before the selected tab moves its index from 0 to 1, so the selection stays with
    // the tab and not with the number.
    EXPECT_EQ(Insert(tabs, 0, "File", 10), 0);
    EXPECT_EQ(Insert(tabs, 99, "Xmp", 40), 2); // past the end: appended
    EXPECT_EQ(Insert(tabs, 2, "Iptc", 30), 2);
    EXPECT_EQ(Selected(tabs), 1); // still "Exif"
    EXPECT_EQ(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0), 4);
    std::vector<std::string> texts;
    for (int i = 0; i < 4; ++i) {
        TCITEMA item{};
        item.mask = TCIF_PARAM | TCIF_STATE;
        item.dwStateMask = TCIS_BUTTONPRESSED;
        ASSERT_TRUE(SendMessageA(tabs, TCM_GETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item)));
        // The parameters were given as 20, 10, 40 and 30 in order of insertion, so reading 10, 20,
        // 30, 40 proves that each value travelled with its tab. TCIS_BUTTONPRESSED marks the
        // selected tab, here index 1.
        EXPECT_EQ(item.lParam, (i + 1) * 10);
        EXPECT_EQ(item.dwState, i == 1 ? TCIS_BUTTONPRESSED : 0u);
        texts.push_back(Text(tabs, i));
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"File", "Exif", "Iptc", "Xmp"}));

    // A text longer than the buffer is cut to it; TCM_SETITEMA changes only what its mask says.
    char cut[4];
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = cut;
    // Four bytes hold three letters and the terminator, so "Exif" comes back as "Exi".
    item.cchTextMax = sizeof cut;
    ASSERT_TRUE(SendMessageA(tabs, TCM_GETITEMA, 1, reinterpret_cast<LPARAM>(&item)));
    EXPECT_STREQ(cut, "Exi");
    item.pszText = const_cast<LPSTR>("Exif data");
    // The item's lParam is still 0 here, but the mask names only the text, so the tab must keep
    // its 20, which is read back below.
    ASSERT_TRUE(SendMessageA(tabs, TCM_SETITEMA, 1, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(Text(tabs, 1), "Exif data");
    item.mask = TCIF_PARAM;
    ASSERT_TRUE(SendMessageA(tabs, TCM_GETITEMA, 1, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(item.lParam, 20);

    // The tab in front goes, so the selection's index drops from 1 to 0 while the same tab stays
    // selected.
    EXPECT_TRUE(SendMessageA(tabs, TCM_DELETEITEM, 0, 0)); // before the selection
    EXPECT_EQ(Selected(tabs), 0);
    EXPECT_EQ(Text(tabs, 0), "Exif data");
    // Deleting the selected tab leaves no selection; no neighbour takes its place.
    EXPECT_TRUE(SendMessageA(tabs, TCM_DELETEITEM, 0, 0)); // the selected one
    EXPECT_EQ(Selected(tabs), -1);
    EXPECT_TRUE(SendMessageA(tabs, TCM_DELETEALLITEMS, 0, 0));
    EXPECT_EQ(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0), 0);
    // The log has not been emptied since MakeTabs, so this covers every insertion, change and
    // deletion above.
    EXPECT_TRUE(log.Notes().empty());
}

TEST_F(TabControlTest, BadIndexesAndNullPointersAreAnsweredAsOnWindows)
{
    HWND tabs = MakeTabs({"One", "Two"});
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<LPSTR>("x");
    RECT rect{};
    // Each row gives a name, the message, its two parameters and the expected answer. Refusals
    // differ by message: -1 where an index is returned, FALSE where success is.
    KivTest::ExpectAnswers(
        tabs, {
                  {"insert null", TCM_INSERTITEMA, 0, 0, -1},
                  {"insert at -1", TCM_INSERTITEMA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item), -1},
                  {"get past the end", TCM_GETITEMA, 2, reinterpret_cast<LPARAM>(&item), FALSE},
                  {"get null", TCM_GETITEMA, 0, 0, FALSE},
                  {"set at -1", TCM_SETITEMA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item), FALSE},
                  {"delete past the end", TCM_DELETEITEM, 2, 0, FALSE},
                  {"select past the end", TCM_SETCURSEL, 2, 0, -1},
                  {"select -1", TCM_SETCURSEL, static_cast<WPARAM>(-1), 0, -1},
                  {"rectangle past the end", TCM_GETITEMRECT, 5, reinterpret_cast<LPARAM>(&rect), FALSE},
                  {"rectangle into null", TCM_GETITEMRECT, 0, 0, FALSE},
                  {"hit test null", TCM_HITTEST, 0, 0, -1},
                  {"adjust null", TCM_ADJUSTRECT, FALSE, 0, 0},
              });
    // This message is judged by its effects instead of an answer: the count, the selection and the
    // log must be as before.
    SendMessageA(tabs, TCM_SETCURFOCUS, 7, 0);
    EXPECT_EQ(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0), 2);
    EXPECT_EQ(Selected(tabs), 0);
    EXPECT_TRUE(log.Notes().empty());
}

TEST_F(TabControlTest, HitTestingAndTheDisplayAreaFollowTheTabsGeometry)
{
    HWND tabs = MakeTabs({"Exif General", "Exif GPS", "IPTC General"});
    const RECT first = ItemRect(tabs, 0);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const RECT rect = ItemRect(tabs, i);
        EXPECT_GT(rect.right - rect.left, 30);
        EXPECT_EQ(rect.top, first.top);
        EXPECT_EQ(rect.bottom, first.bottom);
        // Neighbouring tabs share an edge, with no gap or overlap between them.
        if (i > 0) {
            EXPECT_EQ(rect.left, ItemRect(tabs, i - 1).right);
        }
        TCHITTESTINFO hit{Centre(rect), 0};
        EXPECT_EQ(SendMessageA(tabs, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), i);
        EXPECT_EQ(hit.flags, TCHT_ONITEMLABEL);
    }
    // Twenty pixels under the row of tabs is the page area, which belongs to no tab.
    TCHITTESTINFO below{POINT{first.left + 5, first.bottom + 20}, 0};
    EXPECT_EQ(SendMessageA(tabs, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&below)), -1);
    EXPECT_EQ(below.flags, TCHT_NOWHERE);

    RECT area;
    GetClientRect(tabs, &area);
    // A copy is kept because TCM_ADJUSTRECT changes the rectangle in place. FALSE turns the
    // control's rectangle into the display area and TRUE turns it back, and the round trip must
    // give exactly the same rectangle.
    const RECT whole = area;
    SendMessageA(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    EXPECT_GE(area.top, first.bottom);
    EXPECT_GT(area.left, whole.left);
    EXPECT_LT(area.right, whole.right);
    EXPECT_LT(area.bottom, whole.bottom);
    SendMessageA(tabs, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&area));
    EXPECT_TRUE(EqualRect(&area, &whole));

    // An icon from the image list widens its tab and is part of the tab for hit testing.
    HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR32, 1, 0);
    // A blank picture will do, since only the image's width of 16 matters to the layout. Surface
    // and bitmap are released as soon as the next object has been made from them.
    cairo_surface_t* strip = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 16, 16);
    HBITMAP bitmap = CreateBitmapFromSurface(strip);
    cairo_surface_destroy(strip);
    ASSERT_EQ(ImageList_AddMasked(images, bitmap, CLR_NONE), 0);
    DeleteObject(bitmap);
    EXPECT_EQ(SendMessageA(tabs, TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images)), 0);
    EXPECT_EQ(reinterpret_cast<HIMAGELIST>(SendMessageA(tabs, TCM_GETIMAGELIST, 0, 0)), images);
    TCITEMA icon{};
    icon.mask = TCIF_IMAGE;
    icon.iImage = 0;
    ASSERT_TRUE(SendMessageA(tabs, TCM_SETITEMA, 0, reinterpret_cast<LPARAM>(&icon)));
    const RECT withIcon = ItemRect(tabs, 0);
    // The tab grows by 19: the 16 pixels of the image and 3 more.
    EXPECT_EQ(withIcon.right - withIcon.left, first.right - first.left + 16 + 3);
    // Eight pixels in from the left is on the icon, so the answer is TCHT_ONITEM and not
    // TCHT_ONITEMLABEL.
    TCHITTESTINFO onIcon{POINT{withIcon.left + 8, (withIcon.top + withIcon.bottom) / 2}, 0};
    EXPECT_EQ(SendMessageA(tabs, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&onIcon)), 0);
    EXPECT_EQ(onIcon.flags, TCHT_ONITEM);
    // Index -1 takes the icon off the tab. The list is detached before it is destroyed, so the
    // control never holds a dead handle, and the tab shrinks back to its first width.
    icon.iImage = -1;
    SendMessageA(tabs, TCM_SETITEMA, 0, reinterpret_cast<LPARAM>(&icon));
    SendMessageA(tabs, TCM_SETIMAGELIST, 0, 0);
    ImageList_Destroy(images);
    EXPECT_EQ(ItemRect(tabs, 0).right, first.right);

    // Padding widens every tab; a fixed width and height hold for all of them.
    SendMessageA(tabs, TCM_SETPADDING, 0, MAKELPARAM(20, 3));
    // The new padding of 20 on each side adds 28 in all, 14 a side, so a tab had 6 on each side
    // before: 2 * (20 - 6) = 28.
    EXPECT_EQ(ItemRect(tabs, 0).right - ItemRect(tabs, 0).left, first.right - first.left + 28);
    // The style has to be set for the width of 90 in TCM_SETITEMSIZE to count; without it tabs are
    // as wide as their contents.
    SetWindowLongPtrA(tabs, GWL_STYLE, GetWindowLongPtrA(tabs, GWL_STYLE) | TCS_FIXEDWIDTH);
    SendMessageA(tabs, TCM_SETITEMSIZE, 0, MAKELPARAM(90, 30));
    for (int i = 0; i < 3; ++i) {
        const RECT rect = ItemRect(tabs, i);
        EXPECT_EQ(rect.right - rect.left, 90);
        EXPECT_EQ(rect.bottom, 30);
    }
}

TEST_F(TabControlTest, TabsThatDoNotFitScrollAndTheSelectedOneIsBroughtIntoView)
{
    // The control is 200 pixels wide, too narrow for seven tabs, so the two scroll arrows appear
    // at its right end.
    HWND tabs = MakeTabs({"File", "Exif", "Iptc", "Xmp", "Exif General", "Exif GPS", "IPTC General"}, 0,
                         RECT{10, 10, 210, 120});
    RECT client;
    GetClientRect(tabs, &client);
    const RECT last = ItemRect(tabs, 6);
    EXPECT_GT(last.right, client.right); // out of view at first
    SetFocus(tabs);
    Key(VK_END);
    ASSERT_EQ(Selected(tabs), 6);
    const RECT shown = ItemRect(tabs, 6);
    EXPECT_GT(shown.left, 0);
    EXPECT_LT(shown.right, client.right - 2 * 16); // left of the two arrows
    EXPECT_LT(ItemRect(tabs, 0).right, 0);         // the first ones went out at the left

    // The left arrow brings the earlier tabs back one at a time; the right one goes no further.
    const POINT leftArrow{client.right - 24, ItemRect(tabs, 0).bottom / 2};
    // Each arrow is 16 wide, so their centres lie 8 and 24 pixels in from the right edge.
    const POINT rightArrow{client.right - 8, ItemRect(tabs, 0).bottom / 2};
    ClickAt(tabs, rightArrow);
    EXPECT_EQ(ItemRect(tabs, 6).left, shown.left);
    const LONG before = ItemRect(tabs, 0).left;
    ClickAt(tabs, leftArrow);
    EXPECT_GT(ItemRect(tabs, 0).left, before);
    // Ten clicks are more than there are tabs, so the scrolling has to stop at the start, where
    // the first tab's left edge is at 2.
    for (int i = 0; i < 10; ++i)
        ClickAt(tabs, leftArrow);
    EXPECT_EQ(ItemRect(tabs, 0).left, 2);
    EXPECT_EQ(Selected(tabs), 6); // the arrows only scroll
    // A tab hidden behind the arrows is not hit there.
    TCHITTESTINFO hit{rightArrow, 0};
    // With the row scrolled back to its start, the later tabs run on beneath the arrows, and the
    // point used here is the middle of the right arrow.
    EXPECT_EQ(SendMessageA(tabs, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), -1);
}

TEST_F(TabControlTest, AClickTakesTheFocusUnlessTheStyleSaysNeverAndKeysAreWanted)
{
    HWND other = host.Make(WC_TABCONTROL, "", TCS_FOCUSNEVER, RECT{10, 150, 390, 290}, 5);
    Insert(other, 0, "One");
    Insert(other, 1, "Two");
    HWND tabs = MakeTabs({"One", "Two"});
    SetFocus(tabs);
    ClickAt(other, Centre(ItemRect(other, 1)));
    EXPECT_EQ(Selected(other), 1);
    EXPECT_EQ(GetFocus(), tabs);
    // With the focus nowhere, the next click must take it by itself. It lands on the tab already
    // selected, so the focus does not depend on the selection changing.
    SetFocus(nullptr);
    ClickAt(tabs, Centre(ItemRect(tabs, 0)));
    EXPECT_EQ(GetFocus(), tabs);
    // DLGC_WANTARROWS keeps the dialog keyboard handling from using the arrow keys to move between
    // controls, so they reach the tabs.
    EXPECT_EQ(SendMessageA(tabs, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTCHARS);
}

// The edit dialog's tab control with its states: focused, disabled, and too narrow for its tabs.
constexpr DLGITEMTEMPLATE kTabItems[] = {
    {"", 242, WC_TABCONTROLA, WS_VISIBLE | WS_TABSTOP, 7, 7, 190, 70},
    {"", 243, WC_TABCONTROLA, WS_VISIBLE | WS_DISABLED, 7, 84, 190, 40},
    {"", 244, WC_TABCONTROLA, WS_VISIBLE, 7, 131, 110, 30},
    {"OK", IDOK, "Button", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 147, 145, 50, 14},
};
// Positions and sizes are in dialog units, which scale with the font that DS_SETFONT says is given
// here. The item count is taken from the array, so a new row needs no change here.
constexpr DLGTEMPLATE kTabDialog = {0,
                                    0,
                                    204,
                                    166,
                                    DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_VISIBLE,
                                    0,
                                    "Edit Properties",
                                    8,
                                    "MS Shell Dlg",
                                    kTabItems,
                                    static_cast<WORD>(std::size(kTabItems))};

TEST_F(TabControlTest, ASnapshotShowsTheTabsInTheirStates)
{
    HWND dialog = CreateDialogIndirectParamA(nullptr, &kTabDialog, nullptr, nullptr, 0);
    ASSERT_NE(dialog, nullptr);
    const char* pages[] = {"Exif General", "Exif GPS", "IPTC General"};
    for (int id : {242, 243, 244}) {
        for (const char* page : pages)
            Insert(GetDlgItem(dialog, id), 99, page);
    }
    // The fourth tab goes only into the narrow control. Selecting it below, at index 3, makes that
    // control scroll to its end.
    Insert(GetDlgItem(dialog, 244), 99, "&Settings");
    SendDlgItemMessageA(dialog, 242, TCM_SETCURSEL, 1, 0);
    SendDlgItemMessageA(dialog, 244, TCM_SETCURSEL, 3, 0);
    // The focus is set before the picture is taken, so that it shows in the first control.
    SetFocus(GetDlgItem(dialog, 242));
    KivTest::KeepPicture(dialog, "tab-control.png");
    for (int id : {242, 243, 244}) {
        // The picture is not compared with another; the check asks only that each control drew
        // something against the button face colour.
        EXPECT_GT(KivTest::InkOf(GetDlgItem(dialog, id), GetSysColor(COLOR_BTNFACE)), 0);
    }
    DestroyWindow(dialog);
}

} // namespace
