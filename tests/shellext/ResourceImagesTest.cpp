/*
 * Loads the icon strips from the source tree and takes them through the platform's own image
 * functions, from PNG to bitmap to masked image list to single icons. The pixels of each icon are
 * then counted by their alpha value, which shows whether the mask colour really became
 * transparent.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/ui/Bitmap.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/ImageList.h"

namespace {

// KIV_SOURCE_DIR names the source tree; without it the path is taken from the current folder.
std::string ResourcePath(const char* name)
{
    const char* source = std::getenv("KIV_SOURCE_DIR");
    return std::string(source != nullptr ? source : ".") + "/shellext/resources/" + name;
}

// The icon strips of the edit pages: 16-pixel icons on a mask colour.
TEST(ResourceImagesTest, TheIconStripsLoadWithTheirSizeAndMask)
{
    const struct
    {
        const char* file;
        int icons;
        COLORREF mask;
    } strips[] = {
        {"editbuttons.png", 4, RGB(0xFF, 0x00, 0xFF)},
        {"revert.png", 1, RGB(0xC0, 0xC0, 0xC0)},
    };
    for (const auto& strip : strips) {
        SCOPED_TRACE(strip.file);
        HBITMAP bitmap = CreateBitmapFromPngFile(ResourcePath(strip.file).c_str());
        ASSERT_NE(bitmap, nullptr);
        BITMAP info{};
        // GetObjectA returns the number of bytes it filled in, so a full structure means success.
        ASSERT_EQ(GetObjectA(bitmap, sizeof info, &info), static_cast<int>(sizeof info));
        EXPECT_EQ(info.bmWidth, 16 * strip.icons);
        EXPECT_EQ(info.bmHeight, 16);

        HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, strip.icons, 1);
        // The result is the index of the first image added, 0 for an empty list. The strip is cut
        // into 16-pixel pieces, so editbuttons.png, 64 pixels wide, gives 4.
        ASSERT_EQ(ImageList_AddMasked(list, bitmap, strip.mask), 0);
        EXPECT_EQ(ImageList_GetImageCount(list), strip.icons);
        for (int i = 0; i < strip.icons; ++i) {
            SCOPED_TRACE(i);
            HICON icon = ImageList_GetIcon(list, i, ILD_NORMAL);
            cairo_surface_t* image = IconImage(icon);
            ASSERT_NE(image, nullptr);
            cairo_surface_flush(image);
            const auto* pixels = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(image));
            // The stride is in bytes and a pixel takes 4 of them: 64 bytes make a step of 16
            // pixels.
            const int stride = cairo_image_surface_get_stride(image) / 4;
            int transparent = 0, opaque = 0;
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < 16; ++x) {
                    // The top byte of a pixel is its alpha.
                    const uint32_t a = pixels[y * stride + x] >> 24;
                    transparent += a == 0;
                    opaque += a == 255;
                }
            }
            // A drawing with a transparent background around it, and nothing half-masked.
            EXPECT_GT(opaque, 40);
            EXPECT_GT(transparent, 16);
            // An icon has 16 x 16 = 256 pixels; if the two counts fall short of that, some pixel
            // is partly transparent.
            EXPECT_EQ(opaque + transparent, 256);
            EXPECT_EQ(pixels[0] >> 24, 0u); // the corner is background
            cairo_surface_destroy(image);
            DestroyIcon(icon);
        }
        ImageList_Destroy(list);
        DeleteObject(bitmap);
    }
}

} // namespace
