// Draws the module's icon strips and writes them as PNG files into the folder given (the source
// tree's shellext/resources):
//   editbuttons.png  four 16 x 16 icons on the mask colour 0xFF00FF: edit a date and time
//                    (a calendar page and a clock), edit a text (a pencil), choose from a list,
//                    edit a coordinate (a globe)
//   revert.png       one 16 x 16 icon on the mask colour 0xC0C0C0: revert (an arrow turning back)
//   page.png         the 16 x 16 icon of the Properties page, with alpha: a photo with a tag
//                    (also the bitmap beside the context-menu items)
// Usage: kiv-make-icons <folder>
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/PngFile.h"
#include "platform/ui/Theme.h"

namespace {

constexpr int kIcon = 16;

void Colour(cairo_t* cr, double r, double g, double b)
{
    cairo_set_source_rgb(cr, r / 255, g / 255, b / 255);
}

void RoundedBox(cairo_t* cr, double x, double y, double w, double h, double radius)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void DateTime(cairo_t* cr)
{
    // The calendar page, its red top band and two rings.
    RoundedBox(cr, 0.5, 2.5, 12, 11, 1.5);
    Colour(cr, 255, 255, 255);
    cairo_fill_preserve(cr);
    Colour(cr, 70, 78, 90);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_rectangle(cr, 1, 3, 11, 3);
    Colour(cr, 208, 56, 48);
    cairo_fill(cr);
    Colour(cr, 70, 78, 90);
    cairo_rectangle(cr, 3, 1, 1, 3);
    cairo_rectangle(cr, 9, 1, 1, 3);
    cairo_fill(cr);
    // The days.
    Colour(cr, 120, 128, 140);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 4; ++column)
            cairo_rectangle(cr, 2 + column * 2.5, 7.5 + row * 2.5, 1.5, 1.5);
    }
    cairo_fill(cr);
    // The clock over the page's corner.
    cairo_arc(cr, 11.5, 11.5, 4, 0, 2 * M_PI);
    Colour(cr, 255, 255, 255);
    cairo_fill_preserve(cr);
    Colour(cr, 32, 96, 176);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_move_to(cr, 11.5, 9);
    cairo_line_to(cr, 11.5, 11.5);
    cairo_line_to(cr, 13.5, 12.5);
    cairo_set_line_width(cr, 1.1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void Pencil(cairo_t* cr)
{
    // A pencil lying from the lower left to the upper right.
    cairo_translate(cr, 8, 8);
    cairo_rotate(cr, -M_PI / 4);
    cairo_rectangle(cr, -4, -2, 9, 4); // the body
    Colour(cr, 242, 176, 48);
    cairo_fill_preserve(cr);
    Colour(cr, 150, 96, 20);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    cairo_rectangle(cr, 5, -2, 2.5, 4); // the eraser
    Colour(cr, 222, 120, 140);
    cairo_fill(cr);
    cairo_move_to(cr, -4, -2); // the sharpened wood
    cairo_line_to(cr, -7.5, 0);
    cairo_line_to(cr, -4, 2);
    cairo_close_path(cr);
    Colour(cr, 238, 214, 170);
    cairo_fill(cr);
    cairo_move_to(cr, -6.2, -0.75); // the lead
    cairo_line_to(cr, -7.5, 0);
    cairo_line_to(cr, -6.2, 0.75);
    cairo_close_path(cr);
    Colour(cr, 50, 50, 56);
    cairo_fill(cr);
}

void List(cairo_t* cr)
{
    // Three rows with their bullets; the middle one chosen.
    cairo_rectangle(cr, 1, 6, 14, 4);
    Colour(cr, 47, 111, 214);
    cairo_fill(cr);
    for (int row = 0; row < 3; ++row) {
        const double y = 3 + row * 5;
        if (row == 1)
            Colour(cr, 255, 255, 255);
        else
            Colour(cr, 70, 78, 90);
        cairo_arc(cr, 3.5, y + 0.5, 1.2, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_rectangle(cr, 6, y, 8, 1.2);
        cairo_fill(cr);
    }
}

void Globe(cairo_t* cr)
{
    // A blue globe with its meridians and parallels.
    const double cx = 8, cy = 8, r = 6.5;
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    Colour(cr, 64, 140, 220);
    cairo_fill_preserve(cr);
    Colour(cr, 24, 80, 150);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_arc(cr, cx, cy, r - 0.5, 0, 2 * M_PI);
    cairo_clip(cr);
    Colour(cr, 230, 242, 255);
    cairo_set_line_width(cr, 0.9);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 0.45, 1);
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_stroke(cr);
    cairo_move_to(cr, cx, cy - r);
    cairo_line_to(cr, cx, cy + r);
    for (double y : {cy - 3.2, cy, cy + 3.2}) {
        cairo_move_to(cr, cx - r, y);
        cairo_line_to(cr, cx + r, y);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

void Revert(cairo_t* cr)
{
    // An arrow turning back: from the bottom round the right to the top, its head pointing left.
    Colour(cr, 32, 110, 70);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, 5, 13.5);
    cairo_line_to(cr, 8.5, 13.5);
    cairo_arc_negative(cr, 8.5, 9.25, 4.25, M_PI / 2, -M_PI / 2);
    cairo_stroke(cr);
    cairo_move_to(cr, 2.5, 5);
    cairo_line_to(cr, 8.5, 1);
    cairo_line_to(cr, 8.5, 9);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void PagePhoto(cairo_t* cr)
{
    // A framed landscape photo: sky, a sun and a hill.
    RoundedBox(cr, 0.5, 1.5, 13, 10, 1);
    Colour(cr, 255, 255, 255);
    cairo_fill_preserve(cr);
    Colour(cr, 70, 78, 90);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_rectangle(cr, 2, 3, 10, 7);
    Colour(cr, 150, 200, 240);
    cairo_fill(cr);
    cairo_arc(cr, 9.5, 5, 1.3, 0, 2 * M_PI);
    Colour(cr, 250, 200, 40);
    cairo_fill(cr);
    cairo_move_to(cr, 2, 10);
    cairo_curve_to(cr, 4, 6, 6, 6, 9, 10);
    cairo_close_path(cr);
    Colour(cr, 60, 150, 80);
    cairo_fill(cr);
    // The tag over its corner, with its hole.
    cairo_move_to(cr, 8.5, 9.5);
    cairo_line_to(cr, 12.5, 9.5);
    cairo_line_to(cr, 15.5, 12.5);
    cairo_line_to(cr, 12.5, 15.5);
    cairo_line_to(cr, 8.5, 15.5);
    cairo_close_path(cr);
    Colour(cr, 208, 56, 48);
    cairo_fill_preserve(cr);
    Colour(cr, 120, 30, 26);
    cairo_stroke(cr);
    cairo_arc(cr, 12.5, 12.5, 1, 0, 2 * M_PI);
    Colour(cr, 255, 255, 255);
    cairo_fill(cr);
}

// One icon drawn smooth on transparent pixels, written with its alpha.
bool WriteIcon(const std::string& path, const std::function<void(cairo_t*)>& icon)
{
    cairo_surface_t* drawing = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kIcon, kIcon);
    cairo_t* cr = cairo_create(drawing);
    icon(cr);
    cairo_destroy(cr);
    cairo_surface_flush(drawing);
    const bool written = WritePngFile(drawing, nullptr, path.c_str());
    cairo_surface_destroy(drawing);
    if (!written)
        fprintf(stderr, "kiv-make-icons: cannot write %s\n", path.c_str());
    return written;
}

// The icons side by side on the mask colour. Each is drawn smooth on transparent pixels; a pixel
// it covers in part is blended over the button face it is shown on, so no pixel near the mask
// colour is left at the edges.
bool WriteStrip(const std::string& path, const std::vector<std::function<void(cairo_t*)>>& icons, COLORREF mask)
{
    const int width = kIcon * static_cast<int>(icons.size());
    cairo_surface_t* drawing = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, kIcon);
    for (size_t i = 0; i < icons.size(); ++i) {
        cairo_t* cr = cairo_create(drawing);
        cairo_rectangle(cr, i * kIcon, 0, kIcon, kIcon);
        cairo_clip(cr);
        cairo_translate(cr, i * kIcon, 0);
        icons[i](cr);
        cairo_destroy(cr);
    }
    cairo_surface_flush(drawing);

    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    cairo_surface_t* strip = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, kIcon);
    const unsigned char* in = cairo_image_surface_get_data(drawing);
    unsigned char* out = cairo_image_surface_get_data(strip);
    for (int y = 0; y < kIcon; ++y) {
        const auto* source = reinterpret_cast<const uint32_t*>(in + y * cairo_image_surface_get_stride(drawing));
        auto* target = reinterpret_cast<uint32_t*>(out + y * cairo_image_surface_get_stride(strip));
        for (int x = 0; x < width; ++x) {
            const uint32_t p = source[x];
            const uint32_t a = p >> 24;
            COLORREF c = mask;
            if (a != 0) {
                // Premultiplied colour over the face.
                auto over = [a](uint32_t channel, BYTE back) {
                    return static_cast<BYTE>(channel + (back * (255 - a) + 127) / 255);
                };
                c = RGB(over((p >> 16) & 0xFF, GetRValue(face)), over((p >> 8) & 0xFF, GetGValue(face)),
                        over(p & 0xFF, GetBValue(face)));
                if (c == mask)
                    c ^= 0x010101; // a drawn pixel never takes the mask colour
            }
            target[x] = 0xFF000000u | (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
        }
    }
    cairo_surface_mark_dirty(strip);
    const bool written = WritePngFile(strip, nullptr, path.c_str());
    cairo_surface_destroy(strip);
    cairo_surface_destroy(drawing);
    if (!written)
        fprintf(stderr, "kiv-make-icons: cannot write %s\n", path.c_str());
    return written;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: kiv-make-icons <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    const bool edit = WriteStrip(folder + "/editbuttons.png", {DateTime, Pencil, List, Globe}, RGB(0xFF, 0x00, 0xFF));
    const bool revert = WriteStrip(folder + "/revert.png", {Revert}, RGB(0xC0, 0xC0, 0xC0));
    const bool page = WriteIcon(folder + "/page.png", PagePhoto);
    return edit && revert && page ? 0 : 1;
}
