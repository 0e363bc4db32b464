/*
 * Renders a real dialog to a PNG and reads the file back to check its size and pixels. One test
 * drives it all: it creates the dialog from the constant template, puts the buttons into their
 * checked, mixed and focused states, and has RenderWindowToPng draw it. It then walks the child
 * windows and counts pixels that are not the face colour inside each one's rectangle. The same
 * dialog is used afterwards to picture a single control and to try a hidden window, so the hiding
 * has to come last.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdio>
#include <iterator>
#include <string>
#include <unistd.h>

#include "WindowTestSupport.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/PngFile.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/Theme.h"
#include "platform/ui/controls/ButtonControl.h"
#include "platform/ui/controls/StaticControl.h"
#include "support/TestOutput.h"

namespace {

// Ored into every control of the table, because the test walks all children and expects each to
// leave pixels in the picture.
constexpr DWORD kShown = WS_VISIBLE;

// The date dialog's layout, with every kind and state of BUTTON and STATIC.
// clang-format off
constexpr DLGITEMTEMPLATE kControls[] = {
    // text                                            id    class     style                                                       x    y    cx   cy
    {"OK",                                             IDOK, "Button", kShown | WS_TABSTOP | BS_DEFPUSHBUTTON,                     85,  116, 50,  14},
    {"Cancel",                                         IDCANCEL, "Button", kShown | WS_TABSTOP,                                    146, 116, 50,  14},
    {"Mode",                                           100,  "Button", kShown | BS_GROUPBOX,                                       7,   6,   189, 106},
    {"Set up new (date / time)",                       1029, "Button", kShown | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON,        16,  17,  94,  10},
    {"Add to current time (days / hh:mm:ss)",          1030, "Button", kShown | BS_AUTORADIOBUTTON,                                16,  48,  138, 10},
    {"Subtract from current time (days / hh:mm:ss)",   1031, "Button", kShown | BS_AUTORADIOBUTTON,                                16,  76,  161, 10},
    {"Keep the &thumbnail",                            1040, "Button", kShown | WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX,           28,  30,  90,  10},
    {"Some",                                           1041, "Button", kShown | WS_TABSTOP | BS_AUTO3STATE,                        120, 30,  60,  10},
    {"Disabled",                                       1042, "Button", kShown | WS_DISABLED | WS_TABSTOP,                          28,  92,  50,  14},
    {"",                                               1043, "Button", kShown | WS_TABSTOP | BS_ICON,                              160, 58,  16,  14},
    {"/",                                              101,  "Static", kShown | SS_LEFT,                                           105, 61,  8,   8},
    {"A&ge of the file, right",                        102,  "Static", kShown | SS_RIGHT,                                          28,  62,  70,  8},
};
// clang-format on
constexpr DLGTEMPLATE kDialog = {0,
                                 0,
                                 203,
                                 137,
                                 DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_VISIBLE,
                                 0,
                                 "Edit Date and Time",
                                 8,
                                 "MS Shell Dlg",
                                 kControls,
                                 static_cast<WORD>(std::size(kControls))};

// A 16 by 16 icon: a filled circle.
HICON MakeIcon()
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 16, 16);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.1, 0.5, 0.2);
    // The circle spans 2 to 14 on both axes, leaving a clear margin, and 6.3 is just over two pi,
    // so the arc closes fully.
    cairo_arc(cr, 8, 8, 6, 0, 6.3);
    cairo_fill(cr);
    cairo_destroy(cr);
    HBITMAP bitmap = CreateBitmapFromSurface(surface);
    cairo_surface_destroy(surface);
    HICON icon = CreateIconFromBitmap(bitmap, nullptr, CLR_NONE);
    DeleteObject(bitmap);
    // The caller owns the icon and must release it with DestroyIcon.
    return icon;
}

// Pixels of the rectangle (in the picture's coordinates) that differ from the colour.
int Ink(cairo_surface_t* picture, const RECT& rect, uint32_t background)
{
    // Cairo may still hold pending drawing, so it is flushed before the pixels are read directly.
    cairo_surface_flush(picture);
    const auto* data = cairo_image_surface_get_data(picture);
    const int stride = cairo_image_surface_get_stride(picture);
    int ink = 0;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            // The stride counts bytes, so the row is found on the byte pointer before the cast to
            // 32-bit pixels. The mask drops the top byte, so background must be given as 0xRRGGBB
            // with nothing above it. Nothing is clipped here: rect has to lie inside the picture.
            if ((reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xFFFFFF) != background)
                ++ink;
        }
    }
    return ink;
}

// TestOutputPath gives an empty string when pictures are not to be kept. The fallback name then
// carries the process id, so test processes running side by side do not overwrite each other's
// file.
std::string PicturePath(const std::string& name)
{
    const std::string kept = KivTest::TestOutputPath(name);
    return kept.empty() ? "/tmp/kiv-snapshot-" + std::to_string(::getpid()) + "-" + name : kept;
}

TEST(SnapshotTest, ADialogsPictureHasItsSizeAndEveryVisibleControlDrawsInItsRectangle)
{
    HWND dialog = CreateDialogIndirectParamA(nullptr, &kDialog, nullptr, nullptr, 0);
    ASSERT_NE(dialog, nullptr);
    HICON icon = MakeIcon();
    SendDlgItemMessageA(dialog, 1043, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
    // Checks 1030 and clears the other two radio buttons of the range, so both looks appear in the
    // picture.
    CheckRadioButton(dialog, 1029, 1031, 1030);
    CheckDlgButton(dialog, 1040, BST_CHECKED);
    CheckDlgButton(dialog, 1041, BST_INDETERMINATE);
    // Gives the check box the focus, so the picture is taken with a focused control in it.
    SetFocus(GetDlgItem(dialog, 1040));

    const std::string path = PicturePath("dialog-edit-date-and-time.png");
    ASSERT_TRUE(RenderWindowToPng(dialog, path.c_str()));
    cairo_surface_t* picture = ReadPngFile(path.c_str());
    ASSERT_NE(picture, nullptr);
    RECT window;
    // The picture covers the whole window with its caption and frame, so it is measured against
    // the window rectangle and not the client area.
    GetWindowRect(dialog, &window);
    EXPECT_EQ(cairo_image_surface_get_width(picture), window.right - window.left);
    EXPECT_EQ(cairo_image_surface_get_height(picture), window.bottom - window.top);

    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // A COLORREF keeps red in its lowest byte, while cairo's pixel keeps blue there. RGB(1, 2, 3)
    // is 0x030201 as a COLORREF and has to become 0x010203 to compare equal in Ink.
    const uint32_t background = (GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face);
    for (HWND control = GetWindow(dialog, GW_CHILD); control != nullptr; control = GetWindow(control, GW_HWNDNEXT)) {
        SCOPED_TRACE(GetDlgCtrlID(control));
        RECT rect;
        GetWindowRect(control, &rect);
        // Window rectangles are in screen coordinates; a control at 185 in a dialog whose left is
        // 100 is found at column 85 of the picture.
        OffsetRect(&rect, -window.left, -window.top);
        EXPECT_GT(Ink(picture, rect, background), 0);
    }
    // The dialog's face between the controls is the theme's.
    RECT gap{2, 0, 6, 0};
    POINT origin{0, 0};
    ClientToScreen(dialog, &origin);
    // The client origin less the window's top is the height of the caption and frame. If that were
    // 25, the patch would cover rows 27 to 30 and, from the values above, columns 2 to 5.
    gap.top = origin.y - window.top + 2;
    gap.bottom = gap.top + 4;
    EXPECT_EQ(Ink(picture, gap, background), 0);
    cairo_surface_destroy(picture);
    // An empty answer means the picture went to the temporary path, so it is deleted; a kept one
    // stays in the output folder.
    if (KivTest::TestOutputPath("x").empty())
        std::remove(path.c_str());

    // A window inside the dialog is pictured alone; a hidden one is refused.
    const std::string part = PicturePath("dialog-edit-date-and-time-ok.png");
    ASSERT_TRUE(RenderWindowToPng(GetDlgItem(dialog, IDOK), part.c_str()));
    picture = ReadPngFile(part.c_str());
    ASSERT_NE(picture, nullptr);
    // The template gives OK a width of 50 dialog units, and a horizontal unit is a quarter of the
    // base unit: a base of 8 would make 100 pixels.
    EXPECT_EQ(cairo_image_surface_get_width(picture), 50 * Theme::DialogBaseUnitX / 4);
    cairo_surface_destroy(picture);
    if (KivTest::TestOutputPath("x").empty())
        std::remove(part.c_str());
    ShowWindow(dialog, SW_HIDE);
    EXPECT_FALSE(RenderWindowToPng(dialog, path.c_str()));
    // The dialog goes first, since its button was handed the icon and the icon stays the test's to
    // destroy.
    DestroyWindow(dialog);
    DestroyIcon(icon);
}

} // namespace
