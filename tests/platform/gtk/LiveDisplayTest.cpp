/*
 * Runs dialogs, message boxes and the file chooser as real GTK windows and works them from
 * outside, with clicks and keys sent by xdotool and close requests sent by a helper program. A
 * modal call blocks the test, so its input is planned beforehand in a LiveSteps object, whose
 * timer ticks while the call runs; modeless windows are driven with PumpUntil instead. Procedure
 * notes what reaches a dialog in g_heard, which the fixture resets before each test, and the tests
 * compare that record and the calls' results with what was sent.
 */
#include <gdk/gdk.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LiveTestSupport.h"
#include "platform/gtk/GtkDialogs.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MessageBoxWindow.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/controls/ButtonControl.h"
#include "platform/ui/controls/EditControl.h"
#include "platform/ui/controls/StaticControl.h"
#include "support/TestOutput.h"

using KivTest::CentreOnScreen;
using KivTest::IsShownLive;
using KivTest::LiveDisplay;
using KivTest::LiveSteps;
using KivTest::PumpUntil;
using KivTest::StartWmClose;
using KivTest::StartXdotool;

namespace {

// These ids tie the templates to Procedure and to the GetDlgItem calls that aim clicks; they must
// differ from IDOK and IDCANCEL, which end the dialog.
constexpr WORD kName = 100;
constexpr WORD kChecked = 101;
constexpr WORD kPress = 102;

constexpr DWORD kShown = WS_VISIBLE;
// clang-format off
constexpr DLGITEMTEMPLATE kControls[] = {
    // text      id        class     style                                                    x    y   cx   cy
    {"Name:",    0xFFFF,   "Static", kShown | SS_LEFT,                                         7,   9,  30,  8},
    {"",         kName,    "Edit",   kShown | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL,         40,  7,  110, 12},
    {"Checked",  kChecked, "Button", kShown | WS_TABSTOP | BS_AUTOCHECKBOX,                    40,  24, 80,  10},
    {"Press",    kPress,   "Button", kShown | WS_TABSTOP,                                      7,   50, 50,  14},
    {"OK",       IDOK,     "Button", kShown | WS_TABSTOP | BS_DEFPUSHBUTTON,                   60,  50, 45,  14},
    {"Cancel",   IDCANCEL, "Button", kShown | WS_TABSTOP,                                      108, 50, 45,  14},
};
// clang-format on
// The tests' dialogs over kControls: where they open, their frame and their caption.
constexpr DLGTEMPLATE LiveTemplate(short x, short y, DWORD frame, LPCSTR caption)
{
    DLGTEMPLATE dialog{x, y, 160, 72, WS_POPUP | WS_CAPTION | DS_SETFONT | frame};
    dialog.caption = caption;
    dialog.pointSize = 8;
    dialog.typeface = "MS Shell Dlg";
    // The template only points at the items, so kControls has to live as long as any dialog is
    // made from it.
    dialog.items = kControls;
    // Taken from the array, so that a control added to kControls is counted in all the templates.
    dialog.cdit = static_cast<WORD>(std::size(kControls));
    return dialog;
}
constexpr DLGTEMPLATE kDialog = LiveTemplate(0, 0, DS_MODALFRAME, "Live dialog");
// Placed beside its owner's Press button.
constexpr DLGTEMPLATE kOwnedDialog = LiveTemplate(250, 100, DS_MODALFRAME, "Owned dialog");
// The sizing border replaces the modal frame; the controls stay the same.
constexpr DLGTEMPLATE kResizable = LiveTemplate(0, 0, WS_THICKFRAME, "Resizable");

// What the dialogs of these tests heard.
struct Heard
{
    // The contents of the edit field and the state of the check box are stored only when OK or
    // Cancel ends a dialog.
    std::string name;
    bool checked = false;
    int presses = 0;
    // One client width and height per message, in order of arrival, so the last entry is the
    // latest size.
    std::vector<std::pair<int, int>> sizes; // WM_SIZE
};
// Shared by all dialogs, since Procedure keeps nothing per window: with an owner and an owned
// dialog open, presses counts the clicks of both.
Heard g_heard;

INT_PTR CALLBACK Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        // TRUE leaves the first keyboard focus to the dialog manager.
        return TRUE;
    case WM_SIZE:
        g_heard.sizes.emplace_back(LOWORD(lParam), HIWORD(lParam));
        return FALSE;
    case WM_COMMAND:
        // The edit field reports its changes through WM_COMMAND too, so the notification code is
        // checked along with the id.
        if (LOWORD(wParam) == kPress && HIWORD(wParam) == BN_CLICKED)
            ++g_heard.presses;
        // The controls are read before EndDialog, because a modal dialog's windows are gone once
        // its call returns. The id passed on becomes that call's result.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            char text[256] = {};
            GetDlgItemTextA(dialog, kName, text, sizeof text);
            g_heard.name = text;
            g_heard.checked = IsDlgButtonChecked(dialog, kChecked) == BST_CHECKED;
            EndDialog(dialog, LOWORD(wParam));
        }
        return TRUE;
    default:
        return FALSE;
    }
}

