// Image lists cut from a module's bitmap strip, and their icons on icon buttons.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdio>
#include <iterator>
#include <string>
#include <unistd.h>

#include "../atl/AtlTestSupport.h"
#include "../ui/SurfaceProbe.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/PngFile.h"
#include "platform/ui/Snapshot.h"
#include "platform/wtl/CImageList.h"
#include "platform/wtl/Controls.h"
#include "support/TestOutput.h"

namespace {

constexpr WORD kStrip = 205;
constexpr COLORREF kMask = RGB(255, 0, 255);
const COLORREF kColours[] = {RGB(200, 30, 30), RGB(30, 150, 60), RGB(40, 60, 200)};

// PNG bytes of a strip of three 16 by 16 icons on the mask colour: a square of 10 by 10 in the
// middle of each, in its colour.
std::string StripPng()
{
    KivTest::Canvas strip(48, 16, kMask);
    {
        // The inner scope ends the drawing context before the surface is encoded.
        CDrawContext dc(strip.Surface(), POINT{0, 0}, strip.Bounds());
        // The right and bottom edges are exclusive: icon 1 fills x from 19 to 28, which leaves 3
        // pixels of mask colour on either side of its 16 pixel cell.
        for (int i = 0; i < 3; ++i)
            dc.FillRect(RECT{16 * i + 3, 3, 16 * i + 13, 13}, kColours[i]);
    }
    return KivTest::PngBytes(strip.Surface());
}

// The colour of a pixel of an image surface, and whether it is opaque.
COLORREF PixelOf(cairo_surface_t* image, int x, int y, bool* opaque = nullptr)
{
    // Cairo asks for a flush before the pixels are read directly, so that pending drawing is in
    // them.
    cairo_surface_flush(image);
    // The stride counts bytes and may exceed four times the width, so the row is found in bytes
    // before the cast to 32-bit pixels.
    const unsigned char* row = cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image);
    const uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[x];
    if (opaque != nullptr)
        *opaque = (pixel >> 24) == 0xFF;
    // Cairo keeps red in bits 16 to 23, while a COLORREF has it in the lowest byte, so the
    // channels are taken apart and put together again.
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

// Registers the strip as a bitmap resource of a made-up module before each test, so that lists can
// be created from its number. The PNG bytes are a member and therefore stay in place while the
// test body runs.
class CImageListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_png = StripPng();
        ASSERT_TRUE(RegisterBitmapResource(kModule, kStrip, m_png.data(), m_png.size()));
    }

    // Serves only as a key for the resources; no module is loaded at this address. It must stay
    // declared above m_resources, whose initialiser uses it.
    const HINSTANCE kModule = reinterpret_cast<HINSTANCE>(0x7700);

private:
    KivTest::ScopedResourceInstance m_resources{kModule};
    std::string m_png;
};

TEST_F(CImageListTest, AListOfTheModulesStripHasAnImagePerWidthAndHandsOutMaskedIcons)
{
    CImageList list;
    ASSERT_TRUE(list.Create(kStrip, 16, 0, kMask));
    // The count follows from the strip's width: 48 / 16 = 3.
    EXPECT_EQ(list.GetImageCount(), 3);
    SIZE size{};
    EXPECT_TRUE(list.GetIconSize(size));
    EXPECT_EQ(size.cx, 16);
    EXPECT_EQ(size.cy, 16);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        HICON icon = i == 0 ? list.ExtractIcon(i) : list.GetIcon(i, ILD_NORMAL);
        ASSERT_NE(icon, nullptr);
        cairo_surface_t* image = IconImage(icon);
        bool opaque = false;
        // Pixel (8, 8) lies inside the coloured square, which covers 3 to 12 both ways; (1, 1)
        // below lies in the margin that had the mask colour.
        EXPECT_EQ(PixelOf(image, 8, 8, &opaque), kColours[i]);
        EXPECT_TRUE(opaque);
        PixelOf(image, 1, 1, &opaque); // the mask colour is gone
        EXPECT_FALSE(opaque);
        cairo_surface_destroy(image);
        DestroyIcon(icon);
    }
    // Indexes run from 0 to 2, so 3 is the first one past the end.
    EXPECT_EQ(list.GetIcon(3), nullptr);
    EXPECT_EQ(list.GetIcon(-1), nullptr);
    EXPECT_TRUE(list.Destroy());
    EXPECT_TRUE(list.IsNull());
    // The first Destroy left the object without a list, so a second one has nothing to destroy and
    // says so.
    EXPECT_FALSE(list.Destroy());

    // Narrower images make more of them; a name works as the number does.
    CImageList narrow;
    ASSERT_TRUE(narrow.Create("#205", 8, 0, kMask));
    // 48 / 8 = 6, and the height is still that of the strip.
    EXPECT_EQ(narrow.GetImageCount(), 6);
    narrow.Destroy();

    // An empty list takes strips one after another.
    CImageList built;
    ASSERT_TRUE(built.Create(16, 16, ILC_COLOR32 | ILC_MASK, 0, 4));
    HBITMAP strip = LoadBitmapA(kModule, MAKEINTRESOURCEA(kStrip));
    // Adding answers the index of the first new image: 0 for the empty list, then 3 after the
    // three images of the first strip.
    EXPECT_EQ(built.AddMasked(strip, kMask), 0);
    EXPECT_EQ(built.Add(strip), 3);
    EXPECT_EQ(built.GetImageCount(), 6);
    // The bitmap can go before the icons are taken, because the list holds its own copy of the
    // pixels.
    DeleteObject(strip);
    HICON masked = built.GetIcon(1);
    // Images 1 and 4 come from the same cell of the strip, once added with the mask colour and
    // once without.
    HICON unmasked = built.GetIcon(4);
    cairo_surface_t* image = IconImage(masked);
    bool opaque = true;
    PixelOf(image, 1, 1, &opaque);
    EXPECT_FALSE(opaque);
    cairo_surface_destroy(image);
    image = IconImage(unmasked);
    EXPECT_EQ(PixelOf(image, 1, 1, &opaque), kMask); // added without a mask: the colour stays
    EXPECT_TRUE(opaque);
    cairo_surface_destroy(image);
    DestroyIcon(masked);
    DestroyIcon(unmasked);
    HIMAGELIST handle = built.Detach();
    EXPECT_TRUE(built.IsNull());
    EXPECT_EQ(ImageList_GetImageCount(handle), 6); // the list lives on without the object
    // Taking the handle back lets Destroy free the list, which after Detach belonged to no object.
    built.Attach(handle);
    EXPECT_TRUE(built.Destroy());
}

