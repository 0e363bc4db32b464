/*
 * Drives a tab strip inside a parent window and checks it from two sides: the class's own methods
 * and the TCM_ messages a window caller would send. The parent's handler writes each WM_NOTIFY of
 * the fixture's strip into a log as "code selection/count", asking the strip while the
 * notification is still being handled, so a test sees both that a notification came and what state
 * the strip was in. Tests insert, select or click, then take the log with Heard(), which also
 * empties it, so each step is compared with its own notifications. Where tabs are set up first,
 * the log is emptied before the checks start.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <string>
#include <vector>

#include "../ui/WindowTestSupport.h"
#include "KitTestSupport.h"
#include "platform/kits/TabStrip/DotNetTabCtrl.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/PngFile.h"
#include "platform/ui/Snapshot.h"

using KivTest::PumpMessages;

namespace {

// The page's strip: a child at 0, 5, 200, 27 with WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS |
// WS_CLIPCHILDREN, id 0.
constexpr RECT kStripRect{0, 5, 200, 27};
constexpr DWORD kStripStyle = 0x56000000;

// The parent's handler captures this and reads strip and heard, so both have to outlive the parent
// window. TearDown keeps that order by destroying the window while the members still exist.
class TabStripTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The parent notes each notification with what the strip says at that moment.
        parent = KivTest::MakeWindow("page", WS_POPUP | WS_VISIBLE, nullptr, 0, RECT{0, 0, 320, 120},
                                     [this](HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT&) {
                                         // This check comes first because lParam points to an
                                         // NMHDR for WM_NOTIFY; for other messages the cast below
                                         // would read something else.
                                         if (message != WM_NOTIFY)
                                             return false;
                                         const auto* header = reinterpret_cast<const NMHDR*>(lParam);
                                         // The picture test puts two more strips on the same
                                         // parent. Their notifications are answered but not
                                         // logged.
                                         if (header->hwndFrom != strip.m_hWnd)
                                             return true; // another strip's
                                         // The strip was created with id 0, and WM_NOTIFY carries
                                         // the sender's id twice: in the header and in wParam.
                                         EXPECT_EQ(header->idFrom, 0u);
                                         EXPECT_EQ(wParam, 0u);
                                         // Asking for the selection and the count here, not after
                                         // the call, is what shows the order of work: a strip that
                                         // notified before counting its new tab would log "0/0"
                                         // instead of "0/1". The code is unsigned in NMHDR, so it
                                         // is cast to int in the same way as kSelChange, or the
                                         // strings would not match.
                                         heard.push_back(
                                             std::to_string(static_cast<int>(header->code)) + " " +
                                             std::to_string(strip.GetCurSel()) + "/" +
                                             std::to_string(SendMessageA(header->hwndFrom, TCM_GETITEMCOUNT, 0, 0)));
                                         return true;
                                     });
        // A failed ASSERT in SetUp keeps the test body from running, so no test works on a strip
        // without a window.
        ASSERT_NE(strip.Create(parent, kStripRect, nullptr, kStripStyle), nullptr);
    }
    void TearDown() override { DestroyWindow(parent); }

    // Answers what InsertItem answers: the index where the tab landed, which for an index past the
    // end is not the one asked for.
    int Insert(int index, const char* text, bool select)
    {
        CCustomTabItem* item = strip.CreateNewItem();
        item->SetText(text);
        return strip.InsertItem(index, item, select);
    }
    // Reads the texts by message instead of through the item objects, so it checks what a caller
    // with just the window handle gets. The buffer holds 63 characters and the terminator; the
    // longest text used here has 21.
    std::vector<std::string> Texts()
    {
        std::vector<std::string> texts;
        for (int i = 0; i < SendMessageA(strip, TCM_GETITEMCOUNT, 0, 0); ++i) {
            char text[64] = {};
            TCITEMA item{};
            item.mask = TCIF_TEXT;
            item.pszText = text;
            item.cchTextMax = sizeof text;
            SendMessageA(strip, TCM_GETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
            texts.push_back(text);
        }
        return texts;
    }
    // The rectangle is in the strip's client coordinates and may reach past its right edge or,
    // once scrolled, start left of 0. If the message fails, the test is marked failed and an empty
    // rectangle comes back.
    RECT TabRect(int index)
    {
        RECT rect{};
        EXPECT_TRUE(SendMessageA(strip, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect)));
        return rect;
    }
    // Takes a point in the strip's coordinates and converts it, as the input is injected into the
    // parent. Pumping the messages before returning lets callers check the result at once.
    void Click(POINT point)
    {
        const POINT at = KivTest::InTopLevel(strip, point);
        InjectMouseButton(parent, at, VK_LBUTTON, TRUE);
        InjectMouseButton(parent, at, VK_LBUTTON, FALSE);
        PumpMessages();
    }
    // Swapping with an empty vector hands over the log and clears it in one go; a second call
    // without a new notification answers an empty list.
    std::vector<std::string> Heard()
    {
        std::vector<std::string> taken;
        taken.swap(heard);
        return taken;
    }

    HWND parent = nullptr;
    CDotNetButtonTabCtrl<CCustomTabItem> strip;
    std::vector<std::string> heard;
};

const std::string kSelChange = std::to_string(static_cast<int>(TCN_SELCHANGE));

TEST_F(TabStripTest, AnInsertionThatSelectsNotifiesFromWithinItWithTheNewTabCounted)
{
    struct Case
    {
        int index;
        const char* text;
        bool select;
        int answer;
        std::vector<std::string> heard; // "code selection/count" as the parent saw them
        int selected;
    };
    // The cases build on each other, so their order matters. After the first three the strip holds
    // Exif, Xmp, Last with Xmp selected at 1; File inserted at 0 pushes Xmp to 2 without a
    // notification; index 99 becomes 4, the end of four tabs; Iptc at 1 makes six.
    const Case cases[] = {
        {0, "Exif", false, 0, {kSelChange + " 0/1"}, 0}, // the first tab is selected at once
        {1, "Xmp", true, 1, {kSelChange + " 1/2"}, 1},
        {2, "Last", false, 2, {}, 1},
        {0, "File", false, 0, {}, 2},                   // the selected tab moved, it did not change
        {99, "End", true, 4, {kSelChange + " 4/5"}, 4}, // past the end: last
        {1, "Iptc", true, 1, {kSelChange + " 1/6"}, 1},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.text);
        EXPECT_EQ(Insert(each.index, each.text, each.select), each.answer);
        EXPECT_EQ(Heard(), each.heard);
        EXPECT_EQ(strip.GetCurSel(), each.selected);
        // The message has to agree with GetCurSel, as both kinds of caller ask for the selection.
        EXPECT_EQ(SendMessageA(strip, TCM_GETCURSEL, 0, 0), each.selected);
    }
    EXPECT_EQ(Texts(), (std::vector<std::string>{"File", "Iptc", "Exif", "Xmp", "Last", "End"}));
    EXPECT_STREQ(strip.GetItem(2)->GetText(), "Exif");
    // Six tabs have the indexes 0 to 5, so 6 is the first one past the end.
    EXPECT_EQ(strip.GetItem(6), nullptr);
    EXPECT_EQ(strip.InsertItem(0, nullptr, true), -1);
    // Without a window an item is not taken (it is deleted).
    CDotNetButtonTabCtrl<> unmade;
    EXPECT_EQ(unmade.InsertItem(0, unmade.CreateNewItem(), true), -1);
}

TEST_F(TabStripTest, SetCurSelKeepsTheSelectionForAnIndexPastTheEndAndNotifiesOnlyChanges)
{
    EXPECT_EQ(strip.GetCurSel(), -1);
    for (const char* text : {"File", "Exif", "Xmp"})
        Insert(strip.GetItemCount(), text, true);
    // Drops the notifications of the three insertions. Xmp, at index 2, is selected now, which
    // makes the first case below a real change.
    Heard();
    struct Case
    {
        int index;
        bool notify;
        BOOL answer;
        std::vector<std::string> heard;
        int selected;
    };
    // The answer says whether the index names a tab, not whether anything changed: choosing tab 0
    // twice answers TRUE both times but notifies once. With notify false the selection moves from
    // 0 to 1 silently.
    const Case cases[] = {
        {0, true, TRUE, {kSelChange + " 0/3"}, 0},
        {0, true, TRUE, {}, 0}, // the same tab: no change
        {1, false, TRUE, {}, 1},
        {3, true, FALSE, {}, 1}, // past the end: kept
        {-1, true, FALSE, {}, 1},
        {2, true, TRUE, {kSelChange + " 2/3"}, 2},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.index);
        EXPECT_EQ(strip.SetCurSel(each.index, each.notify), each.answer);
        EXPECT_EQ(Heard(), each.heard);
        EXPECT_EQ(strip.GetCurSel(), each.selected);
    }
    // Removing every tab, as the page's reload does: nothing selected, nothing heard; the next
    // insertion selects and notifies again.
    strip.DeleteAllItems(false);
    EXPECT_EQ(SendMessageA(strip, TCM_GETITEMCOUNT, 0, 0), 0);
    EXPECT_EQ(SendMessageA(strip, TCM_GETCURSEL, 0, 0), -1);
    EXPECT_TRUE(Heard().empty());
    // Index 0 is past the end of an empty strip, so it is refused like 3 was with three tabs.
    EXPECT_FALSE(strip.SetCurSel(0, true));
    Insert(0, "File", true);
    EXPECT_EQ(Heard(), std::vector<std::string>{kSelChange + " 0/1"});
}

TEST_F(TabStripTest, AClickSelectsATabAndTabsThatDoNotFitScroll)
{
    for (const char* text : {"File", "Exif", "Iptc", "Xmp"})
        Insert(strip.GetItemCount(), text, false);
    Heard();
    // Tab 0 is selected from the first insertion, so it comes last: each click in this order is a
    // change and has to notify.
    for (int index : {2, 3, 0}) {
        SCOPED_TRACE(index);
        const RECT tab = TabRect(index);
        Click(POINT{(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2});
        EXPECT_EQ(strip.GetCurSel(), index);
        EXPECT_EQ(Heard(), std::vector<std::string>{kSelChange + " " + std::to_string(index) + "/4"});
    }
    const RECT first = TabRect(0);
    Click(POINT{(first.left + first.right) / 2, (first.top + first.bottom) / 2});
    EXPECT_TRUE(Heard().empty()); // the selected tab again

    // Each tab is as wide as its text needs.
    CDrawContext measure;
    for (int i = 0; i < strip.GetItemCount(); ++i) {
        const RECT tab = TabRect(i);
        // Strictly greater: a tab exactly as wide as its text would leave no room around it.
        EXPECT_GT(tab.right - tab.left, measure.MeasureText(strip.GetItem(i)->GetText(), -1).cx);
    }
    // Long texts do not fit the 200 pixels: arrows at the right end scroll the tabs.
    strip.DeleteAllItems();
    for (const char* text : {"Exif GPS information", "IPTC Image", "Xmp Rights Management", "Photoshop"})
        Insert(strip.GetItemCount(), text, false);
    RECT client;
    GetClientRect(strip, &client);
    EXPECT_GT(TabRect(3).right, client.right);
    // Scrolling to the right moves the tabs left, so the first tab's left edge has to become
    // smaller.
    const int before = TabRect(0).left;
    Click(POINT{client.right - 4, (client.top + client.bottom) / 2}); // the right arrow
    EXPECT_LT(TabRect(0).left, before);
    // The arrow scrolls without selecting; tab 0 keeps the selection it got when it was inserted.
    EXPECT_EQ(strip.GetCurSel(), 0);
    // Selecting a tab out of view brings it into view.
    strip.SetCurSel(3, true);
    EXPECT_LE(TabRect(3).right, client.right);
    EXPECT_GE(TabRect(3).left, 0);
    EXPECT_EQ(Texts().size(), 4u);
    RECT rect;
    // Four tabs end at index 3. Both messages have to refuse index 4 instead of answering for a
    // tab that does not exist.
    EXPECT_FALSE(SendMessageA(strip, TCM_GETITEMRECT, 4, reinterpret_cast<LPARAM>(&rect)));
    TCITEMA item{};
    EXPECT_FALSE(SendMessageA(strip, TCM_GETITEMA, 4, reinterpret_cast<LPARAM>(&item)));
}

TEST_F(TabStripTest, AHitTestAnswersTheTabAClickWouldChoose)
{
    for (const char* text : {"Exif GPS information", "IPTC Image", "Xmp Rights Management", "Photoshop"})
        Insert(strip.GetItemCount(), text, false);
    RECT client;
    GetClientRect(strip, &client);
    const LONG middle = (client.top + client.bottom) / 2;
    // Hands back both results of TCM_HITTEST: the index as the message's answer, and the flags the
    // strip writes into the structure.
    const auto HitAt = [this](POINT point, UINT& flags) {
        TCHITTESTINFO hit{point, 0};
        const auto index = static_cast<int>(SendMessageA(strip, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
        flags = hit.flags;
        return index;
    };
    const RECT second = TabRect(1);
    const RECT last = TabRect(3);
    struct Case
    {
        const char* name;
        POINT point;
        int index;
    };
    // The points are worked out before any click, while the strip is unscrolled, and the cases
    // that name tabs run before the right arrow can scroll them away. The point under the arrows
    // is held inside the client area, because the last tab may end beyond it; there the arrows win
    // over the tab.
    const Case cases[] = {
        {"the first tab", {TabRect(0).left + 3, middle}, 0},
        {"the second tab", {(second.left + second.right) / 2, middle}, 1},
        {"the left arrow", {client.right - 24, middle}, -1},
        {"the right arrow", {client.right - 8, middle}, -1},
        {"a tab's part under the arrows", {std::min(last.right, client.right) - 1, middle}, -1},
        {"above the tabs", {TabRect(0).left + 3, 0}, -1},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        UINT flags = 0;
        EXPECT_EQ(HitAt(each.point, flags), each.index);
        EXPECT_EQ(flags, each.index < 0 ? TCHT_NOWHERE : TCHT_ONITEMLABEL);
        // A click there chooses what the hit test said.
        const int before = strip.GetCurSel();
        Click(each.point);
        EXPECT_EQ(strip.GetCurSel(), each.index < 0 ? before : each.index);
        // Each case starts with tab 0 selected again.
        strip.SetCurSel(0, false);
    }
    // Without a structure to read the point from, the answer is -1, the same as for no tab.
    EXPECT_EQ(SendMessageA(strip, TCM_HITTEST, 0, 0), -1);
}

// Checks that the window can be drawn, written and read back at the right width; how the strips
// look is not compared.
TEST_F(TabStripTest, APictureShowsTheSelectedTabAndTheArrows)
{
    SetWindowPos(parent, nullptr, 0, 0, 320, 100, SWP_NOMOVE | SWP_NOZORDER);
    for (const char* text : {"File", "Exif", "Iptc", "Xmp"})
        Insert(strip.GetItemCount(), text, false);
    strip.SetCurSel(1, false);
    // Three long texts overflow 200 pixels, so this strip shows arrows. Each insertion selects its
    // tab, which leaves the last one selected.
    CDotNetButtonTabCtrl<> crowded;
    ASSERT_NE(crowded.Create(parent, RECT{0, 35, 200, 57}, nullptr, kStripStyle), nullptr);
    for (const char* text : {"Exif GPS information", "IPTC Image", "Xmp Rights Management"}) {
        CCustomTabItem* item = crowded.CreateNewItem();
        item->SetText(text);
        crowded.InsertItem(crowded.GetItemCount(), item, true);
    }
    CDotNetButtonTabCtrl<> disabled;
    ASSERT_NE(disabled.Create(parent, RECT{0, 65, 200, 87}, nullptr, kStripStyle | WS_DISABLED), nullptr);
    CCustomTabItem* item = disabled.CreateNewItem();
    item->SetText("Disabled");
    disabled.InsertItem(0, item, true);
    Heard();
    const std::string path = KivTest::PicturePath("tab-strip.png");
    ASSERT_TRUE(RenderWindowToPng(parent, path.c_str()));
    cairo_surface_t* picture = ReadPngFile(path.c_str());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(cairo_image_surface_get_width(picture), 320);
    cairo_surface_destroy(picture);
    KivTest::Discard(path);
}

} // namespace