// xdotool arguments that click the centre of a window with the left button (the server takes
// the move before the click; "--sync" would wait for a move that a pointer already there never
// makes).
std::vector<std::string> ClickOn(HWND window)
{
    // Already in screen pixels with the scale applied, which is what xdotool's mousemove expects.
    const POINT at = CentreOnScreen(window);
    return {"mousemove", std::to_string(at.x), std::to_string(at.y), "click", "1"};
}

// Joins two argument lists into one, so that a single xdotool process carries out both commands in
// order.
std::vector<std::string> Then(std::vector<std::string> first, const std::vector<std::string>& next)
{
    first.insert(first.end(), next.begin(), next.end());
    return first;
}

class LiveDisplayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body, so the tests need not check
        // the display again.
        ASSERT_NE(LiveDisplay(), nullptr);
        g_heard = Heard();
        // The display found here is put back in TearDown, so tests outside this fixture do not
        // inherit the live one.
        m_previous = SetDisplay(LiveDisplay());
    }
    void TearDown() override
    {
        // Waits for the programs that are still running, so a late click or key cannot land in the
        // next test's window; one that ended with an error fails this test.
        EXPECT_TRUE(KivTest::ReapStarted());
        SetDisplay(m_previous);
    }

    CDisplay* m_previous = nullptr;
};