TEST_F(CImageListTest, AMissingStripGivesNoList)
{
    CImageList list;
    EXPECT_FALSE(list.Create(206, 16, 0, kMask));
    EXPECT_TRUE(list.IsNull());
    // The strip exists here, but a width of zero cannot divide it into images.
    EXPECT_FALSE(list.Create(kStrip, 0, 0, kMask));
    EXPECT_EQ(list.GetImageCount(), 0);
    // With the resources gone, the arguments that work in the first test fail, so the strip is
    // looked up when the list is created.
    UnregisterModuleResources(kModule);
    EXPECT_FALSE(list.Create(kStrip, 16, 0, kMask));
}

TEST_F(CImageListTest, AnIconOfTheListShowsOnAnIconButtonWithTheButtonsFaceWhereTheMaskWas)
{
    // clang-format off
    static constexpr DLGITEMTEMPLATE kButtons[] = {
        // text  id    class     style                                              x   y   cx  cy
        {"",     1028, "Button", WS_VISIBLE | WS_TABSTOP | BS_ICON,                 10, 10, 16, 14},
        {"",     1029, "Button", WS_VISIBLE | WS_TABSTOP | BS_ICON,                 30, 10, 16, 14},
        {"",     1030, "Button", WS_VISIBLE | WS_TABSTOP | BS_ICON | WS_DISABLED,   50, 10, 16, 14},
    };
    // clang-format on
    static constexpr DLGTEMPLATE kDialog = {0,
                                            0,
                                            80,
                                            34,
                                            WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_SETFONT,
                                            0,
                                            "Icons",
                                            8,
                                            "MS Shell Dlg",
                                            kButtons,
                                            static_cast<WORD>(std::size(kButtons))};
    HWND dialog = CreateDialogIndirectParamA(kModule, &kDialog, nullptr, nullptr, 0);
    ASSERT_NE(dialog, nullptr);
    CImageList list;
    ASSERT_TRUE(list.Create(kStrip, 16, 0, kMask));
    HICON icons[3];
    for (int i = 0; i < 3; ++i) {
        icons[i] = list.GetIcon(i);
        CButton button = GetDlgItem(dialog, 1028 + i);
        // SetIcon answers the icon set before, and a new button has none.
        EXPECT_EQ(button.SetIcon(icons[i]), nullptr);
        EXPECT_EQ(button.GetIcon(), icons[i]);
    }
    // One of the two buttons checked below is thus drawn with the focus and the other without it.
    SetFocus(GetDlgItem(dialog, 1029));

    const std::string kept = KivTest::TestOutputPath("wtl-icon-buttons.png");
    // The process id keeps test programs running at the same time from writing to one file. Only
    // this temporary picture is removed below; one at the test output path stays.
    const std::string path = kept.empty() ? "/tmp/kiv-icons-" + std::to_string(::getpid()) + ".png" : kept;
    ASSERT_TRUE(RenderWindowToPng(dialog, path.c_str()));
    cairo_surface_t* picture = ReadPngFile(path.c_str());
    ASSERT_NE(picture, nullptr);
    RECT outer;
    GetWindowRect(dialog, &outer);
    for (int i = 0; i < 2; ++i) { // the enabled ones, in their colours
        SCOPED_TRACE(i);
        RECT rect;
        GetWindowRect(GetDlgItem(dialog, 1028 + i), &rect);
        // GetWindowRect gives screen coordinates, while the picture starts at the dialog's outer
        // top left corner.
        OffsetRect(&rect, -outer.left, -outer.top);
        EXPECT_EQ(PixelOf(picture, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2), kColours[i]);
        // Counts the button's pixels that still have the exact mask colour; a single one would
        // mean that the icon was drawn without its mask.
        int mask = 0;
        for (int y = rect.top; y < rect.bottom; ++y) {
            for (int x = rect.left; x < rect.right; ++x)
                mask += PixelOf(picture, x, y) == kMask ? 1 : 0;
        }
        EXPECT_EQ(mask, 0);
    }
    cairo_surface_destroy(picture);
    if (kept.empty())
        std::remove(path.c_str());

    // Setting another icon answers the one it replaces.
    CButton first = GetDlgItem(dialog, 1028);
    EXPECT_EQ(first.SetIcon(icons[2]), icons[0]);
    // The dialog goes first, so that no button still refers to an icon when the icons are
    // destroyed.
    DestroyWindow(dialog);
    for (HICON icon : icons)
        DestroyIcon(icon);
    list.Destroy();
}

} // namespace
