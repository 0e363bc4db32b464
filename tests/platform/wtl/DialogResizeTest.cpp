// Dialogs that lay their controls out again when their size changes: by SetWindowPos, by a drag
// on the gripper, and as child dialogs inside a parent.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdio>
#include <iterator>
#include <string>
#include <unistd.h>

#include "../atl/AtlTestSupport.h"
#include "../ui/WindowTestSupport.h"
#include "platform/atl/CDialogImpl.h"
#include "platform/ui/Input.h"
#include "platform/ui/PngFile.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/Theme.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/wtl/Controls.h"
#include "platform/wtl/DialogResize.h"
#include "support/TestOutput.h"

using KivTest::PlaceOf;
using KivTest::PumpMessages;
using KivTest::RectText;
using KivTest::SizeOf;

namespace {

// Creates dialogs from in-memory templates, changes their size and compares where the controls end
// up with rectangles worked out from the template. SetUp registers the templates under the ids
// that the two CResizeDlg instantiations carry, so it has to run before Create. OnInitDialog reads
// the options from the dialog object while Create runs, so a test sets them before that call.
// After a resize, ExpectLayout is given the change in client size that the layout should reflect,
// which is zero on an axis held at its minimum. The kPlacements table restates the resize map as
// factors, so the two have to change together.
constexpr WORD kTopIdd = 236;
constexpr WORD kChildIdd = 237;
constexpr DWORD kShown = WS_VISIBLE;

// The edit dialog's shape: pages that grow, buttons that follow the corner, a row that widens.
// clang-format off
constexpr DLGITEMTEMPLATE kControls[] = {
    // text            id        class     style                                    x    y    cx   cy
    {"OK",             IDOK,     "Button", kShown | WS_TABSTOP | BS_DEFPUSHBUTTON,  90,  100, 50,  14},
    {"Cancel",         IDCANCEL, "Button", kShown | WS_TABSTOP,                     145, 100, 50,  14},
    {"Pages",          242,      "Button", kShown | BS_GROUPBOX,                    5,   5,   190, 90},
    {"Nikon D70",      1018,     "Edit",   kShown | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 12, 20, 150, 14},
    {"",               1031,     "Button", kShown | WS_TABSTOP | BS_ICON,           167, 20,  16,  14},
    {"Camera Model",   1010,     "Static", kShown,                                  12,  40,  60,  8},
    {"Caption",        1088,     "Edit",   kShown | WS_BORDER | ES_MULTILINE,       12,  52,  150, 30},
};
// clang-format on
constexpr DLGTEMPLATE kTopDialog = {0,
                                    0,
                                    200,
                                    120,
                                    WS_POPUP | WS_CAPTION | WS_THICKFRAME | DS_SETFONT | kShown,
                                    0,
                                    "Edit Properties",
                                    8,
                                    "MS Shell Dlg",
                                    kControls,
                                    static_cast<WORD>(std::size(kControls))};
// Shares the controls of the pop-up dialog, so Item and ExpectLayout serve both. Without a caption
// or frame the window is as large as its client area, which is why the child test can hand client
// sizes to MoveWindow.
constexpr DLGTEMPLATE kChildDialog = {10,
                                      10,
                                      200,
                                      120,
                                      WS_CHILD | DS_CONTROL | DS_SETFONT | kShown,
                                      0,
                                      nullptr,
                                      8,
                                      "MS Shell Dlg",
                                      kControls,
                                      static_cast<WORD>(std::size(kControls))};

// A template control's rectangle in pixels, as the dialog manager converts it.
RECT Pixels(const DLGITEMTEMPLATE& item)
{
    // Multiplying before dividing keeps the fraction until the end. Position and size are
    // converted separately and then added: with a base unit of 6, x = 5 and cx = 5 give 7 + 7 =
    // 14, while converting the far edge 10 at once would give 15.
    const LONG left = item.x * Theme::DialogBaseUnitX / 4;
    const LONG top = item.y * Theme::DialogBaseUnitY / 8;
    return RECT{left, top, left + item.cx * Theme::DialogBaseUnitX / 4, top + item.cy * Theme::DialogBaseUnitY / 8};
}

const DLGITEMTEMPLATE& Item(int id)
{
    for (const DLGITEMTEMPLATE& each : kControls) {
        if (each.id == id)
            return each;
    }
    // An id outside the template yields the first item, OK. The ids in kPlacements are all in
    // kControls, so ExpectLayout does not get here.
    return kControls[0];
}

SIZE ClientSizeOf(HWND window)
{
    // A client rectangle starts at 0, 0, so its right and bottom are the width and height.
    RECT rect;
    GetClientRect(window, &rect);
    return SIZE{rect.right, rect.bottom};
}

// The dialog passes itself to both bases, which lets them reach its IDD and its maps without
// virtual calls. The template parameter gives one class body two resource ids.
template <WORD Idd>
class CResizeDlg : public CDialogImpl<CResizeDlg<Idd>>, public CDialogResize<CResizeDlg<Idd>>
{
public:
    enum { IDD = Idd };

