// Registers the module's dialog templates, icons and icon strips under its instance.
#include <cstddef>
#include <iterator>

#include "platform/ui/Resources.h"
#include "shellext/Resource.h"
#include "shellext/resources/DialogTemplates.h"

// The PNG files beside this one, compiled in by kiv_embed_files (cmake/KivEmbed.cmake).
extern const unsigned char editbuttons_png[];
extern const size_t editbuttons_png_size;
extern const unsigned char revert_png[];
extern const size_t revert_png_size;
extern const unsigned char page_png[];
extern const size_t page_png_size;

namespace {

struct DialogResource
{
    UINT id;
    const DLGTEMPLATE* dialog;
};

constexpr DialogResource kDialogs[] = {
    {IDD_PROPPAGE, &kPropPageTemplate},
    {IDD_MAINDLG, &kMainDlgTemplate},
    {IDD_EDITDATETIME, &kEditDateTimeTemplate},
    {IDD_EDITGPSCOORD, &kEditGpsCoordTemplate},
    {IDD_EDITMETADATA, &kEditMetadataTemplate},
    {IDD_EDITMETA_GENERAL, &kEditMetaGeneralTemplate},
    {IDD_EDITMETA_EXIFGPS, &kEditMetaExifGpsTemplate},
    {IDD_EDITMETA_IPTCGENERAL, &kEditMetaIptcGeneralTemplate},
    {IDD_EDITMETA_IPTCIMAGE, &kEditMetaIptcImageTemplate},
};

} // namespace

BOOL RegisterModuleResources(HINSTANCE module)
{
    BOOL registered = RegisterBitmapResource(module, IDB_EDITBUTTONS, editbuttons_png, editbuttons_png_size);
    registered = RegisterBitmapResource(module, IDB_REVERT, revert_png, revert_png_size) && registered;
    registered = RegisterIconResource(module, IDI_PROPPAGE, page_png, page_png_size) && registered;
    // The menu items show the page's picture.
    registered = RegisterBitmapResource(module, IDB_MENUITEM, page_png, page_png_size) && registered;
    for (const DialogResource& dialog : kDialogs)
        registered = RegisterDialogResource(module, static_cast<WORD>(dialog.id), dialog.dialog) && registered;
    return registered;
}