// Compares three views of one dialog: the size the window API reports, the size GTK allotted, and
// the pixels on the screen against those of a rendered snapshot.
TEST_F(LiveDisplayTest, ATopLevelDialogIsAWindowOfItsSizeShowingWhatASnapshotShows)
{
    HWND dialog = CreateDialogIndirectParamA(nullptr, &kDialog, nullptr, Procedure, 0);
    ASSERT_NE(dialog, nullptr);
    // Only the position changes: SWP_NOSIZE makes the two zeros for the size count for nothing.
    SetWindowPos(dialog, nullptr, 60, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(dialog, SW_SHOW);
    ASSERT_TRUE(PumpUntil([&] { return IsShownLive(dialog); }));
    // A condition that is never true turns this into 300 ms of plain message handling.
    PumpUntil([] { return false; }, 300); // the drawing reaches the screen

    GtkWidget* gtkWindow = LiveDisplay()->GtkWindowOf(dialog);
    EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(gtkWindow)), "Live dialog");
    RECT rect;
    GetWindowRect(dialog, &rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    // The window's only child is the area the dialog is drawn in. GTK's allocation is in unscaled
    // units, so it is compared with the window rectangle as it stands.
    GtkWidget* area = gtk_bin_get_child(GTK_BIN(gtkWindow));
    EXPECT_EQ(gtk_widget_get_allocated_width(area), width);
    EXPECT_EQ(gtk_widget_get_allocated_height(area), height);

    // The screen's pixels are those of the window's snapshot.
    // One file per scale: the runs at scale 1 and 2 may run at once.
    const double scale = LiveDisplay()->ScaleFactor();
    const std::string path =
        KivTest::TestOutputPath("live-dialog-scale" + std::to_string(static_cast<int>(scale)) + ".png");
    ASSERT_TRUE(RenderWindowToPng(dialog, path.c_str()));
    cairo_surface_t* snapshot = cairo_image_surface_create_from_png(path.c_str());
    // The image is in device pixels: at scale 2 a window 300 wide gives a snapshot 600 wide.
    ASSERT_EQ(cairo_image_surface_get_width(snapshot), static_cast<int>(width * scale));
    ASSERT_EQ(cairo_image_surface_get_height(snapshot), static_cast<int>(height * scale));
    // Takes unscaled sizes but returns device pixels, so its size has to equal the snapshot's; the
    // loop below relies on that when it uses the same x and y in both.
    GdkPixbuf* screen = gdk_pixbuf_get_from_window(gtk_widget_get_window(area), 0, 0, width, height);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(gdk_pixbuf_get_width(screen), cairo_image_surface_get_width(snapshot));
    ASSERT_EQ(gdk_pixbuf_get_height(screen), cairo_image_surface_get_height(snapshot));
    int differing = 0;
    const unsigned char* pixels = gdk_pixbuf_get_pixels(screen);
    const int channels = gdk_pixbuf_get_n_channels(screen);
    const int stride = gdk_pixbuf_get_rowstride(screen);
    const unsigned char* snap = cairo_image_surface_get_data(snapshot);
    const int snapStride = cairo_image_surface_get_stride(snapshot);
    for (int y = 0; y < gdk_pixbuf_get_height(screen); ++y) {
        for (int x = 0; x < gdk_pixbuf_get_width(screen); ++x) {
            // Rows may be padded, so they are stepped by the stride and not by the width; a
            // pixel's bytes are in the order red, green, blue.
            const unsigned char* p = pixels + y * stride + x * channels;
            // Cairo keeps a pixel as one 32-bit word in the machine's byte order, so the colours
            // come from shifts: 0x00F0A010 gives red 0xF0, green 0xA0 and blue 0x10.
            const uint32_t s = *reinterpret_cast<const uint32_t*>(snap + y * snapStride + x * 4);
            const int r = (s >> 16) & 0xFF;
            const int g = (s >> 8) & 0xFF;
            const int b = s & 0xFF;
            // Rounding may move a channel by up to 2; a difference of 3 in any channel counts the
            // pixel.
            if (std::abs(p[0] - r) > 2 || std::abs(p[1] - g) > 2 || std::abs(p[2] - b) > 2)
                ++differing;
        }
    }
    EXPECT_EQ(differing, 0);
    g_object_unref(screen);
    cairo_surface_destroy(snapshot);
    DestroyWindow(dialog);
    // Destroying the dialog must also end the display's record of its GTK window.
    EXPECT_EQ(LiveDisplay()->GtkWindowOf(dialog), nullptr);
}

TEST_F(LiveDisplayTest, RealClicksAndTypedTextReachTheControlsOfAModalDialog)
{
    // Filled by the step's condition and used by its action: the modal call creates the window, so
    // no handle exists before it runs.
    HWND dialog = nullptr;
    LiveSteps steps({
        {[&] { return (dialog = GetActiveWindow()) != nullptr && IsShownLive(dialog); },
         [&] {
             // The check box is clicked first and the edit field second, so that the field has the
             // keyboard when typing begins. Clicking OK comes last, as it closes the window the
             // other runs need.
             KivTest::StartXdotoolInTurn({
                 Then(ClickOn(GetDlgItem(dialog, kChecked)), ClickOn(GetDlgItem(dialog, kName))),
                 // Letters outside the keyboard map are typed through a key that xdotool maps
                 // for each in turn; GTK must read each mapping before the next one comes.
                 {"type", "--delay", "60", "Grüße, Ωmega!x"},
                 {"key", "--delay", "20", "BackSpace", "Left"},
                 {"type", "?"},
                 ClickOn(GetDlgItem(dialog, IDOK)),
             });
         }},
    });
    // Returns only after EndDialog, so steps has to be constructed before this line.
    EXPECT_EQ(DialogBoxIndirectParamA(nullptr, &kDialog, nullptr, Procedure, 0), IDOK);
    EXPECT_FALSE(steps.TimedOut());
    // BackSpace removes the x, Left moves the caret before the exclamation mark, and the question
    // mark goes in there: "mega!x" becomes "mega!" and then "mega?!".
    EXPECT_EQ(g_heard.name, "Grüße, Ωmega?!");
    EXPECT_TRUE(g_heard.checked);
}