    // WM_INITDIALOG is handled here first, because the resize code has to be initialised from it.
    // Size messages fall through to CDialogResize; without the chain the controls would stay where
    // the template put them.
    BEGIN_MSG_MAP(CResizeDlg)
    MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
    CHAIN_MSG_MAP(CDialogResize<CResizeDlg<Idd>>)
    END_MSG_MAP()

    BEGIN_DLGRESIZE_MAP(CResizeDlg)
    DLGRESIZE_CONTROL(242, DLSZ_SIZE_X | DLSZ_SIZE_Y)
    DLGRESIZE_CONTROL(1018, DLSZ_SIZE_X)
    DLGRESIZE_CONTROL(1031, DLSZ_MOVE_X)
    DLGRESIZE_CONTROL(999, DLSZ_MOVE_X) // no such control
    DLGRESIZE_CONTROL(IDOK, DLSZ_MOVE_X | DLSZ_MOVE_Y)
    DLGRESIZE_CONTROL(IDCANCEL, DLSZ_MOVE_X | DLSZ_MOVE_Y)
    DLGRESIZE_CONTROL(1088, DLSZ_SIZE_X | DLSZ_MOVE_Y)
    END_DLGRESIZE_MAP()

    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL&)
    {
        // Normally runs once. A test raises the count to see that a repeated DlgResize_Init adds
        // no second gripper.
        for (int i = 0; i < initialisations; ++i)
            this->DlgResize_Init(gripper, minimum, forced);
        return TRUE;
    }

    bool gripper = true;
    bool minimum = true;
    // Style bits for DlgResize_Init to force on. Neither template has WS_CLIPCHILDREN, so finding
    // it in the style after Create shows that the initialisation added it.
    DWORD forced = WS_CLIPCHILDREN;
    int initialisations = 1;
};

typedef CResizeDlg<kTopIdd> CTopDlg;
typedef CResizeDlg<kChildIdd> CChildDlg;

class DialogResizeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterDialogResource(kModule, kTopIdd, &kTopDialog);
        RegisterDialogResource(kModule, kChildIdd, &kChildDialog);
    }

    // Gives the dialog's client area that size through its window rectangle.
    static void ResizeClient(HWND dialog, int cx, int cy)
    {
        // The frame's thickness is the window size less the client size, and it stays the same. A
        // window 310 wide with a client area of 300 therefore becomes 370 wide when 360 is asked
        // for.
        const SIZE window = SizeOf(dialog);
        const SIZE client = ClientSizeOf(dialog);
        SetWindowPos(dialog, nullptr, 0, 0, window.cx + cx - client.cx, window.cy + cy - client.cy,
                     SWP_NOMOVE | SWP_NOZORDER);
    }

    // Must stay declared before m_resources, which is constructed from it: members are initialised
    // in the order of their declaration.
    const HINSTANCE kModule = reinterpret_cast<HINSTANCE>(0x7600);

