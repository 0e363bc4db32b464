/*
 * Tests CPropertyListCtrl attached to an owner-drawn list box: its rows and categories, the popup
 * for texts that are cut, the splitter, and what is painted. The tests act through the kit's
 * methods, through list box messages and through injected mouse and key input. They read the
 * outcome back with PLM_GETROW, which Rows turns into strings, with list box messages, or from the
 * pixels of a rendered picture. The fixture attaches a kit to the first list and leaves the second
 * one plain. Fill adds five rows, and the row numbers used after it count on their order.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <iterator>
#include <string>
#include <vector>

#include "../ui/WindowTestSupport.h"
#include "KitTestSupport.h"
#include "platform/kits/PropertyList/PropertyList.h"
#include "platform/ui/PngFile.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/Theme.h"
#include "platform/ui/controls/ButtonControl.h"

using KivTest::Centre;
using KivTest::ClickAt;
using KivTest::CReflectingDialog;
using KivTest::DoubleClickAt;
using KivTest::Key;
using KivTest::MoveTo;
using KivTest::PumpDialog;

namespace {

constexpr WORD kList = 236;
constexpr WORD kOther = 237;
// The page's list box: owner-drawn rows of their own heights, scroll bars, tab stops.
constexpr DWORD kListStyle = 0x503101a0;

// clang-format off
constexpr DLGITEMTEMPLATE kControls[] = {
    // text       id      class      style                                        x    y    cx   cy   extended
    {nullptr,     kList,  "ListBox", kListStyle,                                  4,   4,   150, 110, WS_EX_STATICEDGE},
    {nullptr,     kOther, "ListBox", kListStyle | WS_DISABLED,                    160, 4,   90,  110, WS_EX_STATICEDGE},
    {"OK",        IDOK,   "Button",  WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,  200, 120, 50,  14},
};
// clang-format on
constexpr DLGTEMPLATE kDialog = {0,
                                 0,
                                 256,
                                 140,
                                 WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_SETFONT,
                                 0,
                                 "Properties",
                                 8,
                                 "MS Shell Dlg",
                                 kControls,
                                 static_cast<WORD>(std::size(kControls))};

// A row as "[Main]" (expanded category), "[+Main]" (collapsed) or "Make = Canon".
std::vector<std::string> Rows(HWND list)
{
    // Each row takes two calls: the first passes no buffers and learns the lengths, the second
    // fills buffers made to measure. A row that PLM_GETROW refuses becomes "?", so it shows up in
    // a comparison instead of shortening the list.
    std::vector<std::string> rows;
    const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        PLROWINFOA info{};
        info.cbSize = sizeof info;
        if (!SendMessageA(list, PLM_GETROW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&info))) {
            rows.push_back("?");
            continue;
        }
        // One byte more than the length makes room for the terminating zero, which pop_back takes
        // off again: "Canon" needs 6 bytes and ends as 5.
        std::string name(static_cast<size_t>(info.nameLength) + 1, '\0');
        std::string value(static_cast<size_t>(info.valueLength) + 1, '\0');
        info.name = name.data();
        info.cchName = static_cast<int>(name.size());
        info.value = value.data();
        info.cchValue = static_cast<int>(value.size());
        SendMessageA(list, PLM_GETROW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&info));
        name.pop_back();
        value.pop_back();
        rows.push_back(info.kind == PLK_CATEGORY ? (info.expanded ? "[" : "[+") + name + "]" : name + " = " + value);
    }
    return rows;
}

// The popup showing a whole text, when one shows.
HWND VisibleTip()
{
    // The popup is a top-level window and not a child of the list, so it is looked for by class
    // among the thread's windows. A hidden one is passed over, because the window may exist
    // without showing. The callback cannot capture, so the address of found travels in its LPARAM,
    // and returning FALSE ends the search at the first hit.
    HWND found = nullptr;
    EnumThreadWindows(
        0,
        [](HWND window, LPARAM result) {
            char name[32] = {};
            GetClassNameA(window, name, sizeof name);
            if (std::string(name) == WC_PROPERTYTIPA && IsWindowVisible(window)) {
                *reinterpret_cast<HWND*>(result) = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

std::string TextOf(HWND window)
{
    // The buffer has room for the terminating zero; GetWindowTextA returns the length without it,
    // and the resize cuts the string to that.
    std::string text(static_cast<size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

RECT RowRect(HWND list, int index)
{
    RECT rect{};
    SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect));
    return rect;
}

class PropertyListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(dialog.Create(nullptr), nullptr);
        SetForegroundWindow(dialog);
        list = dialog.GetDlgItem(kList);
        ASSERT_TRUE(kit.SubclassWindow(list));
        kit.SetExtendedListStyle(PLS_EX_CATEGORIZED | PLS_EX_SHOWSELALWAYS); // 9, as the page sets it
    }
    // Two groups of rows, as the page fills them.
    void Fill()
    {
        // A row belongs to the category added before it: Main at 0 holds rows 1 and 2, Camera at 3
        // holds row 4.
        kit.AddItem(PropCreateCategory("Main"));
        kit.AddItem(PropCreateReadOnlyItem("Make", "Canon"));
        kit.AddItem(PropCreateReadOnlyItem("Model", "EOS 5D"));
        kit.AddItem(PropCreateCategory("Camera"));
        kit.AddItem(PropCreateReadOnlyItem("Exposure Time", "1/60 s"));
    }
    // A click on a category's +/- glyph.
    void ClickGlyph(int index)
    {
        const RECT row = RowRect(list, index);
        // 8 pixels from the row's left edge lies on the glyph. The tests click the centre of a row
        // when they mean its text, where a single click does not toggle.
        ClickAt(list, POINT{row.left + 8, (row.top + row.bottom) / 2}, dialog);
    }

    // The kit is declared after the dialog and so destroyed before it, while the list box still
    // exists.
    CReflectingDialog dialog{&kDialog};
    CPropertyListCtrl kit;
    HWND list = nullptr;
};

TEST_F(PropertyListTest, RowsShowInTheOrderAddedAndReadBackByMessages)
{
    Fill();
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"[Main]", "Make = Canon", "Model = EOS 5D", "[Camera]",
                                                    "Exposure Time = 1/60 s"}));
    // Rows before any category, and empty texts, are rows too.
    kit.ResetContent();
    EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 0);
    // A null value is taken as an empty text, as the expected "Alone = " shows.
    kit.AddItem(PropCreateReadOnlyItem("Alone", nullptr));
    kit.AddItem(PropCreateCategory(""));
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"Alone = ", "[]"}));
    // A reset sent to the list box by anyone empties the kit too; a row is taken once.
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    EXPECT_TRUE(Rows(list).empty());
    HPROPERTY row = kit.AddItem(PropCreateReadOnlyItem("Once", "1"));
    EXPECT_EQ(kit.AddItem(row), nullptr);
    EXPECT_EQ(Rows(list), std::vector<std::string>{"Once = 1"});
    PLROWINFOA info{};
    info.cbSize = sizeof info;
    // Three requests are refused: an index past the single row, a cbSize that is not the
    // structure's, and a list box that has no kit.
    EXPECT_FALSE(SendMessageA(list, PLM_GETROW, 1, reinterpret_cast<LPARAM>(&info)));
    info.cbSize = 1;
    EXPECT_FALSE(SendMessageA(list, PLM_GETROW, 0, reinterpret_cast<LPARAM>(&info)));
    EXPECT_FALSE(SendMessageA(dialog.GetDlgItem(kOther), PLM_GETROW, 0, reinterpret_cast<LPARAM>(&info)));
}

TEST_F(PropertyListTest, ACategoryCollapsesAndExpandsByMouseAndKeys)
{
    Fill();
    const std::vector<std::string> all{"[Main]", "Make = Canon", "Model = EOS 5D", "[Camera]",
                                       "Exposure Time = 1/60 s"};
    // Collapsed rows leave the list box altogether, so those below move up: Camera goes from row 3
    // to row 1.
    const std::vector<std::string> mainShut{"[+Main]", "[Camera]", "Exposure Time = 1/60 s"};
    ClickGlyph(0);
    EXPECT_EQ(Rows(list), mainShut);
    ClickGlyph(0);
    EXPECT_EQ(Rows(list), all);
    // A click on the name only selects; a double click toggles.
    ClickAt(list, Centre(RowRect(list, 3)), dialog);
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 3);
    EXPECT_EQ(Rows(list), all);
    DoubleClickAt(list, Centre(RowRect(list, 3)), dialog);
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"[Main]", "Make = Canon", "Model = EOS 5D", "[+Camera]"}));
    DoubleClickAt(list, Centre(RowRect(list, 3)), dialog);
    EXPECT_EQ(Rows(list), all);

    // Keys on the selected category; Enter is the list's, not the dialog's default button.
    SendMessageA(list, LB_SETCURSEL, 0, 0);
    // Keys go to the focused window and act on its selected row, so both are set before the first
    // key.
    SetFocus(list);
    struct Case
    {
        int key;
        std::vector<std::string> rows;
    };
    // The keys run in order on one list. The second VK_LEFT finds Main shut already and changes
    // nothing; the minus keys close, the plus keys open, and Enter does whichever is due. The last
    // Enter leaves everything open for the steps below.
    const Case keys[] = {
        {VK_LEFT, mainShut},      {VK_LEFT, mainShut}, {VK_RIGHT, all},       {VK_SUBTRACT, mainShut}, {VK_ADD, all},
        {VK_OEM_MINUS, mainShut}, {VK_OEM_PLUS, all},  {VK_RETURN, mainShut}, {VK_RETURN, all},
    };
    for (const Case& each : keys) {
        SCOPED_TRACE(each.key);
        Key(each.key, dialog);
        EXPECT_EQ(Rows(list), each.rows);
        EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 0);
    }
    EXPECT_EQ(dialog.commands, "");
    // On an item the keys are the list box's: Down moves, Enter presses the default button.
    Key(VK_DOWN, dialog);
    // Down has moved the selection from row 0 to the item at 1, where Right is an ordinary list
    // box key and moves on to 2.
    Key(VK_RIGHT, dialog);
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 2);
    Key(VK_RETURN, dialog);
    EXPECT_EQ(dialog.commands, std::to_string(IDOK));
    // Rows added under a collapsed category stay hidden until it opens.
    SendMessageA(list, LB_SETCURSEL, 3, 0);
    Key(VK_LEFT, dialog);
    // Camera is the last category added, so the new row falls under it although it is shut. The
    // last row shown therefore stays the category until VK_RIGHT opens it.
    kit.AddItem(PropCreateReadOnlyItem("F-Number", "F2.8"));
    EXPECT_EQ(Rows(list).back(), "[+Camera]");
    Key(VK_RIGHT, dialog);
    EXPECT_EQ(Rows(list).back(), "F-Number = F2.8");
}

TEST_F(PropertyListTest, WithoutTheCategorizedStyleCategoriesAreHeadingsOnly)
{
    kit.SetExtendedListStyle(0);
    Fill();
    ClickGlyph(0);
    DoubleClickAt(list, Centre(RowRect(list, 0)), dialog);
    SetFocus(list);
    SendMessageA(list, LB_SETCURSEL, 3, 0);
    Key(VK_LEFT, dialog); // the list box's: one row up
    // Neither the glyph, nor the double click, nor VK_LEFT has taken a row away.
    EXPECT_EQ(Rows(list).size(), 5u);
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 2);
    // Turning it on later opens every category.
    kit.SetExtendedListStyle(PLS_EX_CATEGORIZED);
    // Camera is shut here so that the next style change has something to open.
    ClickGlyph(3);
    EXPECT_EQ(Rows(list).back(), "[+Camera]");
    // Setting the style opens the categories even when it was on already: the row under Camera is
    // back.
    kit.SetExtendedListStyle(PLS_EX_CATEGORIZED);
    EXPECT_EQ(Rows(list).back(), "Exposure Time = 1/60 s");
}

TEST_F(PropertyListTest, ALongValueWidensTheListAndShowsWholeInAPopupWhileTheMouseIsOnIt)
{
    Fill();
    const LRESULT narrow = SendMessageA(list, LB_GETHORIZONTALEXTENT, 0, 0);
    const std::string comment = "A long comment that the value column cannot show whole in its width, so it "
                                "scrolls and unfolds when the mouse rests on it";
    kit.AddItem(PropCreateReadOnlyItem("User Comment", comment.c_str()));
    RECT client;
    GetClientRect(list, &client);
    const LRESULT wide = SendMessageA(list, LB_GETHORIZONTALEXTENT, 0, 0);
    EXPECT_GT(wide, narrow);
    // An extent beyond the client width is what lets the list scroll sideways.
    EXPECT_GT(wide, client.right);

    // A value shown whole: no popup.
    RECT row = RowRect(list, 1);
    // 20 pixels inside the right edge is in the value column, so the popup test is about the value
    // and not the name.
    MoveTo(list, POINT{client.right - 20, (row.top + row.bottom) / 2}, dialog);
    EXPECT_EQ(VisibleTip(), nullptr);
    // The long one: the popup over it holds the whole text.
    row = RowRect(list, 5);
    MoveTo(list, POINT{client.right - 20, (row.top + row.bottom) / 2}, dialog);
    HWND tip = VisibleTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(TextOf(tip), comment);
    RECT shown;
    GetWindowRect(tip, &shown);
    // The row's top is in list coordinates and the popup's rectangle in screen coordinates, so the
    // top is converted before the two are compared.
    POINT rowTop{0, row.top};
    ClientToScreen(list, &rowTop);
    EXPECT_EQ(shown.top, rowTop.y);
    const std::string path = KivTest::PicturePath("property-list-tip.png");
    EXPECT_TRUE(RenderWindowToPng(tip, path.c_str()));
    KivTest::Discard(path);
    // Gone when the mouse leaves the list, and when it clicks.
    MoveTo(dialog.GetDlgItem(IDOK), POINT{3, 3}, dialog);
    EXPECT_EQ(VisibleTip(), nullptr);
    // The popup is brought back first, so that its absence after the click is the click's doing.
    MoveTo(list, POINT{client.right - 20, (row.top + row.bottom) / 2}, dialog);
    ASSERT_NE(VisibleTip(), nullptr);
    ClickAt(list, POINT{client.right - 20, (row.top + row.bottom) / 2}, dialog);
    EXPECT_EQ(VisibleTip(), nullptr);
    // A name its column cuts shows whole too.
    kit.AddItem(PropCreateReadOnlyItem("A name far longer than the name column can hold", "1"));
    row = RowRect(list, 6);
    // 30 pixels from the left is in the name column: the popup must hold the name and not the
    // value "1". The row is 6 because five came from Fill and the comment is row 5.
    MoveTo(list, POINT{row.left + 30, (row.top + row.bottom) / 2}, dialog);
    tip = VisibleTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(TextOf(tip), "A name far longer than the name column can hold");
}

TEST_F(PropertyListTest, DraggingTheSplitterWidensTheNameColumn)
{
    Fill();
    // Row 2 is selected while the presses below fall on row 1, so a press that selects shows as a
    // change from 2.
    SendMessageA(list, LB_SETCURSEL, 2, 0);
    const LRESULT before = SendMessageA(list, LB_GETHORIZONTALEXTENT, 0, 0);
    // Find the splitter as a user would: where a press takes the mouse without selecting.
    const RECT row = RowRect(list, 1);
    const int y = (row.top + row.bottom) / 2;
    int splitter = -1;
    // Each x is tried in turn until a press captures the mouse and leaves the selection on row 2.
    // The button is released and the selection put back after every try, so that one try does not
    // colour the next. The scan keeps 20 pixels away from both ends of the row.
    for (int x = row.left + 20; x < row.right - 20 && splitter < 0; ++x) {
        HWND top = GetAncestor(list, GA_ROOT);
        const POINT point = KivTest::InTopLevel(list, POINT{x, y});
        InjectMouseButton(top, point, VK_LBUTTON, TRUE);
        // The press must be handled before the capture and the selection can tell anything.
        PumpDialog(dialog);
        if (GetCapture() == list && SendMessageA(list, LB_GETCURSEL, 0, 0) == 2)
            splitter = x;
        InjectMouseButton(top, point, VK_LBUTTON, FALSE);
        PumpDialog(dialog);
        SendMessageA(list, LB_SETCURSEL, 2, 0);
    }
    ASSERT_GT(splitter, 0);
    HWND top = GetAncestor(list, GA_ROOT);
    const auto drag = [&](int from, int to) {
        InjectMouseButton(top, KivTest::InTopLevel(list, POINT{from, y}), VK_LBUTTON, TRUE);
        InjectMouseMove(top, KivTest::InTopLevel(list, POINT{to, y}));
        InjectMouseButton(top, KivTest::InTopLevel(list, POINT{to, y}), VK_LBUTTON, FALSE);
        PumpDialog(dialog);
    };
    // The splitter follows the mouse: grabbed where it was dropped, it moves by the drag.
    drag(splitter, splitter + 30);
    const LRESULT moved = SendMessageA(list, LB_GETHORIZONTALEXTENT, 0, 0);
    EXPECT_GT(moved, before);
    // The second drag takes hold where the first let go and goes 70 - 30 = 40 pixels further. The
    // name column grows by just that much, and so does the extent.
    drag(splitter + 30, splitter + 70);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(SendMessageA(list, LB_GETHORIZONTALEXTENT, 0, 0), moved + 40);
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 2); // the drags selected nothing
}

TEST_F(PropertyListTest, HugeAndHostileTextsShowWithoutHarm)
{
    const std::string huge(100000, 'x');
    // The text mixes control characters, bytes that never occur in UTF-8, a stray continuation
    // byte, a character cut short and line breaks. It must come back byte for byte through
    // PLM_GETROW.
    const std::string hostile =
        std::string("tab\tbell\a\x01\x1f zero-less \xff\xfe bad \x80 lone \xe2\x82 cut") + "\r\nsecond line\n";
    kit.AddItem(PropCreateCategory(hostile.c_str()));
    kit.AddItem(PropCreateReadOnlyItem("Huge", huge.c_str()));
    kit.AddItem(PropCreateReadOnlyItem(hostile.c_str(), hostile.c_str()));
    std::string utf8Huge;
    // Each character takes three bytes, 9000 in all.
    for (int i = 0; i < 3000; ++i)
        utf8Huge += "\xe5\xb1\xb1"; // 山: the cut falls inside a character
    kit.AddItem(PropCreateReadOnlyItem("Kanji", utf8Huge.c_str()));
    // Read back whole.
    const std::vector<std::string> rows = Rows(list);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1], "Huge = " + huge);
    EXPECT_EQ(rows[2], hostile + " = " + hostile);
    // Painted, scrolled to the far end and popped up without harm; the popup shows the first
    // kMaxShownBytes bytes and "…".
    const std::string path = KivTest::PicturePath("property-list-hostile.png");
    EXPECT_TRUE(RenderWindowToPng(dialog, path.c_str()));
    KivTest::Discard(path);
    // In WM_HSCROLL these two codes have the values of SB_RIGHT and SB_LEFT. Painting happens at
    // the far end, and the list is scrolled back so that the mouse positions below meet it
    // unscrolled.
    SendMessageA(list, WM_HSCROLL, SB_BOTTOM, 0);
    PaintPendingWindows();
    SendMessageA(list, WM_HSCROLL, SB_TOP, 0);
    RECT client;
    GetClientRect(list, &client);
    for (int index : {1, 3}) {
        const RECT row = RowRect(list, index);
        MoveTo(list, POINT{client.right - 10, (row.top + row.bottom) / 2}, dialog);
        HWND tip = VisibleTip();
        ASSERT_NE(tip, nullptr);
        const std::string shown = TextOf(tip);
        // The ellipsis is one character of three bytes, hence the 3. The check is for at most that
        // size, since a cut that would split a character has to fall before it.
        EXPECT_LE(shown.size(), CPropertyListCtrl::kMaxShownBytes + 3);
        EXPECT_EQ(shown.substr(shown.size() - 3), "\xE2\x80\xA6");
        PaintPendingWindows();
    }
    const RECT row = RowRect(list, 2);
    MoveTo(list, POINT{client.right - 10, (row.top + row.bottom) / 2}, dialog);
    HWND tip = VisibleTip();
    ASSERT_NE(tip, nullptr); // it has a line break: the row cannot show it whole
    EXPECT_EQ(TextOf(tip), hostile);
    PaintPendingWindows();
}

// A pixel of a picture as a COLORREF.
COLORREF PixelAt(cairo_surface_t* picture, POINT point)
{
    // Cairo may hold back drawing, so the surface is flushed before its memory is read directly.
    // The pixel has red in bits 16 to 23 and blue in the low byte; RGB turns that round, so the
    // result compares with GetSysColor.
    cairo_surface_flush(picture);
    const auto* row = cairo_image_surface_get_data(picture) + point.y * cairo_image_surface_get_stride(picture);
    const uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[point.x];
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

TEST_F(PropertyListTest, TheSelectionShowsWithFocusAndWithoutItOnlyWithShowSelAlways)
{
    Fill();
    SendMessageA(list, LB_SETCURSEL, 2, 0);
    const RECT row = RowRect(list, 2);
    // 2 pixels from the left edge, at half height, the probe meets the row's background.
    POINT probe = KivTest::InTopLevel(list, POINT{row.left + 2, (row.top + row.bottom) / 2});
    // The dialog is rendered anew on each call, so the colour reflects the focus and style of that
    // moment. A picture that cannot be read gives CLR_INVALID, which matches none of the system
    // colours expected below.
    const auto colourAt = [&]() {
        const std::string path = KivTest::PicturePath("property-list-selection.png");
        EXPECT_TRUE(RenderWindowToPng(dialog, path.c_str()));
        cairo_surface_t* picture = ReadPngFile(path.c_str());
        const COLORREF colour = picture != nullptr ? PixelAt(picture, probe) : CLR_INVALID;
        if (picture != nullptr)
            cairo_surface_destroy(picture);
        KivTest::Discard(path);
        return colour;
    };
    SetFocus(list);
    EXPECT_EQ(colourAt(), GetSysColor(COLOR_HIGHLIGHT));
    SetFocus(dialog.GetDlgItem(IDOK));
    // With PLS_EX_SHOWSELALWAYS the row stays marked without the focus, but in another colour than
    // COLOR_HIGHLIGHT.
    EXPECT_EQ(colourAt(), GetSysColor(COLOR_3DLIGHT));
    kit.SetExtendedListStyle(PLS_EX_CATEGORIZED);
    // The selection is set again after the style change, so the plain background means that it is
    // not drawn, not that it is gone.
    SendMessageA(list, LB_SETCURSEL, 2, 0);
    EXPECT_EQ(colourAt(), GetSysColor(COLOR_WINDOW));
}

TEST_F(PropertyListTest, APictureShowsCategoriesRowsSelectionFocusAndADisabledList)
{
    Fill();
    kit.AddItem(PropCreateCategory("Xmp"));
    kit.AddItem(PropCreateReadOnlyItem("Rating", "3"));
    // This kit is local to the test, so it goes before the fixture destroys the dialog.
    CPropertyListCtrl other;
    ASSERT_TRUE(other.SubclassWindow(dialog.GetDlgItem(kOther)));
    other.SetExtendedListStyle(PLS_EX_CATEGORIZED | PLS_EX_SHOWSELALWAYS);
    other.AddItem(PropCreateCategory("Main"));
    other.AddItem(PropCreateReadOnlyItem("File Name", "disabled.jpg"));
    // The list is disabled, so a user could not select in it, but a message still can.
    SendMessageA(dialog.GetDlgItem(kOther), LB_SETCURSEL, 1, 0);
    SendMessageA(list, LB_SETCURSEL, 1, 0);
    SetFocus(list);
    SendMessageA(list, LB_SETCURSEL, 0, 0);
    // Left shuts Main, which takes its two items away, and Down moves the selection to Camera, now
    // row 1. The picture thus has a shut category, open ones and a focused selection at once.
    Key(VK_LEFT, dialog);
    Key(VK_DOWN, dialog);
    const std::string path = KivTest::PicturePath("property-list.png");
    ASSERT_TRUE(RenderWindowToPng(dialog, path.c_str()));
    cairo_surface_t* picture = ReadPngFile(path.c_str());
    ASSERT_NE(picture, nullptr);
    // Each shown row drew something besides its face.
    for (int index = 0; index < SendMessageA(list, LB_GETCOUNT, 0, 0); ++index) {
        SCOPED_TRACE(index);
        const RECT row = RowRect(list, index);
        // 20 pixels in and 2 down is past the glyph and near the row's upper edge, so the pixel
        // there stands for the face that drawn pixels are told from.
        const POINT text = KivTest::InTopLevel(list, POINT{row.left + 20, row.top + 2});
        const COLORREF face = PixelAt(picture, text);
        int ink = 0;
        for (int x = 0; x < 60; ++x) {
            // The scan starts 2 pixels down and is 4 shorter than the row, so it also leaves out 2
            // at the bottom: a row 18 high is read over 14 lines. Lines along the row's edges
            // therefore do not count as ink.
            for (int y = 0; y < row.bottom - row.top - 4; ++y)
                ink += PixelAt(picture, POINT{text.x + x, text.y + y}) != face;
        }
        EXPECT_GT(ink, 0);
    }
    cairo_surface_destroy(picture);
    KivTest::Discard(path);
}

} // namespace