TEST_F(LiveDisplayTest, EnterAndEscapeGoThroughTheDialogManager)
{
    // Each key gets a dialog of its own, since either one closes it. Procedure handles no keys: it
    // sees just the command that the dialog manager makes of them.
    for (const char* key : {"Return", "Escape"}) {
        SCOPED_TRACE(key);
        HWND dialog = nullptr;
        LiveSteps steps({
            {[&] { return (dialog = GetActiveWindow()) != nullptr && IsShownLive(dialog); },
             [&] {
                 // With "--sync", xdotool waits until the window has the focus before it sends the
                 // key in the same run.
                 StartXdotool({"windowfocus", "--sync", std::to_string(KivTest::XWindowOf(dialog)), "key", key});
             }},
        });
        EXPECT_EQ(DialogBoxIndirectParamA(nullptr, &kDialog, nullptr, Procedure, 0),
                  std::string(key) == "Return" ? IDOK : IDCANCEL);
        EXPECT_FALSE(steps.TimedOut());
    }
}

TEST_F(LiveDisplayTest, TheWindowManagersCloseCancelsAModalDialogAndClosesAWindow)
{
    HWND dialog = nullptr;
    LiveSteps steps({
        {[&] { return (dialog = GetActiveWindow()) != nullptr && IsShownLive(dialog); }, [&] { StartWmClose(dialog); }},
    });
    // Procedure does nothing about WM_CLOSE itself, so IDCANCEL shows that the request was turned
    // into the Cancel command.
    EXPECT_EQ(DialogBoxIndirectParamA(nullptr, &kDialog, nullptr, Procedure, 0), IDCANCEL);
    EXPECT_FALSE(steps.TimedOut());

    // A window without a dialog procedure: here the same request has to destroy the window instead
    // of ending a modal loop.
    HWND window = CreateWindowExA(0, "Static", "Plain window", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 100, 100, 200,
                                  120, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return IsShownLive(window); }));
    StartWmClose(window);
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(window); }));
}