private:
    KivTest::ScopedResourceInstance m_resources{kModule};
};

// Where each control of the map is after the client area grew by dx, dy.
struct Placement
{
    int id;
    RECT moved; // added to the template rectangle, per side, in units of (dx, dy)
};
// Equal factors on opposite sides are a move, since the extent stays the same; a factor on the
// right or bottom alone is growth. With dx = 60, control 1031 shifts both its left and right by
// 60, while 1018 shifts only its right.
const Placement kPlacements[] = {
    {242, {0, 0, 1, 1}},                            // sizes both ways
    {1018, {0, 0, 1, 0}},                           // widens
    {1031, {1, 0, 1, 0}},                           // moves right
    {IDOK, {1, 1, 1, 1}},                           // follows the corner
    {IDCANCEL, {1, 1, 1, 1}}, {1088, {0, 1, 1, 1}}, // widens and moves down
    {1010, {0, 0, 0, 0}},                           // not in the map
};

// Starts from the template every time and not from the previous layout, so an error that builds up
// over several resizes shows. The deltas may be negative.
void ExpectLayout(HWND dialog, int dx, int dy)
{
    for (const Placement& each : kPlacements) {
        SCOPED_TRACE(each.id);
        RECT expected = Pixels(Item(each.id));
        expected.left += each.moved.left * dx;
        expected.top += each.moved.top * dy;
        expected.right += each.moved.right * dx;
        expected.bottom += each.moved.bottom * dy;
        EXPECT_EQ(RectText(PlaceOf(GetDlgItem(dialog, each.id))), RectText(expected));
    }
}

TEST_F(DialogResizeTest, ControlsMoveAndGrowWithTheDialogAsTheirMapSays)
{
    CTopDlg dialog;
    ASSERT_NE(dialog.Create(nullptr), nullptr);
    const SIZE client = ClientSizeOf(dialog);
    // The template's 200 units are the width of the client area, without the frame.
    EXPECT_EQ(client.cx, 200 * Theme::DialogBaseUnitX / 4);
    EXPECT_NE(dialog.GetStyle() & WS_CLIPCHILDREN, 0u); // forced on
    ExpectLayout(dialog, 0, 0);

    ResizeClient(dialog, client.cx + 60, client.cy + 40);
    ExpectLayout(dialog, 60, 40);
    // Narrower than the step before but still wider than the template, with the height back at its
    // start: controls must come back as well as go out.
    ResizeClient(dialog, client.cx + 25, client.cy);
    ExpectLayout(dialog, 25, 0);
    ResizeClient(dialog, client.cx, client.cy); // back as the template made it
    ExpectLayout(dialog, 0, 0);

    // The gripper sits in the corner and follows it.
    HWND gripper = GetDlgItem(dialog, ATL_IDW_STATUS_BAR);
    ASSERT_NE(gripper, nullptr);
    char name[32];
    GetClassNameA(gripper, name, sizeof name);
    EXPECT_STREQ(name, "ScrollBar");
    constexpr int g = Theme::GripperSize;
    // The step before restored the template's size, so client is the current client area again and
    // the gripper's square ends exactly at its corner.
    EXPECT_EQ(RectText(PlaceOf(gripper)), RectText(RECT{client.cx - g, client.cy - g, client.cx, client.cy}));
    ResizeClient(dialog, client.cx + 10, client.cy + 20);
    EXPECT_EQ(RectText(PlaceOf(gripper)),
              RectText(RECT{client.cx + 10 - g, client.cy + 20 - g, client.cx + 10, client.cy + 20}));
    dialog.DestroyWindow();
}

