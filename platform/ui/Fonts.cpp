/*
 * Turns a LOGFONTA into a shared font object that holds a pango description, and gives it a handle
 * when a caller asks for an HFONT. CreateFontIndirectA refuses a null pointer and leaves the rest
 * to MakeFontObject, which settles the family, then the em height in pixels, then weight and
 * style. A positive height also needs the dialog font's proportions, which are measured once per
 * process.
 */
#include "platform/ui/Fonts.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <string>
#include <strings.h>

#include "platform/ui/GdiObjects.h"
#include "platform/ui/Theme.h"

namespace {

// Faces of the Windows dialogs, all drawn as the theme's dialog font.
constexpr const char* kDialogFaces[] = {"", "MS Shell Dlg", "MS Shell Dlg 2", "MS Sans Serif", "Tahoma", "Segoe UI"};

// The em height (pixels) that a template's 8-point font asks for: -lfHeight of 8 points at 96
// dots per inch, rounded.
constexpr int kDialogEm = (Theme::DialogFontPoints * 96 + 36) / 72;

bool IsDialogFace(const char* face)
{
    for (const char* dialogFace : kDialogFaces) {
        if (strcasecmp(face, dialogFace) == 0)
            return true;
    }
    return false;
}

// The em height per pixel of cell height (ascent plus descent) of the dialog font.
double EmPerCellHeight()
{
    // Measured on the first call and kept. Ascent and descent come in pango units, so the em is
    // scaled alike: a cell of 125 pixels at the 100-pixel em gives 0.8, and an lfHeight of 20 then
    // becomes an em of 16.
    static const double ratio = [] {
        PangoFontMap* map = pango_cairo_font_map_get_default();
        PangoContext* context = pango_font_map_create_context(map);
        PangoFontDescription* description = pango_font_description_from_string(Theme::DialogFontFamily);
        pango_font_description_set_absolute_size(description, 100.0 * PANGO_SCALE);
        PangoFontMetrics* metrics = pango_context_get_metrics(context, description, nullptr);
        const int cell = pango_font_metrics_get_ascent(metrics) + pango_font_metrics_get_descent(metrics);
        pango_font_metrics_unref(metrics);
        pango_font_description_free(description);
        g_object_unref(context);
        return cell > 0 ? 100.0 * PANGO_SCALE / cell : 0.8;
    }();
    return ratio;
}

} // namespace

std::shared_ptr<GdiObject> MakeFontObject(const LOGFONTA& font)
{
    // The name is read as a C string below, so its zero must lie inside the array.
    if (memchr(font.lfFaceName, 0, sizeof font.lfFaceName) == nullptr)
        return nullptr;
    const bool dialogFace = IsDialogFace(font.lfFaceName);
    const std::string family = dialogFace ? std::string(Theme::DialogFontFamily)
                                          : std::string(font.lfFaceName) + ", " + Theme::DialogFontFamily;

    double em = kDialogEm;
    if (font.lfHeight < 0)
        em = -static_cast<double>(font.lfHeight);
    else if (font.lfHeight > 0)
        em = font.lfHeight * EmPerCellHeight();
    // With kDialogEm at 11, an lfHeight of -11 gives DialogFontPixels and -22 gives twice that;
    // other faces keep their em.
    const double pixels = dialogFace ? em * Theme::DialogFontPixels / kDialogEm : em;

    auto object = std::make_shared<GdiObject>();
    object->kind = GdiKind::Font;
    // Kept as asked for, before any change of face or scale, because GetObjectA copies it back.
    object->logFont = font;
    object->font = pango_font_description_from_string(family.c_str());
    pango_font_description_set_absolute_size(object->font, pixels * PANGO_SCALE);
    // Zero or negative becomes 400; 1000 is the top of pango's weight range.
    const LONG weight = font.lfWeight <= 0 ? FW_NORMAL : std::min<LONG>(font.lfWeight, 1000);
    pango_font_description_set_weight(object->font, static_cast<PangoWeight>(weight));
    pango_font_description_set_style(object->font, font.lfItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    object->underline = font.lfUnderline != 0;
    object->strikeOut = font.lfStrikeOut != 0;
    return object;
}

HFONT CreateFontIndirectA(const LOGFONTA* font)
{
    if (font == nullptr)
        return nullptr;
    std::shared_ptr<GdiObject> object = MakeFontObject(*font);
    return object == nullptr ? nullptr : AddGdiObject(std::move(object));
}
