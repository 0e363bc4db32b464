/*
 * Tests the up-down control, mostly paired with an edit as its buddy: clicks and arrow keys step
 * the position, the position is written to the edit as text, and the edit's text is read back
 * before the next step. MakePair builds the pair the way the date dialog has it and empties the
 * log, which records the UDN_DELTAPOS and WM_VSCROLL traffic to the parent. Up and Down click the
 * middle of each arrow. Tests that loop over cases destroy the pair at the end of each round, so
 * each case starts from a new one. The last test holds an arrow down in a real dialog and keeps a
 * picture.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "ControlTestSupport.h"
#include "CommonControlsTestSupport.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Input.h"
#include "platform/ui/Theme.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/controls/ButtonControl.h"
#include "platform/ui/controls/EditControl.h"
#include "platform/ui/controls/StaticControl.h"

using KivTest::ClickAt;
using KivTest::ControlHost;
using KivTest::Key;
using KivTest::TextOf;

namespace {

// With these styles the control adopts the window before it, writes its position there as text,
// steps on that window's arrow keys and sits inside its right edge.
constexpr DWORD kDayCount = UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_ALIGNRIGHT;

class UpDownTest : public ::testing::Test
{
protected:
    // The date dialog's day count: an edit and, after it, its up-down control.
    void MakePair(DWORD style = kDayCount, int low = 0, int high = 100)
    {
        // The edit must be made first: UDS_AUTOBUDDY takes the window that comes before the
        // up-down control.
        edit =
            host.Make(WC_EDIT, "", WS_BORDER | WS_TABSTOP | ES_NUMBER | ES_AUTOHSCROLL, RECT{42, 96, 138, 117}, 1034);
        upDown = host.Make(UPDOWN_CLASS, "", style, RECT{133, 96, 149, 119}, 1035);
        // The maximum goes in the low word and the minimum in the high word. Both are cut to 16
        // bits, so a test with a wider range has to send UDM_SETRANGE32 afterwards.
        SendMessageA(upDown, UDM_SETRANGE, 0, MAKELPARAM(static_cast<WORD>(high), static_cast<WORD>(low)));
        log.Clear();
    }
    void Up() const { ClickAt(upDown, Half(true)); }
    void Down() const { ClickAt(upDown, Half(false)); }
    // The arrows split the height in two, so a quarter and three quarters of the way down are
    // their middles: in a client area 20 high, 5 and 15.
    POINT Half(bool upper) const
    {
        RECT client;
        GetClientRect(upDown, &client);
        return POINT{client.right / 2, upper ? client.bottom / 4 : client.bottom * 3 / 4};
    }
    int Position() const { return static_cast<int>(SendMessageA(upDown, UDM_GETPOS32, 0, 0)); }
    // GetWindowRect answers in screen coordinates. Mapping the two corners from the screen to the
    // parent gives numbers that compare directly with those passed to host.Make.
    static RECT RectIn(HWND window)
    {
        RECT rect;
        GetWindowRect(window, &rect);
        MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }

    // Declared before the host, which is built with its recorder and must be destroyed first.
    KivTest::NotificationLog log;
    ControlHost host{RECT{0, 0, 400, 300}, log.Recorder()};
    HWND edit = nullptr;
    HWND upDown = nullptr;
};

TEST_F(UpDownTest, TheAutomaticBuddyIsThePreviousWindowAndAlignmentTakesItsEdge)
{
    struct Case
    {
        const char* name;
        DWORD style;
        RECT buddy;  // the edit's rectangle afterwards (it was 42, 96, 138, 117)
        RECT upDown; // the up-down control's (it was 133, 96, 149, 119)
    };
    // The control is 16 wide (133 to 149). Aligned right, the edit gives up that much, 138 - 16 =
    // 122, and the control fills 122 to 138; aligned left, it fills 42 to 58. Either way it also
    // takes the edit's top and bottom, so its bottom goes from 119 to 117. Without alignment
    // neither window moves.
    const Case cases[] = {
        {"right", UDS_AUTOBUDDY | UDS_ALIGNRIGHT, RECT{42, 96, 122, 117}, RECT{122, 96, 138, 117}},
        {"left", UDS_AUTOBUDDY | UDS_ALIGNLEFT, RECT{58, 96, 138, 117}, RECT{42, 96, 58, 117}},
        {"not aligned", UDS_AUTOBUDDY, RECT{42, 96, 138, 117}, RECT{133, 96, 149, 119}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        MakePair(each.style);
        EXPECT_EQ(reinterpret_cast<HWND>(SendMessageA(upDown, UDM_GETBUDDY, 0, 0)), edit);
        const RECT buddy = RectIn(edit);
        const RECT own = RectIn(upDown);
        EXPECT_TRUE(EqualRect(&buddy, &each.buddy)) << buddy.left << "," << buddy.right;
        EXPECT_TRUE(EqualRect(&own, &each.upDown)) << own.left << "," << own.right;
        DestroyWindow(upDown);
        DestroyWindow(edit);
    }
    // Without UDS_AUTOBUDDY there is none.
    upDown = host.Make(UPDOWN_CLASS, "", UDS_SETBUDDYINT, RECT{10, 10, 26, 30}, 7);
    EXPECT_EQ(SendMessageA(upDown, UDM_GETBUDDY, 0, 0), 0);
}

TEST_F(UpDownTest, ClicksStepWithinTheRangeAndWrapOnlyWhenAsked)
{
    struct Case
    {
        const char* name;
        DWORD extra;
        int start;
        const char* clicks; // u: upper arrow, d: lower arrow
        std::vector<int> positions;
    };
    // Wrapping happens only on a step from the end itself: from 99 the first click gives 100 and
    // the second gives 0. Without UDS_WRAP the second click stays at 100.
    const Case cases[] = {
        {"up and down", 0, 5, "uud", {6, 7, 6}},
        {"clamped at the maximum", 0, 99, "uu", {100, 100}},
        {"clamped at the minimum", 0, 1, "dd", {0, 0}},
        {"wrapping past the maximum", UDS_WRAP, 99, "uu", {100, 0}},
        {"wrapping past the minimum", UDS_WRAP, 0, "d", {100}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        MakePair(kDayCount | each.extra);
        SendMessageA(upDown, UDM_SETPOS32, 0, each.start);
        std::vector<int> positions;
        std::vector<std::string> texts;
        for (const char* click = each.clicks; *click != '\0'; ++click) {
            if (*click == 'u')
                Up();
            else
                Down();
            positions.push_back(Position());
            texts.push_back(TextOf(edit));
        }
        EXPECT_EQ(positions, each.positions);
        // The edit must show the same numbers after every click, not just at the end.
        std::vector<std::string> expected;
        for (int position : each.positions)
            expected.push_back(std::to_string(position));
        EXPECT_EQ(texts, expected);
        DestroyWindow(upDown);
        DestroyWindow(edit);
    }
}

TEST_F(UpDownTest, AStepIsAnnouncedFirstAndMayBeVetoed)
{
    MakePair();
    SendMessageA(upDown, UDM_SETPOS32, 0, 5);
    EXPECT_EQ(TextOf(edit), "5"); // UDM_SETPOS writes the buddy, without notifying
    EXPECT_TRUE(log.Notes().empty());
    Up();
    // UDN_DELTAPOS carries the position before the step and the change, 5 and +1. The two scroll
    // messages follow with the new position, 6.
    EXPECT_EQ(log.Notes(), (std::vector<std::string>{"UDN_DELTAPOS 1035 5 +1", "WM_VSCROLL SB_THUMBPOSITION 6",
                                                     "WM_VSCROLL SB_ENDSCROLL 6"}));
    log.Clear();
    // A nonzero answer to UDN_DELTAPOS cancels the step: position and text stay at 6 and no
    // SB_THUMBPOSITION is sent, but SB_ENDSCROLL still comes.
    log.answer = [](const NMHDR& header) { return LRESULT{header.code == UDN_DELTAPOS ? 1 : 0}; };
    Down();
    EXPECT_EQ(Position(), 6);
    EXPECT_EQ(TextOf(edit), "6");
    EXPECT_EQ(log.Notes(), (std::vector<std::string>{"UDN_DELTAPOS 1035 6 -1", "WM_VSCROLL SB_ENDSCROLL 6"}));
}

TEST_F(UpDownTest, TheBuddysTextIsReadBeforeEachStep)
{
    MakePair();
    SendMessageA(upDown, UDM_SETPOS32, 0, 10);
    struct Case
    {
        const char* text;
        bool number;
        int read;  // UDM_GETPOS's position
        int after; // after a click on the upper arrow
    };
    // The rows depend on their order, because a text that is no number keeps the position of the
    // row before: "7" steps to 8, so "abc" reads 8 and steps to 9, and the empty text reads 9.
    // "150" is held to 100 and cannot step further; "-3" is held to 0 and steps to 1.
    const Case cases[] = {
        {"42", true, 42, 43}, {"  7 ", true, 7, 8},    {"abc", false, 8, 9}, // not a number: the position stands
        {"", false, 9, 10},   {"150", true, 100, 100},                       // beyond the range: its end
        {"-3", true, 0, 1},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.text);
        SetWindowTextA(edit, each.text);
        const LRESULT read = SendMessageA(upDown, UDM_GETPOS, 0, 0);
        EXPECT_EQ(static_cast<SHORT>(LOWORD(read)), each.read);
        // The low word holds the position as a signed 16-bit number; a high word other than zero
        // says that the text could not be read.
        EXPECT_EQ(HIWORD(read) == 0, each.number);
        // The text is put back as typed, so that the click too has to read it for itself.
        SetWindowTextA(edit, each.text);
        Up();
        EXPECT_EQ(Position(), each.after);
        EXPECT_EQ(TextOf(edit), std::to_string(each.after));
    }
}

TEST_F(UpDownTest, TheBuddysTextIsWrittenInTheBaseWithThousandsUnlessTold)
{
    struct Case
    {
        DWORD extra;
        int base;
        int position;
        const char* text;
    };
    // Base 16 gives at least four digits after "0x": 1234 is 4 * 256 + 13 * 16 + 2, hence 04D2.
    const Case cases[] = {
        {0, 10, 1234, "1,234"},  {0, 10, -1234567, "-1,234,567"},
        {0, 10, 999, "999"},     {UDS_NOTHOUSANDS, 10, 1234, "1234"},
        {0, 16, 1234, "0x04D2"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.text);
        MakePair(kDayCount | each.extra, -2000000, 2000000);
        // The limits do not fit the 16-bit words MakePair sent, so the range is set again in 32
        // bits before any position is.
        SendMessageA(upDown, UDM_SETRANGE32, static_cast<WPARAM>(-2000000), 2000000);
        // UDM_SETBASE returns the base that was in force, which is 10 in a new control.
        EXPECT_EQ(SendMessageA(upDown, UDM_SETBASE, static_cast<WPARAM>(each.base), 0), 10);
        SendMessageA(upDown, UDM_SETPOS32, 0, each.position);
        EXPECT_EQ(TextOf(edit), each.text);
        // And it reads back.
        BOOL error = TRUE;
        // The flag starts as TRUE, so finding FALSE shows that the control wrote it, thousands
        // separators and hexadecimal text included.
        EXPECT_EQ(SendMessageA(upDown, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&error)), each.position);
        EXPECT_FALSE(error);
        DestroyWindow(upDown);
        DestroyWindow(edit);
    }
}

TEST_F(UpDownTest, ArrowKeysInTheBuddyStepOnlyWithTheStyle)
{
    for (DWORD style : {kDayCount, kDayCount & ~UDS_ARROWKEYS}) {
        SCOPED_TRACE(style);
        MakePair(style);
        SendMessageA(upDown, UDM_SETPOS32, 0, 20);
        SetFocus(edit);
        Key(VK_UP);
        Key(VK_UP);
        Key(VK_DOWN);
        const bool steps = (style & UDS_ARROWKEYS) != 0;
        // Two steps up and one down from 20 make 21; without the style the keys change nothing.
        EXPECT_EQ(Position(), steps ? 21 : 20);
        EXPECT_EQ(TextOf(edit), steps ? "21" : "20");
        EXPECT_EQ((SendMessageA(edit, WM_GETDLGCODE, 0, 0) & DLGC_WANTARROWS) != 0, true);
        // Each of the three keys causes the same three notes as a click: UDN_DELTAPOS,
        // SB_THUMBPOSITION and SB_ENDSCROLL.
        EXPECT_EQ(log.Notes().size(), steps ? 3u * 3u : 0u);
        EXPECT_EQ(GetFocus(), edit);
        DestroyWindow(upDown);
        DestroyWindow(edit);
        log.Clear();
    }
}

TEST_F(UpDownTest, ADisabledBuddyDisablesTheArrowsAndTheSubclassGoesWithTheControl)
{
    // A short-lived edit without an up-down control supplies the plain window procedure to compare
    // with.
    const LONG_PTR original = [&] {
        HWND probe = host.Make(WC_EDIT, "", 0, RECT{0, 0, 10, 10}, 1);
        const LONG_PTR proc = GetWindowLongPtrA(probe, GWLP_WNDPROC);
        DestroyWindow(probe);
        return proc;
    }();
    MakePair();
    SendMessageA(upDown, UDM_SETPOS32, 0, 3);
    // The control has put its own procedure in front of the edit's, which is how it sees the arrow
    // keys typed there.
    EXPECT_NE(GetWindowLongPtrA(edit, GWLP_WNDPROC), original);
    EnableWindow(edit, FALSE);
    // Only the edit is disabled, yet the arrows must ignore the click and send nothing.
    Up();
    EXPECT_EQ(Position(), 3);
    EXPECT_TRUE(log.Notes().empty());
    EnableWindow(edit, TRUE);
    Up();
    EXPECT_EQ(Position(), 4);

    DestroyWindow(upDown);
    // Destroying the control must hand the edit its own procedure back, or later messages would go
    // to a control that no longer exists.
    EXPECT_EQ(GetWindowLongPtrA(edit, GWLP_WNDPROC), original);
    SetFocus(edit);
    Key(VK_UP); // reaches the edit alone
    EXPECT_EQ(TextOf(edit), "4");

    // A buddy destroyed first leaves none.
    upDown = host.Make(UPDOWN_CLASS, "", UDS_SETBUDDYINT, RECT{10, 10, 26, 30}, 7);
    // The answer is the previous buddy, and this control had none.
    EXPECT_EQ(SendMessageA(upDown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit), 0), 0);
    DestroyWindow(edit);
    EXPECT_EQ(SendMessageA(upDown, UDM_GETBUDDY, 0, 0), 0);
    // The control still has UDS_SETBUDDYINT but no window to write to; setting and stepping the
    // position must simply get through.
    SendMessageA(upDown, UDM_SETPOS32, 0, 50);
    Up();
}

TEST_F(UpDownTest, MessagesAnswerAsOnWindows)
{
    upDown = host.Make(UPDOWN_CLASS, "", 0, RECT{10, 10, 26, 30}, 7);
    // The default range runs from 100 down to 0: the upper arrow goes towards 0.
    EXPECT_EQ(SendMessageA(upDown, UDM_GETRANGE, 0, 0), MAKELONG(0, 100));
    SendMessageA(upDown, UDM_SETPOS, 0, MAKELPARAM(50, 0));
    Up();
    EXPECT_EQ(Position(), 49);
    // The rows run in order on one control, and setting a position answers with the old one. So
    // 500 answers 49 and is held to 100, and -5 answers 100 and is held to 0, which is checked
    // after the table. Base 8 is refused with 0, leaving the base at 10.
    KivTest::ExpectAnswers(upDown, {
                                       {"range", UDM_SETRANGE, 0, MAKELPARAM(100, 0), 0},
                                       {"position beyond the range", UDM_SETPOS, 0, MAKELPARAM(500, 0), 49},
                                       {"clamped", UDM_GETPOS, 0, 0, MAKELONG(100, 0)},
                                       {"negative position", UDM_SETPOS32, 0, -5, 100},
                                       {"32-bit range into null", UDM_GETRANGE32, 0, 0, 0},
                                       {"base 8", UDM_SETBASE, 8, 0, 0},
                                       {"base", UDM_GETBASE, 0, 0, 10},
                                       {"acceleration", UDM_SETACCEL, 1, 0, FALSE},
                                       {"a buddy that is not a window", UDM_SETBUDDY, 0x7777, 0, 0},
                                       {"so none", UDM_GETBUDDY, 0, 0, 0},
                                   });
    EXPECT_EQ(Position(), 0);
    // Both start at 1, a value that is neither limit, so the results must have been written by the
    // control. The limits of 70000 would not fit in 16 bits.
    int low = 1;
    int high = 1;
    SendMessageA(upDown, UDM_SETRANGE32, static_cast<WPARAM>(-70000), 70000);
    SendMessageA(upDown, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
    EXPECT_EQ(low, -70000);
    EXPECT_EQ(high, 70000);
    // A press anywhere keeps the focus where it was.
    HWND other = host.Make(WC_BUTTON, "OK", WS_TABSTOP, RECT{100, 10, 150, 30}, 1);
    SetFocus(other);
    Down();
    EXPECT_EQ(GetFocus(), other);
}

// The date dialog's two day counts: one enabled with its lower arrow held down, one disabled.
constexpr DLGITEMTEMPLATE kDayItems[] = {
    {"", 1034, WC_EDITA, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_NUMBER | ES_AUTOHSCROLL, 28, 10, 64, 13},
    {"", 1035, UPDOWN_CLASSA, WS_VISIBLE | kDayCount, 89, 10, 11, 14},
    {"", 1036, WC_EDITA, WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_DISABLED | ES_NUMBER | ES_AUTOHSCROLL, 27, 30, 64,
     13},
    {"", 1037, UPDOWN_CLASSA, WS_VISIBLE | kDayCount, 89, 30, 11, 14},
    {"/", 101, WC_STATICA, WS_VISIBLE, 105, 12, 8, 8},
};
// Items are created in the order of the array, so each up-down control comes right after its edit
// and adopts it. Neither control has WS_DISABLED itself: the second is disabled through its buddy.
constexpr DLGTEMPLATE kDayDialog = {0,
                                    0,
                                    120,
                                    52,
                                    DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_VISIBLE,
                                    0,
                                    "Days",
                                    8,
                                    "MS Shell Dlg",
                                    kDayItems,
                                    static_cast<WORD>(std::size(kDayItems))};

TEST_F(UpDownTest, ASnapshotShowsTheArrowsInTheirStates)
{
    HWND dialog = CreateDialogIndirectParamA(nullptr, &kDayDialog, nullptr, nullptr, 0);
    ASSERT_NE(dialog, nullptr);
    for (int id : {1035, 1037}) {
        // A maximum of 100 over a minimum of 0 replaces the default range, so that the lower arrow
        // counts down.
        SendDlgItemMessageA(dialog, id, UDM_SETRANGE, 0, MAKELPARAM(100, 0));
        SendDlgItemMessageA(dialog, id, UDM_SETPOS, 0, MAKELPARAM(5, 0));
    }
    HWND held = GetDlgItem(dialog, 1035);
    RECT client;
    GetClientRect(held, &client);
    // The middle of the lower arrow is worked out in the control's client area, moved to the
    // screen, and then made relative to the dialog's window corner for InjectMouseButton.
    POINT point{client.right / 2, client.bottom * 3 / 4};
    ClientToScreen(held, &point);
    RECT window;
    GetWindowRect(dialog, &window);
    // The button is pressed and not yet released, so the arrow is still down when the picture is
    // taken. The step comes with the press: 5 becomes 4.
    InjectMouseButton(dialog, POINT{point.x - window.left, point.y - window.top}, VK_LBUTTON, TRUE);
    KivTest::Pump();
    EXPECT_EQ(TextOf(GetDlgItem(dialog, 1034)), "4");
    KivTest::KeepPicture(dialog, "up-down.png");
    for (int id : {1035, 1037}) {
        EXPECT_GT(KivTest::InkOf(GetDlgItem(dialog, id), GetSysColor(COLOR_BTNFACE)), 0);
    }
    // The release ends the hold before the dialog is destroyed.
    InjectMouseButton(dialog, POINT{point.x - window.left, point.y - window.top}, VK_LBUTTON, FALSE);
    KivTest::Pump();
    DestroyWindow(dialog);
}

} // namespace