TEST_F(DialogResizeTest, ATopLevelDialogIsNeverSmallerThanItsTemplate)
{
    CTopDlg dialog;
    ASSERT_NE(dialog.Create(nullptr), nullptr);
    const SIZE least = SizeOf(dialog);
    // One axis below the minimum and one above it: the width is held at the template's while the
    // height still grows by 30.
    MoveWindow(dialog, 0, 0, least.cx - 50, least.cy + 30, TRUE);
    EXPECT_EQ(SizeOf(dialog).cx, least.cx);
    EXPECT_EQ(SizeOf(dialog).cy, least.cy + 30);
    ExpectLayout(dialog, 0, 30);
    SetWindowPos(dialog, nullptr, 0, 0, 10, 10, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(SizeOf(dialog).cx, least.cx);
    EXPECT_EQ(SizeOf(dialog).cy, least.cy);
    ExpectLayout(dialog, 0, 0);
    dialog.DestroyWindow();
}

TEST_F(DialogResizeTest, ADragOnTheGripperResizesTheDialogDownToItsTemplate)
{
    CTopDlg dialog;
    ASSERT_NE(dialog.Create(nullptr), nullptr);
    const SIZE least = SizeOf(dialog);
    RECT grip;
    GetWindowRect(dialog.GetDlgItem(ATL_IDW_STATUS_BAR), &grip);
    RECT outer;
    GetWindowRect(dialog, &outer);
    // The middle of the gripper, measured from the dialog's window corner, frame included. The
    // injected points below are offsets from it.
    const POINT at{(grip.left + grip.right) / 2 - outer.left, (grip.top + grip.bottom) / 2 - outer.top};
    InjectMouseButton(dialog, at, VK_LBUTTON, TRUE);
    PumpMessages();
    // The button is still down, so this is a drag. The dialog's top left corner stays put, and the
    // size grows by just the distance moved.
    InjectMouseMove(dialog, POINT{at.x + 45, at.y + 30});
    PumpMessages();
    EXPECT_EQ(SizeOf(dialog).cx, least.cx + 45);
    EXPECT_EQ(SizeOf(dialog).cy, least.cy + 30);
    ExpectLayout(dialog, 45, 30);
    // Lies 80 to the left of and above the starting point, which asks for less than the template's
    // size. The dialog must stop at the minimum and keep that size once the button is released.
    InjectMouseMove(dialog, POINT{at.x - 80, at.y - 80});
    InjectMouseButton(dialog, POINT{at.x - 80, at.y - 80}, VK_LBUTTON, FALSE);
    PumpMessages();
    EXPECT_EQ(SizeOf(dialog).cx, least.cx);
    EXPECT_EQ(SizeOf(dialog).cy, least.cy);
    ExpectLayout(dialog, 0, 0);
    dialog.DestroyWindow();
}

TEST_F(DialogResizeTest, TheOptionsLeaveOutTheGripperTheMinimumAndTheForcedStyle)
{
    CTopDlg dialog;
    dialog.gripper = false;
    dialog.minimum = false;
    dialog.forced = 0;
    ASSERT_NE(dialog.Create(nullptr), nullptr);
    EXPECT_EQ(dialog.GetDlgItem(ATL_IDW_STATUS_BAR), nullptr);
    EXPECT_EQ(dialog.GetStyle() & WS_CLIPCHILDREN, 0u);
    const SIZE client = ClientSizeOf(dialog);
    // With no minimum the deltas go negative: OK and Cancel move 30 left and 20 up, and the group
    // box loses as much in width and height.
    ResizeClient(dialog, client.cx - 30, client.cy - 20); // smaller than the template is allowed
    EXPECT_EQ(ClientSizeOf(dialog).cx, client.cx - 30);
    ExpectLayout(dialog, -30, -20);
    dialog.DestroyWindow();
}

TEST_F(DialogResizeTest, InitialisingAgainKeepsOneGripperAndTheLayoutOfThatMoment)
{
    CTopDlg dialog;
    dialog.initialisations = 2;
    ASSERT_NE(dialog.Create(nullptr), nullptr);
    int grippers = 0;
    // Walks the siblings because GetDlgItem returns a single window and could not reveal a second
    // gripper with the same id.
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
        grippers += GetDlgCtrlID(child) == ATL_IDW_STATUS_BAR ? 1 : 0;
    EXPECT_EQ(grippers, 1);
    const SIZE client = ClientSizeOf(dialog);
    ResizeClient(dialog, client.cx + 20, client.cy + 20);
    ExpectLayout(dialog, 20, 20);
    dialog.DestroyWindow();
}

TEST_F(DialogResizeTest, AChildDialogLaysOutNoSmallerThanItsTemplate)
{
    HWND parent = KivTest::MakeWindow("sheet", WS_POPUP | WS_VISIBLE, nullptr, 0, RECT{0, 0, 500, 400});
    CChildDlg page;
    page.gripper = false;
    ASSERT_NE(page.Create(parent), nullptr);
    const SIZE least = ClientSizeOf(page);
    MoveWindow(page, 10, 10, least.cx + 40, least.cy + 10, TRUE);
    ExpectLayout(page, 40, 10);
    // Both axes go below the template, so the layout stops at a delta of 0, 0 and the window's
    // edge cuts the controls off.
    MoveWindow(page, 10, 10, least.cx - 50, least.cy - 30, TRUE);
    EXPECT_EQ(ClientSizeOf(page).cx, least.cx - 50); // the window may shrink; its controls do not
    ExpectLayout(page, 0, 0);
    // The axes are limited separately: the width is still too small and counts as 0, the height
    // counts in full.
    MoveWindow(page, 10, 10, least.cx - 50, least.cy + 30, TRUE);
    ExpectLayout(page, 0, 30);
    // The page goes first, since destroying the parent would destroy its children too.
    page.DestroyWindow();
    DestroyWindow(parent);
}

TEST_F(DialogResizeTest, AResizedDialogIsPicturedWithItsGripper)
{
    CTopDlg dialog;
    ASSERT_NE(dialog.Create(nullptr), nullptr);
    const SIZE client = ClientSizeOf(dialog);
    ResizeClient(dialog, client.cx + 90, client.cy + 50);
    SetFocus(dialog.GetDlgItem(1018));
    const std::string kept = KivTest::TestOutputPath("wtl-dialog-resized.png");
    // With no output path the picture goes to a temporary file, named by process id so that
    // parallel runs do not share it, and is removed at the end. A picture at a given path is kept.
    const std::string path = kept.empty() ? "/tmp/kiv-resized-" + std::to_string(::getpid()) + ".png" : kept;
    ASSERT_TRUE(RenderWindowToPng(dialog, path.c_str()));
    cairo_surface_t* picture = ReadPngFile(path.c_str());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(cairo_image_surface_get_width(picture), SizeOf(dialog).cx);
    EXPECT_EQ(cairo_image_surface_get_height(picture), SizeOf(dialog).cy);

    // The gripper's ridges are drawn in its corner.
    RECT grip;
    GetWindowRect(dialog.GetDlgItem(ATL_IDW_STATUS_BAR), &grip);
    RECT outer;
    GetWindowRect(dialog, &outer);
    // The picture covers the whole window with its frame, so the screen rectangle is shifted by
    // the window's origin and not by that of the client area.
    OffsetRect(&grip, -outer.left, -outer.top);
    // Cairo requires a flush before the pixels are read directly.
    cairo_surface_flush(picture);
    const unsigned char* data = cairo_image_surface_get_data(picture);
    const int stride = cairo_image_surface_get_stride(picture);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // A COLORREF has red in its lowest byte, the picture's pixels have blue there. Red 1, green 2,
    // blue 3 is 0x030201 in the one and 0x010203 in the other.
    const uint32_t background = (GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face);
    int ink = 0;
    for (int y = grip.top; y < grip.bottom; ++y) {
        // The stride counts bytes, so the row offset is added before the cast to 32-bit pixels.
        // The mask drops the top byte, which is not part of the colour.
        for (int x = grip.left; x < grip.right; ++x)
            ink += (reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xFFFFFF) != background ? 1 : 0;
    }
    EXPECT_GT(ink, 0);
    cairo_surface_destroy(picture);
    if (kept.empty())
        std::remove(path.c_str());
    dialog.DestroyWindow();
}

} // namespace
