/*
 * Drives button controls of each kind with injected mouse and keyboard input and with direct
 * messages, then checks their state and the clicks they report. The buttons are real controls
 * inside a recording parent, so their WM_COMMAND notifications turn up in the thread's
 * MessageRecord, where Clicks picks them out. Injected input only takes effect once messages are
 * pumped, which Mouse does itself and the tests do after keys and moves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../WindowTestSupport.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Input.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/controls/ButtonControl.h"

using KivTest::MakeWindow;
using KivTest::MessageRecord;
using KivTest::PumpMessages;

namespace {

class ButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        parent = MakeWindow("parent", WS_POPUP | WS_VISIBLE, nullptr, 0, RECT{0, 0, 300, 200});
        // Drops what creating the parent recorded, so that tests start from an empty record.
        MessageRecord::Current().Clear();
    }
    void TearDown() override { DestroyWindow(parent); }

    // The default rectangle spans 10,10 to 110,40, which is why the tests click at 50,25 and use
    // 200,150 as a point outside.
    HWND Button(DWORD style, int id = 1, RECT rect = RECT{10, 10, 110, 40}, const char* text = "Press")
    {
        return CreateWindowExA(0, WC_BUTTON, text, WS_CHILD | WS_VISIBLE | style, rect.left, rect.top,
                               rect.right - rect.left, rect.bottom - rect.top, parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    }
    // The BN_CLICKED notifications the parent got, by control id.
    std::vector<int> Clicks() const
    {
        std::vector<int> ids;
        for (const auto& each : MessageRecord::Current().All()) {
            // WM_COMMAND packs the notification code into the high word of wParam and the
            // control's id into the low word.
            if (each.window == "parent" && each.message == WM_COMMAND && HIWORD(each.wParam) == BN_CLICKED)
                ids.push_back(LOWORD(each.wParam));
        }
        return ids;
    }
    // The point is in the parent's client coordinates. Pumping at once means the button has
    // handled the input when this returns.
    void Mouse(POINT point, bool down)
    {
        InjectMouseButton(parent, point, VK_LBUTTON, down ? TRUE : FALSE);
        PumpMessages();
    }

    HWND parent = nullptr;
};

TEST_F(ButtonTest, EachKindOfButtonChecksAsItsStyleSaysWhenClicked)
{
    struct Case
    {
        const char* name;
        DWORD style;
        std::vector<UINT> checks; // after each of three clicks
        size_t clicked;
    };
    // A button that is not automatic reports its clicks but leaves its check for the program to
    // change. The automatic ones step by themselves: a check box goes 1, 0, 1, three states go 1,
    // 2, 0, and a radio button stays at 1 because a click cannot uncheck it.
    const Case cases[] = {
        {"push", BS_PUSHBUTTON, {0, 0, 0}, 3},     {"default push", BS_DEFPUSHBUTTON, {0, 0, 0}, 3},
        {"check box", BS_CHECKBOX, {0, 0, 0}, 3},  {"automatic check box", BS_AUTOCHECKBOX, {1, 0, 1}, 3},
        {"three states", BS_3STATE, {0, 0, 0}, 3}, {"automatic three states", BS_AUTO3STATE, {1, 2, 0}, 3},
        {"radio", BS_RADIOBUTTON, {0, 0, 0}, 3},   {"automatic radio", BS_AUTORADIOBUTTON, {1, 1, 1}, 3},
        {"group box", BS_GROUPBOX, {0, 0, 0}, 0},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        HWND button = Button(each.style);
        // Clicks counts over the whole record, so the clicks of the previous kind must go first.
        MessageRecord::Current().Clear();
        std::vector<UINT> checks;
        for (int i = 0; i < 3; ++i) {
            Mouse(POINT{50, 25}, true);
            Mouse(POINT{50, 25}, false);
            checks.push_back(static_cast<UINT>(SendMessageA(button, BM_GETCHECK, 0, 0)));
        }
        EXPECT_EQ(checks, each.checks);
        EXPECT_EQ(Clicks().size(), each.clicked);
        if (each.clicked == 0) { // the group box lets the click through to the parent
            EXPECT_EQ(MessageRecord::Current().Of({WM_LBUTTONDOWN}).size(), 3u);
        }
        // All kinds use the same rectangle; a button left behind would lie where the next one is
        // clicked.
        DestroyWindow(button);
    }
}

TEST_F(ButtonTest, AReleaseOutsideTheButtonDoesNotClickIt)
{
    HWND button = Button(BS_PUSHBUTTON);
    Mouse(POINT{50, 25}, true);
    EXPECT_EQ(GetFocus(), button);
    // The press alone gives the button the focus and shows it pushed; the click waits for the
    // release.
    EXPECT_EQ(SendMessageA(button, BM_GETSTATE, 0, 0), static_cast<LRESULT>(BST_PUSHED | BST_FOCUS));
    InjectMouseMove(parent, POINT{200, 150});
    PumpMessages();
    EXPECT_EQ(SendMessageA(button, BM_GETSTATE, 0, 0), static_cast<LRESULT>(BST_FOCUS)); // drawn up
    Mouse(POINT{200, 150}, false);
    EXPECT_TRUE(Clicks().empty());
    // The release gives up the mouse even when it clicks nothing.
    EXPECT_EQ(GetCapture(), nullptr);
    // Back in before the release: it clicks.
    Mouse(POINT{50, 25}, true);
    InjectMouseMove(parent, POINT{200, 150});
    // Both moves are still queued here and are handled in order by the pump inside Mouse, so the
    // button sees the mouse leave and return.
    InjectMouseMove(parent, POINT{60, 30});
    Mouse(POINT{60, 30}, false);
    EXPECT_EQ(Clicks(), std::vector<int>{1});
}

TEST_F(ButtonTest, SpaceClicksTheFocusedButtonWhenReleasedAndBmClickClicksAnEnabledOne)
{
    HWND button = Button(BS_AUTOCHECKBOX, 5);
    SetFocus(button);
    InjectKey(VK_SPACE, TRUE);
    PumpMessages();
    // Holding the key down shows the button pushed without clicking it yet.
    EXPECT_NE(SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
    EXPECT_TRUE(Clicks().empty());
    InjectKey(VK_SPACE, FALSE);
    PumpMessages();
    EXPECT_EQ(Clicks(), std::vector<int>{5});
    EXPECT_EQ(SendMessageA(button, BM_GETCHECK, 0, 0), BST_CHECKED);

    SendMessageA(button, BM_CLICK, 0, 0);
    // BM_CLICK acts like a user's click, so the automatic check box checked by the space bar above
    // is unchecked again.
    EXPECT_EQ(SendMessageA(button, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EnableWindow(button, FALSE);
    MessageRecord::Current().Clear();
    // Neither BM_CLICK nor the mouse gets through to a disabled button.
    SendMessageA(button, BM_CLICK, 0, 0);
    Mouse(POINT{50, 25}, true);
    Mouse(POINT{50, 25}, false);
    EXPECT_TRUE(Clicks().empty());
    EXPECT_EQ(SendMessageA(button, BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST_F(ButtonTest, AnAutomaticRadioButtonUnchecksTheOthersOfItsGroupOnly)
{
    // A group runs from one WS_GROUP control up to the next in sibling order, so the order of
    // creation decides it: buttons 1 to 3 form one group, and button 4 starts another.
    HWND first = Button(WS_GROUP | BS_AUTORADIOBUTTON, 1, RECT{10, 10, 110, 30});
    HWND second = Button(BS_AUTORADIOBUTTON, 2, RECT{10, 40, 110, 60});
    HWND plain = Button(BS_RADIOBUTTON, 3, RECT{10, 70, 110, 90});
    HWND otherGroup = Button(WS_GROUP | BS_AUTORADIOBUTTON, 4, RECT{150, 10, 250, 30});
    SendMessageA(first, BM_SETCHECK, BST_CHECKED, 0);
    // BM_SETCHECK changes only the button it is sent to, so two buttons of one group can be
    // checked until a click sorts them out.
    SendMessageA(plain, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageA(otherGroup, BM_SETCHECK, BST_CHECKED, 0);
    ClickWindow(second);
    PumpMessages();
    EXPECT_EQ(SendMessageA(first, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessageA(second, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageA(plain, BM_GETCHECK, 0, 0), BST_UNCHECKED); // of the group too
    EXPECT_EQ(SendMessageA(otherGroup, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(Clicks(), std::vector<int>{2});
}

TEST_F(ButtonTest, MessagesAnswerAsOnWindowsForEachKind)
{
    struct Case
    {
        DWORD style;
        LRESULT code;
        // Only the three-state kind can hold this value. The two-state kinds take it as checked,
        // and the push button and group box stay unchecked.
        UINT afterIndeterminate; // BM_SETCHECK BST_INDETERMINATE
    };
    const Case cases[] = {
        {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON, BST_UNCHECKED},
        {BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON, BST_UNCHECKED},
        {BS_AUTOCHECKBOX, DLGC_BUTTON, BST_CHECKED},
        {BS_3STATE, DLGC_BUTTON, BST_INDETERMINATE},
        {BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON, BST_CHECKED},
        {BS_GROUPBOX, DLGC_STATIC, BST_UNCHECKED},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.style);
        HWND button = Button(each.style);
        EXPECT_EQ(SendMessageA(button, WM_GETDLGCODE, 0, 0), each.code);
        SendMessageA(button, BM_SETCHECK, BST_INDETERMINATE, 0);
        EXPECT_EQ(SendMessageA(button, BM_GETCHECK, 0, 0), static_cast<LRESULT>(each.afterIndeterminate));
        DestroyWindow(button);
    }
    HWND button = Button(BS_PUSHBUTTON | BS_ICON);
    // Not a real icon: the checks only need a value that the button stores and hands back.
    const HICON icon = reinterpret_cast<HICON>(0x1230);
    EXPECT_EQ(SendMessageA(button, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon)), 0);
    EXPECT_EQ(SendMessageA(button, BM_GETIMAGE, IMAGE_ICON, 0), reinterpret_cast<LRESULT>(icon));
    EXPECT_EQ(SendMessageA(button, BM_GETIMAGE, IMAGE_BITMAP, 0), 0);
    // BM_SETIMAGE returns the image it replaces, which was none the first time and is the icon
    // now.
    EXPECT_EQ(SendMessageA(button, BM_SETIMAGE, IMAGE_ICON, 0), reinterpret_cast<LRESULT>(icon));
    SendMessageA(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    // BM_SETSTYLE replaces the button's own style bits, so BS_ICON is gone, while the window bits
    // such as WS_VISIBLE stay.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrA(button, GWL_STYLE)), WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON);
}

} // namespace