TEST_F(LiveDisplayTest, TheOwnerOfAModalDialogTakesNoClickAndNoCloseWhileItRuns)
{
    // Created modeless, so that the test keeps control and can open the modal dialog over it.
    HWND owner = CreateDialogIndirectParamA(nullptr, &kDialog, nullptr, Procedure, 0);
    ASSERT_NE(owner, nullptr);
    SetWindowPos(owner, nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(owner, SW_SHOW);
    ASSERT_TRUE(PumpUntil([&] { return IsShownLive(owner); }));

    // The owner's Press button pressed for real: it is heard.
    StartXdotool(ClickOn(GetDlgItem(owner, kPress)));
    // Shows that a click at this spot does reach the enabled owner; without it, the unchanged
    // count at the end would prove nothing.
    EXPECT_TRUE(PumpUntil([] { return g_heard.presses == 1; }));

    HWND dialog = nullptr;
    // Starts as the wrong answer, so the check below fails if the step that reads the real state
    // never runs.
    bool ownerEnabled = true;
    LiveSteps steps({
        {[&] {
             dialog = GetActiveWindow();
             // The owner may still be the active window on the first ticks, so it is ruled out by
             // name.
             return dialog != owner && dialog != nullptr && IsShownLive(dialog);
         },
         [&] {
             ownerEnabled = IsWindowEnabled(owner) != FALSE;
             // Both go to the disabled owner. The next step's condition waits until the two
             // programs have ended, and only then is OK clicked; otherwise the dialog could be
             // gone before they had acted.
             StartXdotool(ClickOn(GetDlgItem(owner, kPress)));
             StartWmClose(owner);
         }},
        {[] { return KivTest::ReapStarted(); }, [&] { StartXdotool(ClickOn(GetDlgItem(dialog, IDOK))); }},
    });
    EXPECT_EQ(DialogBoxIndirectParamA(nullptr, &kOwnedDialog, owner, Procedure, 0), IDOK);
    EXPECT_FALSE(steps.TimedOut());
    EXPECT_FALSE(ownerEnabled);
    // Still the one click from before the dialog opened: the second was not heard.
    EXPECT_EQ(g_heard.presses, 1);
    EXPECT_TRUE(IsWindow(owner));
    // The owner is neither closed by the request nor left disabled after the modal call.
    EXPECT_TRUE(IsWindowEnabled(owner));
    DestroyWindow(owner);
}

TEST_F(LiveDisplayTest, AMessageBoxIsDrawnInAWindowAndAnsweredByAClick)
{
    HWND box = nullptr;
    std::string title;
    LiveSteps steps({
        {[&] { return (box = GetActiveWindow()) != nullptr && IsShownLive(box); },
         [&] {
             // Read while the box is open, as its GTK window does not outlast the call.
             title = gtk_window_get_title(GTK_WINDOW(LiveDisplay()->GtkWindowOf(box)));
             HWND no = nullptr;
             // The box is built inside ShowMessageBoxWindow, so its button is found by caption
             // among the child windows and not by a handle of the test's own.
             for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
                 char text[16] = {};
                 GetWindowTextA(child, text, sizeof text);
                 if (std::string(text) == "No")
                     no = child;
             }
             StartXdotool(ClickOn(no));
         }},
    });
    // IDNO can come only from the click on No, not from the default button or from a close.
    EXPECT_EQ(ShowMessageBoxWindow(nullptr, "Replace it?", "Tessarel", MB_YESNO), IDNO);
    EXPECT_FALSE(steps.TimedOut());
    EXPECT_EQ(title, "Tessarel");
}

// The file chooser of the open dialog, once it is on the screen (the X server mapped it, so it
// can take the keyboard).
GtkWidget* ShownFileChooser()
{
    GList* windows = gtk_window_list_toplevels();
    GtkWidget* found = nullptr;
    for (GList* each = windows; each != nullptr; each = each->next) {
        GtkWidget* window = GTK_WIDGET(each->data);
        GdkWindow* gdkWindow = gtk_widget_get_window(window);
        if (GTK_IS_FILE_CHOOSER_DIALOG(window) && gtk_widget_get_mapped(window) && gdkWindow != nullptr &&
            (gdk_window_get_state(gdkWindow) & GDK_WINDOW_STATE_WITHDRAWN) == 0)
            found = window;
    }
    // Frees the list alone; the windows in it belong to GTK.
    g_list_free(windows);
    return found;
}

// Whether a popup of GTK's own (the location entry's completion list) is on the screen.
bool PopupShown()
{
    GList* windows = gtk_window_list_toplevels();
    bool shown = false;
    for (GList* each = windows; each != nullptr; each = each->next) {
        GtkWindow* window = GTK_WINDOW(each->data);
        // Being mapped is asked for as well, since GTK may keep a hidden popup in its list for
        // later use.
        shown = shown ||
                (gtk_window_get_window_type(window) == GTK_WINDOW_POPUP && gtk_widget_get_mapped(GTK_WIDGET(window)));
    }
    g_list_free(windows);
    return shown;
}

TEST_F(LiveDisplayTest, TheOpenDialogIsGtksFileChooserOverItsDisabledOwner)
{
    // The file must really exist: the dialog is opened with OFN_FILEMUSTEXIST.
    const std::string chosen = KivTest::TestOutputPath("chosen.xml");
    FILE* file = std::fopen(chosen.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    HWND owner = CreateDialogIndirectParamA(nullptr, &kDialog, nullptr, Procedure, 0);
    ShowWindow(owner, SW_SHOW);
    ASSERT_TRUE(PumpUntil([&] { return IsShownLive(owner); }));
    // Stays in force for both rounds below and is undone by RemoveLiveDialogs at the end.
    InstallLiveDialogs(*LiveDisplay());

    // One round types a path and accepts it, the other presses Escape, over the same owner; this
    // also shows that the owner is usable again after the first.
    for (const bool choose : {true, false}) {
        SCOPED_TRACE(choose);
        bool ownerEnabled = true;
        std::string title;
        // No window manager gives the chooser the keyboard: the test does, as one would, until
        // the chooser has it (X refuses it to a window it has not yet mapped).
        int asked = 0;
        const auto focused = [&] {
            GtkWidget* chooser = ShownFileChooser();
            if (chooser == nullptr)
                return false;
            if (gtk_window_is_active(GTK_WINDOW(chooser)))
                return true;
            // Asks on calls 0, 10, 20 and so on. With a tick every 20 ms that is a request each
            // 200 ms, which leaves the server time to answer one before the next.
            if (asked++ % 10 == 0)
                gdk_window_focus(gtk_widget_get_window(chooser), GDK_CURRENT_TIME);
            return false;
        };
        // A vector, because the rounds differ in length: cancelling needs this one step, choosing
        // adds three.
        std::vector<LiveSteps::Step> plan{
            {focused,
             [&] {
                 ownerEnabled = IsWindowEnabled(owner) != FALSE;
                 title = gtk_window_get_title(GTK_WINDOW(ShownFileChooser()));
                 // In GTK's chooser ctrl+l opens the entry for typing a path; Escape closes the
                 // chooser without a choice.
                 KivTest::StartXdotool({"key", choose ? "ctrl+l" : "Escape"});
             }},
        };
        // The path is typed once the location entry has the keyboard, and Return pressed once it
        // is typed and no completion list is open to take the key; once more if a list that
        // opened late took it.
        const auto typed = [&] {
            GtkWidget* chooser = ShownFileChooser();
            GtkWidget* focus = chooser != nullptr ? gtk_window_get_focus(GTK_WINDOW(chooser)) : nullptr;
            // ReapStarted comes first and blocks until the typing program has ended, so the text
            // is compared when no more keys are on their way.
            return KivTest::ReapStarted() && focus != nullptr && GTK_IS_ENTRY(focus) &&
                   gtk_entry_get_text(GTK_ENTRY(focus)) == chosen && !PopupShown();
        };
        int ticks = 0;
        if (choose) {
            // An entry having the focus is the sign that ctrl+l has taken effect; a path typed
            // earlier would go to the file list.
            plan.push_back({[] {
                                GtkWidget* chooser = ShownFileChooser();
                                return KivTest::ReapStarted() && chooser != nullptr &&
                                       GTK_IS_ENTRY(gtk_window_get_focus(GTK_WINDOW(chooser)));
                            },
                            [&] {
                                KivTest::StartXdotool({"type", chosen});
                            }});
            plan.push_back({typed, [] { KivTest::StartXdotool({"key", "Return"}); }});
            // The count moves only while this step is the current one, so the second Return comes
            // on its 26th tick at the earliest, about half a second after the first. If the first
            // was accepted, the chooser has gone and typed() stays false.
            plan.push_back({[&] { return ++ticks > 25 && typed(); }, [] { KivTest::StartXdotool({"key", "Return"}); }});
        }
        LiveSteps steps(plan);
        char path[4096] = "";
        OPENFILENAMEA dialog{};
        dialog.lStructSize = sizeof dialog;
        dialog.hwndOwner = owner;
        // Pairs of label and pattern, each ended by a zero. The literal's own closing zero follows
        // the last written one and makes the double zero that ends the list.
        dialog.lpstrFilter = "XML files (*.xml)\0*.xml\0All files\0*.*\0";
        dialog.lpstrFile = path;
        dialog.nMaxFile = sizeof path;
        dialog.lpstrTitle = "Import from";
        dialog.Flags = OFN_FILEMUSTEXIST;
        EXPECT_EQ(GetOpenFileNameA(&dialog), choose ? TRUE : FALSE);
        // The buffer starts empty and has to stay so when the user cancels.
        EXPECT_EQ(std::string(path), choose ? chosen : "");
        EXPECT_FALSE(steps.TimedOut());
        EXPECT_FALSE(ownerEnabled);
        EXPECT_EQ(title, "Import from");
        EXPECT_TRUE(IsWindowEnabled(owner));
        // Reaped in each round, so that a failed program is reported under that round's trace.
        EXPECT_TRUE(KivTest::ReapStarted());
    }
    RemoveLiveDialogs();
    DestroyWindow(owner);
}

TEST_F(LiveDisplayTest, AResizableWindowTakesTheSizeTheUserGivesIt)
{
    HWND dialog = CreateDialogIndirectParamA(nullptr, &kResizable, nullptr, Procedure, 0);
    ASSERT_NE(dialog, nullptr);
    ShowWindow(dialog, SW_SHOW);
    ASSERT_TRUE(PumpUntil([&] { return IsShownLive(dialog); }));
    const double scale = LiveDisplay()->ScaleFactor();
    // xdotool sizes X windows in device pixels: at scale 2 it asks for 800 by 500, which the
    // window API must report as 400 by 250.
    StartXdotool({"windowsize", std::to_string(KivTest::XWindowOf(dialog)), std::to_string(int(400 * scale)),
                  std::to_string(int(250 * scale))});
    RECT rect{};
    EXPECT_TRUE(PumpUntil([&] {
        GetWindowRect(dialog, &rect);
        return rect.right - rect.left == 400 && rect.bottom - rect.top == 250;
    }));
    RECT client;
    GetClientRect(dialog, &client);
    ASSERT_FALSE(g_heard.sizes.empty());
    // WM_SIZE carries the client area, which is why the last size heard is compared with
    // GetClientRect and not with the 400 by 250 of the window.
    EXPECT_EQ(g_heard.sizes.back(), std::make_pair(static_cast<int>(client.right), static_cast<int>(client.bottom)));
    DestroyWindow(dialog);
}

TEST_F(LiveDisplayTest, TheScaleIsTheScreens)
{
    const char* asked = std::getenv("GDK_SCALE");
    // GDK multiplies by GDK_SCALE when it is set; without it the screen is expected to have scale
    // 1.
    const double expected = asked != nullptr ? std::atof(asked) : 1.0;
    EXPECT_EQ(LiveDisplay()->ScaleFactor(), expected);
    HWND window =
        CreateWindowExA(0, "Static", "", WS_POPUP | WS_VISIBLE, 10, 10, 120, 30, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return IsShownLive(window); }));
    GdkWindow* gdkWindow = gtk_widget_get_window(LiveDisplay()->GtkWindowOf(window));
    // GDK gives the width unscaled, so the product is the width in device pixels: 240 at scale 2.
    EXPECT_EQ(gdk_window_get_width(gdkWindow) * gdk_window_get_scale_factor(gdkWindow),
              static_cast<int>(120 * expected));
    DestroyWindow(window);
}

// Stands outside the fixture because it opens a display of its own and needs no live one.
TEST(LiveDisplayOpen, WithoutADisplayItIsRefusedWithTheReason)
{
    // Copied into a string, because the pointer from getenv may not survive unsetenv.
    const std::string display = std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : "";
    unsetenv("DISPLAY");
    std::string error;
    EXPECT_EQ(CGtkDisplay::Open(error), nullptr);
    EXPECT_EQ(error, "no display: neither DISPLAY nor WAYLAND_DISPLAY is set");
    // Put back for whatever opens a display later in this process; a variable that was not set
    // stays unset.
    if (!display.empty())
        setenv("DISPLAY", display.c_str(), 1);
}

} // namespace
